#ifndef MESSREIHE_MAPPE_STARTTAG_H
#define MESSREIHE_MAPPE_STARTTAG_H

#include <array>
#include <cstddef>
#include <string_view>

namespace messreihe {

struct Attribut {
  std::string_view name;
  std::string_view wert;
};

// A row's or a cell's start tag after its name, plainly written: its end at its '>' (selbst
// where it closes itself), the attributes a reader of the sheet takes, and the names of all.
// Kept from tag to tag, not made anew for each.
struct Starttag {
  std::size_t ende = 0;
  bool selbst = false;
  std::array<Attribut, 16> behalten{};
  std::size_t anzahl = 0;
  std::array<std::string_view, 16> namen{};
  std::size_t gelesen = 0;
};

// The start tag whose attributes begin at stelle, into kopf; zelle: a cell's (keeps all but
// s="0" and t="n"), else a row's (keeps r). False where it is not plainly written: attributes of
// letters alone, none twice, none of xml..., at most 16, values in double quotes of printable
// ASCII but '<' and '&', single blanks' runs between them, no line end or tab.
bool liesStarttag(std::string_view text, std::size_t stelle, bool zelle, Starttag& kopf);

// Whether text has vorn at stelle. Inline and a loop, not memcmp: asked at every tag, of a few
// bytes, most differing early.
inline bool stehtDort(std::string_view text, std::size_t stelle, std::string_view vorn) {
  if (text.size() - stelle < vorn.size()) {
    return false;
  }
  for (std::size_t k = 0; k < vorn.size(); ++k) {
    if (text[stelle + k] != vorn[k]) {
      return false;
    }
  }
  return true;
}

// Whether the tag whose name begins at von has the local name c or row, whose start and end
// move the column a reader of the sheet is at; true where the name is cut off.
bool ruecktSpalte(std::string_view text, std::size_t von);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_STARTTAG_H
