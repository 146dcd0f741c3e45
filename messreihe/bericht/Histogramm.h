#ifndef MESSREIHE_BERICHT_HISTOGRAMM_H
#define MESSREIHE_BERICHT_HISTOGRAMM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace messreihe {

class Helferschar;

// Classes of equal width from the smallest value to the largest. The last class holds the
// largest value; a value on an inner bound belongs to the class above it. Every bound is
// grenze(i), and a value's class is found by comparing it with the very same bounds, so that a
// value and the bounds printed for its class never disagree.
class Histogramm {
 public:
  static constexpr int kHoechstensKlassen = 1000;

  // Counts the values on up to helfer helpers from schar (none is needed). klassen 0 asks for
  // Sturges' rule, ceil(log2 n) + 1; all values equal make one class.
  Histogramm(Helferschar& schar, std::size_t helfer, const std::vector<double>& werte, int klassen);

  [[nodiscard]] int klassen() const { return static_cast<int>(anzahlen.size()); }
  [[nodiscard]] std::int64_t anzahl(int klasse) const {
    return anzahlen[static_cast<std::size_t>(klasse)];
  }
  // The lower bound of class i; grenze(klassen()) is the largest value.
  [[nodiscard]] double grenze(int klasse) const;
  [[nodiscard]] int klasseVon(double wert) const;

  struct Darstellung {
    std::size_t breite = 80;  // of the fullest class's line
    int stellen = 6;          // significant digits of the bounds
  };

  // The heading and one line a class: its bounds, its count and a bar of '#'. Plain ASCII.
  [[nodiscard]] std::string zeichne(const Darstellung& darstellung) const;

 private:
  double kleinster = 0;
  double groesster = 0;
  double breiteEinerKlasse = 0;
  std::vector<std::int64_t> anzahlen;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_HISTOGRAMM_H
