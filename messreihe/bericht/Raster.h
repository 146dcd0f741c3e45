#ifndef MESSREIHE_BERICHT_RASTER_H
#define MESSREIHE_BERICHT_RASTER_H

#include <cstdint>
#include <string>

namespace messreihe {

// Round bounds: von * schritt, (von + 1) * schritt, ... bis * schritt, where schritt is 1, 2 or 5
// times a power of ten. Every bound is a short decimal, ziffern(i) * 10^exponent, which is
// printed as it is; its double is the one nearest to that decimal.
struct Raster {
  std::int64_t von = 0;
  std::int64_t bis = 1;
  int stufe = 1;  // 1, 2 or 5
  int exponent = 0;

  [[nodiscard]] int klassen() const { return static_cast<int>(bis - von); }
  // The digits of bound i (0 to klassen()): the bound is ziffern(i) * 10^exponent.
  [[nodiscard]] std::int64_t ziffern(int i) const { return (von + i) * stufe; }
  // The double nearest to bound i; beyond the range of double, an infinity.
  [[nodiscard]] double grenze(int i) const;
  // Bound i exactly, as %g writes a number with at least stellen digits (and more where the
  // bound has more), so that the text is the decimal itself.
  [[nodiscard]] std::string text(int i, int stellen) const;
  // The most significant digits of any bound: with as many, every bound is written alike, without
  // an exponent where %g has none for the longest.
  [[nodiscard]] int stellen() const;
  // The step as a double, for positions on an axis.
  [[nodiscard]] double schritt() const;
};

// The bounds R's pretty(c(kleinster, groesster), n = klassen, min.n = 1) chooses (hist()'s
// breaks): about klassen steps of 1, 2 or 5 times a power of ten, with a bias to the larger
// step, from a multiple of the step at or below kleinster to one at or above groesster. Two
// safeguards beyond R: the first bound's double is at most kleinster and the last one's at least
// groesster (R's bounds may miss either by up to 1e-10 steps, which its hist() makes up for with
// a tolerance), and no bound needs more than 15 significant digits (else the next larger step),
// so that each bound's text reads back as its double. kleinster <= groesster, both finite.
Raster rundesRaster(double kleinster, double groesster, int klassen);

// The decimal ziffern * 10^exponent as %g writes it with stellen significant digits (at least
// as many as the decimal has, so that nothing is rounded).
std::string dezimalText(std::int64_t ziffern, int exponent, int stellen);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_RASTER_H
