#ifndef MESSREIHE_BERICHT_HISTOGRAMM_H
#define MESSREIHE_BERICHT_HISTOGRAMM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bericht/Raster.h"

namespace messreihe {

class Helferschar;

// Classes of round bounds (see Raster): a width of 1, 2 or 5 times a power of ten, as R's hist()
// chooses them, from a bound at or below the smallest value to one at or above the largest.
// Each class holds its lower bound; the last one also its upper bound.
//
// A value is counted by the bounds as printed: bound b (a short decimal such as 0.3) stands for
// the double nearest to it, d, and a value v is at or above b where v >= d. That is what the
// text means, since the values are decimals read into doubles as well: the value read from
// "0.3" is d itself and belongs to [0.3, 0.4), and every value whose shortest form (as JSON
// writes it) is below 0.3 is a double below d. Comparing v with b's exact decimal instead would
// put the value 0.3 into [0.2, 0.3), since d lies a little below 0.3.
class Histogramm {
 public:
  static constexpr int kHoechstensKlassen = 1000;

  // Counts the values on up to helfer helpers from schar (none is needed). klassen is the number
  // of classes wanted, which the round bounds meet about as R's do; 0 asks for Sturges' rule,
  // ceil(log2 n) + 1.
  Histogramm(Helferschar& schar, std::size_t helfer, const std::vector<double>& werte, int klassen);

  // The least and the greatest of the values.
  struct Bereich {
    double kleinster = 0;
    double groesster = 0;
  };
  // The same where the values' least and greatest are known already (the box plot's quantiles
  // have them): the pass that looked for them took about as long as the counting.
  Histogramm(Helferschar& schar, std::size_t helfer, const std::vector<double>& werte, int klassen,
             Bereich bereich);

  [[nodiscard]] int klassen() const { return static_cast<int>(anzahlen.size()); }
  [[nodiscard]] std::int64_t anzahl(int klasse) const {
    return anzahlen[static_cast<std::size_t>(klasse)];
  }
  // The lower bound of class i as a double (grenze(klassen()) the last class's upper bound), and
  // as its text: the decimal itself, as %g writes it with at least stellen digits.
  [[nodiscard]] double grenze(int klasse) const {
    return grenzen[static_cast<std::size_t>(klasse)];
  }
  [[nodiscard]] std::string grenzText(int klasse, int stellen) const {
    return raster.text(klasse, stellen);
  }
  [[nodiscard]] const Raster& bereich() const { return raster; }
  [[nodiscard]] int klasseVon(double wert) const;

  struct Darstellung {
    std::size_t breite = 80;  // of the fullest class's line
    int stellen = 6;          // significant digits of the bounds, at least
  };

  // The heading and one line a class: its bounds, its count and a bar of '#'. Plain ASCII.
  [[nodiscard]] std::string zeichne(const Darstellung& darstellung) const;

 private:
  Raster raster;
  std::vector<double> grenzen;  // raster.grenze(i), once
  // 1 / raster.schritt(), for a first guess of a value's class: the bounds decide, so a product
  // serves, which costs less than a quotient.
  double jeSchritt = 1;
  // The raster for the values' bereich and each class's count.
  void zaehle(Helferschar& schar, std::size_t helfer, const std::vector<double>& werte, int klassen,
              Bereich bereich);
  std::vector<std::int64_t> anzahlen;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_HISTOGRAMM_H
