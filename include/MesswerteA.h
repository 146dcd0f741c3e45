#ifndef MESSWERTE_MESSWERTEA_H
#define MESSWERTE_MESSWERTEA_H

#include <cmath>

#include "Messwerte.h"

// A series of measured values that also computes their mean and spread. Neither computation
// changes the series or caches anything, so they can be called in any order, any number of times.
// An empty series yields NaN for both: the division by a count of 0 is a floating-point one.
class MesswerteA : public Messwerte {
 public:
  MesswerteA() = default;

  // Sums strictly from the first value to the last, so the result is the same to the bit on
  // every build. The count is asked for before every pass, so the bound cannot go stale.
  [[nodiscard]] double berechneMittelwert() {
    double summe = 0.0;
    for (int i = 0; i < getSize(); ++i) {
      summe = summe + werte->at(static_cast<std::size_t>(i));
    }
    return summe / static_cast<double>(getSize());
  }

  // The spread is sqrt(sum of (x - mean)^2) / n: the root is taken before dividing by the count.
  // It is not the standard deviation, sqrt(sum / n), and the report shows this figure.
  [[nodiscard]] double berechneStreuung() {
    double summe = 0.0;
    const double mittelwert = berechneMittelwert();
    for (int i = 0; i < getSize(); ++i) {
      const double abweichung = werte->at(static_cast<std::size_t>(i)) - mittelwert;
      summe = abweichung * abweichung + summe;
    }
    return std::sqrt(summe) / static_cast<double>(getSize());
  }
};

#endif  // MESSWERTE_MESSWERTEA_H
