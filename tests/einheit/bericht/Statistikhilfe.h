#ifndef MESSREIHE_TESTS_STATISTIKHILFE_H
#define MESSREIHE_TESTS_STATISTIKHILFE_H

// What the tests of the statistics share: their helpers, a plain mean, a relative tolerance.

#include <basis/Helfer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace statistikhilfe {

// The helpers every test of the statistics takes its threads from.
inline messreihe::Helferschar& helferschar() {
  static messreihe::Helferschar schar(4);
  return schar;
}

inline double mittel(const std::vector<double>& werte) {
  double summe = 0;
  for (const double wert : werte) {
    summe += wert;
  }
  return summe / static_cast<double>(werte.size());
}

// Within relative tolerance of the expected figure.
inline void nahe(double ist, double soll, double toleranz, const char* was) {
  EXPECT_NEAR(ist, soll, std::fabs(soll) * toleranz) << was;
}

}  // namespace statistikhilfe

#endif  // MESSREIHE_TESTS_STATISTIKHILFE_H
