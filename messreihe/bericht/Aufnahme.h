#ifndef MESSREIHE_BERICHT_AUFNAHME_H
#define MESSREIHE_BERICHT_AUFNAHME_H

#include <cstddef>
#include <deque>
#include <vector>

#include "basis/Fliessband.h"
#include "bericht/Reihe.h"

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

  Aufnahme(std::deque<Reihe>& ziele, Bereich bereich, Helferschar& schar);

  // One list of values for each series, in the order of the series.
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
  std::size_t gruppen;  // of the columns after the first
  Fliessband<Auftrag> band;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_AUFNAHME_H
