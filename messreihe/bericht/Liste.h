#ifndef MESSREIHE_BERICHT_LISTE_H
#define MESSREIHE_BERICHT_LISTE_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "basis/Fliessband.h"
#include "bericht/Ausgabe.h"
#include "bericht/Reihe.h"

namespace messreihe {

// Lines of the listing, formatted into room of their own.
struct Listenteil {
  static constexpr std::int64_t kZeilen = std::int64_t{1} << 13U;
  static constexpr std::string_view kAnfang = "WertA Nr.";
  static constexpr std::size_t kZeilePlatz = kAnfang.size() + 2 * kZahlPlatz + 3;

  std::unique_ptr<char[]> text{new char[static_cast<std::size_t>(kZeilen) * kZeilePlatz]};
  std::size_t laenge = 0;
  const double* werte = nullptr;
  std::int64_t von = 0;
  std::int64_t bis = 0;
};

// "WertA Nr.i: value\n" for each value of the part, with stellen significant digits.
void formatiere(Listenteil& teil, int stellen);

// The listings of the series, one after the other. Formatting a double is what a long listing
// spends its time on, so its parts are formatted on helpers and written in order. Everything it
// needs is allocated, and every helper had, before the first byte goes out: from then on only
// a failed write stops the report.
class Liste {
 public:
  Liste(std::deque<Reihe>& reihen, std::size_t helfer, int stellen, Helferschar& schar);

  void schreibe(Ausgabe& aus, std::size_t reihe);

 private:
  std::vector<std::int64_t> anzahlen;
  std::vector<const double*> werte;
  Fliessband<Listenteil> band;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_LISTE_H
