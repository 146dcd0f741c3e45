#include "bericht/Grundzahlen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "basis/Helfer.h"
#include "bericht/Statistik.h"

namespace messreihe {

namespace {

// Whether the sum of squared deviations behind the spread fell below the normal range of double
// while some deviation is not zero: its squares then lost digits, or all of them, and the spread
// would be a wrong figure.
bool unterlaeuft(const std::vector<double>& werte, const Grundzahlen& grundzahlen) {
  const double mittelwert = grundzahlen.mittelwert;
  return std::any_of(werte.begin(), werte.end(), [=](double wert) { return wert != mittelwert; }) &&
         abweichungsQuadrate(werte, mittelwert) < std::numeric_limits<double>::min();
}

// Whether no check of the spread can fail, from the values' least and greatest magnitude and
// their range: they are at most 1e100 in magnitude and at least 1e-100 apart, and far more apart
// than the mean's rounding moves it (n eps of the magnitude). Some value is then over a quarter
// of the range from the mean, so the squared deviations sum to a normal double, and none is as
// large as 1e201, so they sum to a finite one.
bool streutGewoehnlich(Reihe& reihe) {
  const double spanne = reihe.spanne();
  const double betrag = reihe.groessterBetrag();
  const double rundung =
      4 * static_cast<double>(reihe.getSize()) * std::numeric_limits<double>::epsilon() * betrag;
  return betrag <= 1e100 && spanne >= 1e-100 && spanne >= rundung;
}

// The squared deviations summed, and the spread from them.
void setzeStreuung(Grundzahlen& grundzahlen, double quadratsumme, std::int64_t anzahl) {
  grundzahlen.quadratsumme = quadratsumme;
  grundzahlen.streuung = streuungAus(quadratsumme, anzahl);
}

}  // namespace

double streuungAus(double quadratsumme, std::int64_t anzahl) {
  return std::sqrt(quadratsumme) / static_cast<double>(anzahl);
}

std::string pruefeGrundzahlen(std::int64_t anzahl, const std::string& spalte,
                              const Grundzahlen& grundzahlen,
                              const std::function<bool()>& unterlaufen) {
  const std::string vorne = spalte.empty() ? "" : spalte + ": ";
  if (anzahl == 0) {
    return spalte.empty() ? "keine Messwerte" : "keine Messwerte in " + spalte;
  }
  // The values are finite, so only a sum that leaves the range of double gets here.
  if (!std::isfinite(grundzahlen.mittelwert)) {
    return vorne +
           "Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich von double";
  }
  if (!std::isfinite(grundzahlen.streuung)) {
    return vorne +
           "Streuung nicht endlich: die Summe der Abweichungsquadrate verlässt den Wertebereich "
           "von double";
  }
  if (grundzahlen.streuung < std::sqrt(std::numeric_limits<double>::min()) && unterlaufen()) {
    return vorne +
           "Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den normalen "
           "Wertebereich von double";
  }
  return "";
}

// The library's mean and spread: berechneStreuung sums the mean again, and then the squared
// deviations from it, as abweichungsQuadrate does; the mean is summed already.
std::string berechneGrundzahlen(Reihe& reihe, const std::string& spalte, Grundzahlen& grundzahlen) {
  if (reihe.getSize() > 0) {
    grundzahlen.mittelwert = reihe.mittelwert();
    setzeStreuung(grundzahlen, abweichungsQuadrate(reihe.alleWerte(), grundzahlen.mittelwert),
                  reihe.getSize());
  }
  return pruefeGrundzahlen(reihe.getSize(), spalte, grundzahlen,
                           [&] { return unterlaeuft(reihe.alleWerte(), grundzahlen); });
}

std::string berechneGrundzahlen(Reihe& reihe, const std::string& spalte, Grundzahlen& grundzahlen,
                                Helferschar& schar, const std::function<void()>& daneben) {
  constexpr int kLang = 1 << 16;
  if (reihe.getSize() < kLang || !std::isfinite(reihe.mittelwert()) || !streutGewoehnlich(reihe)) {
    std::string fehler = berechneGrundzahlen(reihe, spalte, grundzahlen);
    if (fehler.empty()) {
      daneben();
    }
    return fehler;
  }
  const double mittelwert = reihe.mittelwert();
  const std::vector<double>& werte = reihe.alleWerte();
  grundzahlen.mittelwert = mittelwert;
  grundzahlen.quadratsumme = std::nullopt;  // not yet, while daneben runs
  double quadratsumme = 0;
  {
    const Nebenlauf summen(
        schar, [&] { quadratsumme = abweichungsQuadrate(werte, mittelwert); }, [] {});
    if (!summen.laeuft()) {
      quadratsumme = abweichungsQuadrate(werte, mittelwert);
    }
    daneben();
  }  // waits for the sum, also when daneben throws
  setzeStreuung(grundzahlen, quadratsumme, reihe.getSize());
  return pruefeGrundzahlen(reihe.getSize(), spalte, grundzahlen,
                           [&] { return unterlaeuft(werte, grundzahlen); });
}

}  // namespace messreihe
