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

  // Sums strictly from the first value to the last, one rounding an addition, so the result is
  // the same to the bit on every build that keeps IEEE 754 arithmetic: not under -ffast-math
  // (which lets the compiler reorder the sum). The loop asks getSize() for its bound on every
  // pass; since nothing in the loop can change the count, the compiler loads it only once.
  [[nodiscard]] double berechneMittelwert() {
    double summe = 0.0;
    for (int i = 0; i < getSize(); ++i) {
      summe = summe + werte->at(static_cast<std::size_t>(i));
    }
    return summe / static_cast<double>(getSize());
  }

  // The spread is sqrt(sum of (x - mean)^2) / n: the root is taken before dividing by the count.
  // It is not the standard deviation, sqrt(sum / n), and the report shows this figure. Each
  // step rounds the product and then the sum, from the first value up; contracting the two into
  // a fused multiply-add (-ffp-contract=fast, or clang's default "on" with an FMA target such as
  // -march=haswell) changes the last bit. GCC in ISO mode (-std=c++17) does not contract.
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
