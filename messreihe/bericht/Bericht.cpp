#include "bericht/Bericht.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "basis/Fliessband.h"
#include "bericht/Ausgabe.h"
#include "bericht/Histogramm.h"
#include "bericht/Liste.h"

namespace messreihe {

namespace {

// Whether the sum of squared deviations behind the spread fell below the normal range of double
// while some deviation is not zero: its squares then lost digits, or all of them, and the spread
// would be a wrong figure. Only a spread below the square root of that range can come from such
// a sum, so the values are looked at again only then.
bool unterlaeuft(const std::vector<double>& werte, const Kennzahlen& kennzahlen) {
  const double kleinste = std::numeric_limits<double>::min();
  if (kennzahlen.streuung >= std::sqrt(kleinste)) {
    return false;
  }
  double summe = 0;
  bool abweichung = false;
  for (const double wert : werte) {
    const double differenz = wert - kennzahlen.mittelwert;
    summe += differenz * differenz;
    abweichung = abweichung || differenz != 0;
  }
  return abweichung && summe < kleinste;
}

}  // namespace

std::string berechneKennzahlen(Reihe& reihe, const std::string& spalte, Kennzahlen& kennzahlen) {
  const std::string vorne = spalte.empty() ? "" : spalte + ": ";
  if (reihe.getSize() == 0) {
    return spalte.empty() ? "keine Messwerte" : "keine Messwerte in " + spalte;
  }
  kennzahlen.mittelwert = reihe.berechneMittelwert();
  kennzahlen.streuung = reihe.berechneStreuung();
  // The values are finite, so only a sum that leaves the range of double gets here.
  if (!std::isfinite(kennzahlen.mittelwert)) {
    return vorne +
           "Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich von double";
  }
  if (!std::isfinite(kennzahlen.streuung)) {
    return vorne +
           "Streuung nicht endlich: die Summe der Abweichungsquadrate verlässt den Wertebereich "
           "von double";
  }
  if (unterlaeuft(reihe.alleWerte(), kennzahlen)) {
    return vorne +
           "Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den normalen "
           "Wertebereich von double";
  }
  return "";
}

Berichte::Berichte(std::deque<Reihe>& ziele, const Berichtsart& berichtsart, Helferschar& schar,
                   std::size_t helfer)
    : reihen(ziele), art(berichtsart), helferschar(schar), faeden(helfer), teile(ziele.size()) {}

std::string Berichte::bereiteVor(const std::vector<Spaltentitel>& titel) {
  Fliessband<std::size_t> spaltenband(
      reihen.size(),
      [&](const std::size_t& k) {
        Teil& teil = teile[k];
        teil.fehler = berechneKennzahlen(reihen[k], titel[k].name, teil.kennzahlen);
        if (teil.fehler.empty() && art.histogramm) {
          teil.histogramm =
              '\n' + Histogramm(helferschar, faeden, reihen[k].alleWerte(), art.klassen)
                         .zeichne({art.breite, art.stellen});
        }
        if (reihen.size() > 1) {
          teil.ueberschrift = titel[k].ueberschrift + '\n';
        }
      },
      reihen.size() - 1, helferschar);
  std::string fehler;  // the first column's, in column order
  spaltenband.fuerJedes(
      reihen.size(), [](std::size_t& k, std::size_t i) { k = i; },
      [&](std::size_t k) {
        if (fehler.empty()) {
          fehler = teile[k].fehler;
        }
      });
  return fehler;
}

int Berichte::schreibe(int datei) {
  Ausgabe aus(datei);
  aus.setzeStellen(art.stellen);
  std::optional<Liste> liste;
  if (!art.kurz) {
    // Formatting is the listing's bound, so it takes every processor but the writing one's.
    const unsigned prozessoren = std::clamp(std::thread::hardware_concurrency(), 1U, 32U);
    liste.emplace(reihen, std::max(faeden, std::size_t{prozessoren - 1}), art.stellen, helferschar);
  }
  for (std::size_t k = 0; k < reihen.size(); ++k) {
    const Teil& teil = teile[k];
    aus << (k > 0 ? "\n" : "") << teil.ueberschrift;
    aus << "AnzahlA=" << reihen[k].getSize() << '\n';
    if (liste) {
      liste->schreibe(aus, k);
    }
    aus << "Mittelwert der Messwerte: " << teil.kennzahlen.mittelwert << '\n';
    aus << "Streuung der Messwerte: " << teil.kennzahlen.streuung << '\n';
    aus << teil.histogramm;
  }
  return aus.schliesse() ? 0 : aus.fehler();
}

}  // namespace messreihe
