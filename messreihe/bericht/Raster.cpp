#include "bericht/Raster.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace messreihe {

namespace {

// R's constants of pretty(): rounding_eps, high.u.bias, u5.bias and shrink.sml.
constexpr double kRundung = 1e-10;
constexpr double kHoch = 1.5;
constexpr double kHoch5 = 0.5 + 1.5 * kHoch;
constexpr double kSchrumpfen = 0.75;
// Below this every decimal of 15 significant digits reads back as itself through a double.
constexpr double kHoechstensZiffern = 1e15;

// The step before it is rounded: the range over the number of classes, or, where the range is
// too small beside the values to be divided, a share of their size.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a range's ends and a count, as R's
double rohschritt(double kleinster, double groesster, int klassen) {
  const double spanne = groesster - kleinster;  // infinite beyond the range of double
  double schritt = 1;
  bool klein = true;
  if (spanne != 0 || groesster != 0) {
    schritt = std::max(std::fabs(kleinster), std::fabs(groesster));
    const double u = (1 + 1 / (1 + kHoch)) * std::max(1, klassen) * DBL_EPSILON;
    klein = spanne < schritt * u * 3;
  }
  if (klein) {
    schritt = (schritt > 10 ? 9 + schritt / 10 : schritt) * kSchrumpfen;
  } else {
    schritt = klassen > 1 ? spanne / klassen : spanne;
  }
  if (schritt < 20 * DBL_MIN) {
    return 20 * DBL_MIN;
  }
  return schritt * 10 > DBL_MAX ? DBL_MAX / 10 : schritt;
}

// The next larger step of 1, 2 and 5 times a power of ten.
void grober(Raster& raster) {
  if (raster.stufe == 5) {
    raster.stufe = 1;
    ++raster.exponent;
  } else {
    raster.stufe = raster.stufe == 1 ? 2 : 5;
  }
}

// R's first and last multiple of the step, from the range and the step as doubles.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a range's ends and a step, as R's
void vielfache(Raster& raster, double kleinster, double groesster, double schritt) {
  double von = std::floor(kleinster / schritt + kRundung);
  double bis = std::ceil(groesster / schritt - kRundung);
  while (von * schritt > kleinster + kRundung * schritt) {
    von -= 1;
  }
  while (bis * schritt < groesster - kRundung * schritt) {
    bis += 1;
  }
  if (bis - von < 0.5) {  // fewer than min.n = 1 classes: one more, away from zero
    if (von >= 0) {
      von -= 1;
    } else {
      bis += 1;
    }
  }
  // Out of the range of the digits: the safeguard below takes a larger step then.
  constexpr double kGrenze = 1e17;
  raster.von = static_cast<std::int64_t>(std::clamp(von, -kGrenze, kGrenze));
  raster.bis = static_cast<std::int64_t>(std::clamp(bis, -kGrenze, kGrenze));
}

}  // namespace

double Raster::grenze(int i) const {
  // strtod rounds correctly, and a mantissa without a point reads the same in every locale.
  const std::string text = std::to_string(ziffern(i)) + 'e' + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);  // HUGE_VAL beyond the range
}

std::string Raster::text(int i, int stellen) const {
  return dezimalText(ziffern(i), exponent, stellen);
}

int Raster::stellen() const {
  int hoechstens = 1;
  for (int i = 0; i <= klassen(); ++i) {
    std::int64_t zahl = std::abs(ziffern(i));
    while (zahl % 10 == 0 && zahl != 0) {
      zahl /= 10;
    }
    hoechstens = std::max(hoechstens, static_cast<int>(std::to_string(zahl).size()));
  }
  return hoechstens;
}

double Raster::schritt() const { return stufe * std::pow(10.0, exponent); }

Raster rundesRaster(double kleinster, double groesster, int klassen) {
  const double roh = rohschritt(kleinster, groesster, klassen);
  Raster raster;
  raster.exponent = static_cast<int>(std::floor(std::log10(roh)));
  const double basis = std::pow(10.0, raster.exponent);
  double schritt = basis;
  if (2 * basis - roh < kHoch * (roh - schritt)) {
    schritt = 2 * basis;
    raster.stufe = 2;
    if (5 * basis - roh < kHoch5 * (roh - schritt)) {
      schritt = 5 * basis;
      raster.stufe = 5;
      if (10 * basis - roh < kHoch * (roh - schritt)) {
        schritt = 10 * basis;
        raster.stufe = 1;
        ++raster.exponent;
      }
    }
  }
  vielfache(raster, kleinster, groesster, schritt);
  const auto kurz = [&raster] {
    return static_cast<double>(
               std::max(std::abs(raster.ziffern(0)), std::abs(raster.ziffern(raster.klassen())))) <
           kHoechstensZiffern;
  };
  for (;;) {
    if (kurz()) {
      while (raster.grenze(0) > kleinster) {
        --raster.von;
      }
      while (raster.grenze(raster.klassen()) < groesster) {
        ++raster.bis;
      }
      if (kurz()) {
        return raster;
      }
    }
    grober(raster);
    vielfache(raster, kleinster, groesster, raster.schritt());
  }
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): digits, their power of ten, digits shown
std::string dezimalText(std::int64_t ziffern, int exponent, int stellen) {
  if (ziffern == 0) {
    return "0";
  }
  std::string vorzeichen = ziffern < 0 ? "-" : "";
  std::string text = std::to_string(ziffern < 0 ? -ziffern : ziffern);
  while (text.back() == '0') {  // ziffern is not 0
    text.pop_back();
    ++exponent;
  }
  const int anzahl = static_cast<int>(text.size());
  const int hoch = anzahl - 1 + exponent;  // the exponent of %e
  // %g's rule: without an exponent where -4 <= hoch < the digits shown.
  if (hoch < -4 || hoch >= std::max(stellen, anzahl)) {
    std::string mantisse = text.substr(0, 1);
    if (anzahl > 1) {
      mantisse += '.' + text.substr(1);
    }
    const std::string betrag = std::to_string(std::abs(hoch));
    return vorzeichen + mantisse + 'e' + (hoch < 0 ? '-' : '+') + (betrag.size() < 2 ? "0" : "") +
           betrag;
  }
  if (exponent >= 0) {
    return vorzeichen + text + std::string(static_cast<std::size_t>(exponent), '0');
  }
  if (hoch >= 0) {
    const int einer = hoch + 1;  // the digits before the point
    const auto vorne = static_cast<std::size_t>(einer);
    return vorzeichen + text.substr(0, vorne) + '.' + text.substr(vorne);
  }
  const int nullen = -hoch - 1;
  return vorzeichen + "0." + std::string(static_cast<std::size_t>(nullen), '0') + text;
}

}  // namespace messreihe
