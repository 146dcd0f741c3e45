#ifndef MESSREIHE_BERICHT_BILD_H
#define MESSREIHE_BERICHT_BILD_H

#include <string>
#include <string_view>
#include <vector>

#include "bericht/Boxplot.h"
#include "bericht/Histogramm.h"

namespace messreihe {

// A series as the picture shows it.
struct Bildreihe {
  std::string titel;
  const Histogramm* histogramm = nullptr;
  Lage lage;
};

// The picture of --bild, an SVG 1.1 document: for each series, one below the other, its heading,
// its histogram (bars over the round class bounds, the counts on an axis of round ticks, the
// mean and the median as lines with their values) and its box plot under the value axis.
// Numbers in the text have stellen digits; the bounds are written exactly.
std::string svgBild(const std::vector<Bildreihe>& reihen, int stellen);

// A text as XML character data or an attribute value: &, <, >, " and ' as entities, a byte that
// is no part of UTF-8 and a control character XML does not allow as U+FFFD.
std::string xmlText(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_BILD_H
