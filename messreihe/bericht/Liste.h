#ifndef MESSREIHE_BERICHT_LISTE_H
#define MESSREIHE_BERICHT_LISTE_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "basis/Fliessband.h"
#include "bericht/Ausgabe.h"
#include "bericht/Reihe.h"

namespace messreihe {

// Lines of the listing, formatted into room of their own: those of werte from von to bis, or
// where it has abschnitte, theirs one after the other, each ending in text at its ende.
struct Listenteil {
  static constexpr std::int64_t kZeilen = std::int64_t{1} << 13U;
  static constexpr std::size_t kAbschnitte = 256;  // series at most: their room is made at once
  static constexpr std::string_view kAnfang = "WertA Nr.";
  static constexpr std::size_t kZeilePlatz = kAnfang.size() + 2 * kZahlPlatz + 3;

  // Lines of one series.
  struct Abschnitt {
    std::size_t reihe = 0;
    const double* werte = nullptr;
    std::int64_t von = 0;
    std::int64_t bis = 0;
    std::size_t ende = 0;
  };

  std::unique_ptr<char[]> text{new char[static_cast<std::size_t>(kZeilen) * kZeilePlatz]};
  std::size_t laenge = 0;
  const double* werte = nullptr;
  std::int64_t von = 0;
  std::int64_t bis = 0;
  std::vector<Abschnitt> abschnitte = mitPlatz();

  static std::vector<Abschnitt> mitPlatz() {
    std::vector<Abschnitt> leer;
    leer.reserve(kAbschnitte);
    return leer;
  }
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

  // What is written before (vorher(k)) and after (nachher(k)) the listing of series k.
  struct Rahmen {
    std::function<void(std::size_t)> vorher;
    std::function<void(std::size_t)> nachher;
  };

  // Every series' listing in its frame. The parts of many short series are formatted side by
  // side as those of one long one: a series waited for its one part before the next was handed
  // over, and with thousands of groups the report was the wake-ups of helpers.
  void schreibe(Ausgabe& aus, const Rahmen& rahmen);

 private:
  // The lines from series reihe, line von, on into teil, as many as it has room for; returns
  // where the next part starts.
  struct Stelle {
    std::size_t reihe = 0;
    std::int64_t von = 0;
  };
  Stelle fuelle(std::vector<Listenteil::Abschnitt>& abschnitte, Stelle ab) const;

  std::vector<std::int64_t> anzahlen;
  std::size_t teile = 0;  // the parts of all listings
  std::vector<const double*> werte;
  Fliessband<Listenteil> band;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_LISTE_H
