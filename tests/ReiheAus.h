#ifndef MESSWERTE_TESTS_REIHEAUS_H
#define MESSWERTE_TESTS_REIHEAUS_H

#include <vector>

// A series of the given type holding the given values, added in order.
template <typename Reihe>
Reihe reiheAus(const std::vector<double>& werte) {
  Reihe reihe;
  for (const double wert : werte) {
    reihe.add(wert);
  }
  return reihe;
}

#endif  // MESSWERTE_TESTS_REIHEAUS_H
