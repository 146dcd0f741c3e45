#include "bericht/Momente.h"

#include <cmath>
#include <limits>

namespace messreihe {

void momente(const std::vector<double>& werte, Kennzahlen& k) {
  const auto n = static_cast<double>(werte.size());
  const double mittelwert = k.mittelwert;
  const double jeAbweichung = 1 / std::sqrt(k.quadratsumme / n);  // inf without spread
  double summe = 0.0;
  double s1 = 0.0;  // the sums of the powers of the deviations, in units of the deviation
  double s2 = 0.0;
  double s3 = 0.0;
  double s4 = 0.0;
  for (const double wert : werte) {
    summe = summe + wert;  // as the library sums for the mean
    const double z = (wert - mittelwert) * jeAbweichung;
    const double quadrat = z * z;
    s1 += z;
    s2 += quadrat;
    s3 += quadrat * z;
    s4 += quadrat * quadrat;
  }
  k.summe = summe;
  // The moments about the true mean, of which the report's is off by its rounding (e = s1 / n):
  // what that offset would leave in the skewness of a symmetric series near 1e7 is 1e-6.
  const double e = s1 / n;
  const double m2 = s2 / n - e * e;
  const double m3 = s3 / n - 3 * e * (s2 / n) + 2 * e * e * e;
  const double m4 = s4 / n - 4 * e * (s3 / n) + 6 * e * e * (s2 / n) - 3 * e * e * e * e;
  const double g1 = m3 / (m2 * std::sqrt(m2));
  const double g2 = m4 / (m2 * m2) - 3;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const bool streut = k.quadratsumme > 0;
  // The sample forms, as datamash's sskew and skurt.
  k.schiefe = streut && n >= 3 ? g1 * std::sqrt(n * (n - 1)) / (n - 2) : nan;
  k.exzess = streut && n >= 4 ? ((n + 1) * g2 + 6) * (n - 1) / ((n - 2) * (n - 3)) : nan;
}

}  // namespace messreihe
