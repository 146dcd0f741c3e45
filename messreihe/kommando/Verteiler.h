#ifndef MESSREIHE_KOMMANDO_VERTEILER_H
#define MESSREIHE_KOMMANDO_VERTEILER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bericht/Reihe.h"

namespace messreihe {

// A column's values with groups as the batches bring them, each with its group; once a few
// batches are gathered (and when the reading ends) they go to their series at once, each series
// then made room for once and each value one store where its series goes on. Added to its
// series as it came, a value of one of many groups waited for the memory of a series, its store
// and its end in turn, and most of such a run was the sink's.
class Verteiler {
 public:
  // The series of group g: reihen[g * spalten + spalte]; about erwartet values for the column
  // in all, 0 where that is not known.
  struct Ziele {
    const std::vector<Reihe*>* reihen = nullptr;
    std::size_t spalten = 1;
    std::size_t spalte = 0;
    std::size_t erwartet = 0;
  };

  // A batch's values, jeWert the batch's key of each, gruppe the run's group of each of those;
  // or the run's group, marked Gruppenschub::kImBuch.
  void nimm(const std::vector<double>& neu, const std::vector<std::uint32_t>& jeWert,
            const std::vector<std::size_t>& gruppe, const Ziele& ziele);
  // The values gathered to the series of their groups, in the order they came. A series that
  // must grow is given room for its share so far of the values expected: grown twice as
  // it came, a series of many short ones held more room than values, and the freed room
  // between them.
  void verteile(const Ziele& ziele);

 private:
  static constexpr std::size_t kMeiste = std::size_t{1} << 20U;  // values gathered: 8 MiB
  std::vector<double> werte;
  std::vector<std::uint32_t> gruppen;  // of each value
  std::vector<std::size_t> anzahl;     // each group's values gathered
  std::vector<double*> stelle;         // where each group's next value goes
  std::size_t verteilt = 0;            // values put in their series so far
};

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_VERTEILER_H
