#ifndef MESSWERTE_TESTS_REIHEN_H
#define MESSWERTE_TESTS_REIHEN_H

#include <Messwerte.h>

#include <algorithm>
#include <cstddef>
#include <memory>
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

// What a series hands out, with the array released again.
inline std::vector<double> inhalt(Messwerte& reihe) {
  const std::unique_ptr<double[]> array(reihe.toArray());
  const auto anzahl = static_cast<std::size_t>(reihe.getSize());
  std::vector<double> werte(anzahl);
  std::copy_n(array.get(), anzahl, werte.begin());
  return werte;
}

#endif  // MESSWERTE_TESTS_REIHEN_H
