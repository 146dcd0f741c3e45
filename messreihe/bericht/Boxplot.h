#ifndef MESSREIHE_BERICHT_BOXPLOT_H
#define MESSREIHE_BERICHT_BOXPLOT_H

#include <cstddef>
#include <string>

namespace messreihe {

struct Kennzahlen;

// Where a series lies: what its box plot shows. The quartiles are R's type 7, as --statistik
// has them.
struct Lage {
  double minimum = 0;
  double erstesQuartil = 0;
  double median = 0;
  double drittesQuartil = 0;
  double maximum = 0;
  double mittelwert = 0;
};

Lage lageAus(const Kennzahlen& kennzahlen);

// The box plot in ministat's manner, in plain ASCII: a heading, then a line of breite columns
// from the minimum (first column) to the maximum (last), "|" at both, "[" and "]" at the
// quartiles with "_" between them and "-" outside, "M" at the median and "A" at the mean (which
// wins where both fall in one column), then the minimum and maximum with stellen digits, under
// the ends of the line. A column is the value's share of the range, rounded to the nearest.
std::string zeichneBoxplot(const Lage& lage, std::size_t breite, int stellen);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_BOXPLOT_H
