#include "bericht/Momente.h"

#include <cmath>
#include <limits>

#include "basis/Fliessband.h"

namespace messreihe {

namespace {

// The sums of one block of values: of the values, and of the powers of their deviations in units
// of the standard deviation.
struct Summen {
  Abschnitt abschnitt;
  double werte = 0;
  double s1 = 0;
  double s2 = 0;
  double s3 = 0;
  double s4 = 0;
};

// Blocks of a fixed size, added up in their order, so that the sums do not depend on the number
// of threads.
constexpr std::size_t kBlock = std::size_t{1} << 16U;

}  // namespace

void momente(Helferschar& schar, const std::vector<double>& werte, Kennzahlen& k,
             std::size_t helfer) {
  const auto n = static_cast<double>(werte.size());
  const double mittelwert = k.mittelwert;
  const double jeAbweichung = 1 / std::sqrt(k.quadratsumme / n);  // inf without spread
  const auto summiere = [&](Summen& teil) {
    for (std::size_t i = teil.abschnitt.von; i < teil.abschnitt.bis; ++i) {
      teil.werte += werte[i];
      const double z = (werte[i] - mittelwert) * jeAbweichung;
      const double quadrat = z * z;
      teil.s1 += z;
      teil.s2 += quadrat;
      teil.s3 += quadrat * z;
      teil.s4 += quadrat * quadrat;
    }
  };
  Summen alle;
  Fliessband<Summen> band(2 * helfer + 1, summiere, helfer, schar);
  inTeilen(
      band, werte.size(), kBlock,
      [](Summen& teil, Abschnitt abschnitt) { teil = Summen{abschnitt}; },
      [&alle](const Summen& teil) {
        alle.werte += teil.werte;
        alle.s1 += teil.s1;
        alle.s2 += teil.s2;
        alle.s3 += teil.s3;
        alle.s4 += teil.s4;
      });
  const double summe = alle.werte;
  const double s1 = alle.s1;
  const double s2 = alle.s2;
  const double s3 = alle.s3;
  const double s4 = alle.s4;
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
