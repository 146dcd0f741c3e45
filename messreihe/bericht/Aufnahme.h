#ifndef MESSREIHE_BERICHT_AUFNAHME_H
#define MESSREIHE_BERICHT_AUFNAHME_H

#include <cstddef>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "basis/Fliessband.h"
#include "bericht/Reihe.h"
#include "bericht/Vorlauf.h"

namespace messreihe {

// Takes each batch of values into the series from the first on, a column a series. Adding is serial
// and what the reading waits for, so with several columns the second and later ones are added on
// helpers while the calling thread adds the first; a batch is done, and may be reused, when all
// are.
class Aufnahme {
 public:
  // The series of an input's columns: spalten of them from erste on.
  struct Bereich {
    std::size_t erste = 0;
    std::size_t spalten = 1;
  };

  // The most values a series holds: MesswerteA counts them in an int.
  static constexpr auto kHoechstens = static_cast<std::size_t>(std::numeric_limits<int>::max());

  // hoechstens: the most values a series may hold (smaller in tests, which cannot hold 2^31).
  Aufnahme(std::deque<Reihe>& ziele, Bereich bereich, Helferschar& schar,
           std::size_t hoechstens = kHoechstens);

  // One list of values for each series, in the order of the series. A batch that would take a
  // series past hoechstens is refused whole, before any of it is added: std::length_error, which
  // the program says in words, as the library's own refusal at INT_MAX.
  void nimm(const std::vector<std::vector<double>>& werte);

 private:
  // The columns von to bis of a batch. Columns go to helpers in at most kGruppen groups: a
  // batch handed over column by column cost a wake-up each, which with thousands of columns was
  // most of the run.
  struct Auftrag {
    const std::vector<std::vector<double>>* werte = nullptr;
    std::size_t von = 0;
    std::size_t bis = 0;
  };
  static constexpr std::size_t kGruppen = 64;

  std::deque<Reihe>& reihen;
  std::size_t ab;
  std::size_t grenze;
  std::size_t gruppen;  // of the columns after the first
  Fliessband<Auftrag> band;
  // The first series' store, which this thread writes; on a machine of a few processors
  // faulting in beside the reading only takes a processor from it.
  static constexpr unsigned kVorlaufAb = 4;  // processors
  std::optional<Vorlauf> vorlauf;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_AUFNAHME_H
