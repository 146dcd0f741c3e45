#ifndef MESSREIHE_BERICHT_STATISTIK_H
#define MESSREIHE_BERICHT_STATISTIK_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace messreihe {

class Helferschar;

// The figures of a series beyond its mean and spread. What needs n - 1 degrees of freedom is
// NaN for a single value.
struct Kennzahlen {
  std::int64_t anzahl = 0;
  double mittelwert = 0;
  double minimum = 0;
  double maximum = 0;
  double spannweite = 0;
  double median = 0;
  double erstesQuartil = 0;
  double drittesQuartil = 0;
  double quadratsumme = 0;    // the sum of squared deviations from the mean
  double abweichungN = 0;     // sqrt(sum / n)
  double abweichungN1 = 0;    // sqrt(sum / (n - 1)), the sample standard deviation s
  double unsicherheit = 0;    // s / sqrt(n), the standard uncertainty of the mean
  double vertrauenUnten = 0;  // the mean's 95 % confidence interval, Student's t
  double vertrauenOben = 0;
  double summe = 0;                  // of the values
  double variationskoeffizient = 0;  // s / mean; NaN for one value or a mean of 0
  double schiefe = 0;                // the sample skewness G1; NaN for n < 3 or no spread
  double exzess = 0;                 // the sample excess kurtosis G2; NaN for n < 4 or no spread
  std::vector<double> quantile;      // at the probabilities asked for, as the quartiles
  std::int64_t fehlend = 0;  // values skipped as missing: told by the reading, not worked out
};

// The confidence level of every interval.
constexpr double kVertrauen = 0.95;

// The two-sided quantile of Student's t for the confidence level, with freiheitsgrade degrees
// of freedom (any real number above 0): the t with P(|T| <= t) = kVertrauen.
double tQuantil(double freiheitsgrade);

// The sum of squared deviations from mittelwert, strictly from the first value to the last, a
// rounding for the product and one for the sum: the very sum the report's spread is the root of.
double abweichungsQuadrate(const std::vector<double>& werte, double mittelwert);

// abweichungsQuadrate of a series where the report's spread sums it, which the other figures
// then take rather than summing it again: known, or still summed on a helper and waited for.
// Neither setting nor waiting allocates, so a run short of memory cannot fail between the two.
class Quadratsumme {
 public:
  Quadratsumme() = default;
  explicit Quadratsumme(double summe) : wert(summe), da(true) {}

  void setze(double summe);  // once, by the one that sums it
  double warte();            // the sum, once it is set

 private:
  std::mutex mutex;
  std::condition_variable gesetzt;
  double wert = 0;  // guarded by mutex, as da
  bool da = false;
};

// Every figure of a series that is not empty; mittelwert is the report's mean of it, p the
// probabilities of the further quantiles, quadratsumme the spread's sum of its values where that
// is summed for the report: the quantiles are found while it is summed, and the sum is not taken
// again. Without it, it is summed on a helper beside the quantiles.
Kennzahlen kennzahlen(Helferschar& schar, const std::vector<double>& werte, double mittelwert,
                      std::size_t helfer, const std::vector<double>& p = {},
                      Quadratsumme* quadratsumme = nullptr);

// Welch's t test of the mean of b against the mean of a, which does not take their variances as
// equal. Undefined (NaN) where a series has fewer than two values or neither has any spread.
struct Vergleich {
  double differenz = 0;  // mean of b minus mean of a
  double unten = 0;      // its confidence interval at kVertrauen
  double oben = 0;
  double freiheitsgrade = 0;  // Welch-Satterthwaite
  double p = 0;               // two-sided
  bool unterschied = false;   // the interval leaves out 0
  bool bestimmt = false;
};

Vergleich vergleiche(const Kennzahlen& a, const Kennzahlen& b);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_STATISTIK_H
