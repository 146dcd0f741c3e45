#include "bericht/Statistik.h"

#include <algorithm>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

#include "basis/Fliessband.h"
#include "bericht/Momente.h"
#include "bericht/Rangwahl.h"

namespace messreihe {

double tQuantil(double freiheitsgrade) {
  const boost::math::students_t verteilung(freiheitsgrade);
  return boost::math::quantile(boost::math::complement(verteilung, (1 - kVertrauen) / 2));
}

double abweichungsQuadrate(const std::vector<double>& werte, double mittelwert) {
  double summe = 0.0;
  for (const double wert : werte) {
    const double abweichung = wert - mittelwert;
    summe = abweichung * abweichung + summe;
  }
  return summe;
}

void Quadratsumme::setze(double summe) {
  const std::lock_guard<std::mutex> sperre(mutex);
  wert = summe;
  da = true;
  gesetzt.notify_all();  // under the mutex: the waiter may let this go as soon as it is free
}

double Quadratsumme::warte() {
  std::unique_lock<std::mutex> sperre(mutex);
  gesetzt.wait(sperre, [this] { return da; });
  return wert;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a mean and a count of threads
Kennzahlen kennzahlen(Helferschar& schar, const std::vector<double>& werte, double mittelwert,
                      std::size_t helfer, const std::vector<double>& p,
                      Quadratsumme* quadratsumme) {
  Kennzahlen k;
  k.anzahl = static_cast<std::int64_t>(werte.size());
  k.mittelwert = mittelwert;
  // The serial sum overlaps the selection, on a helper of its own where one can be had.
  const auto summen = [&] { k.quadratsumme = abweichungsQuadrate(werte, mittelwert); };
  std::vector<double> wahrscheinlichkeiten = {0, 0.25, 0.5, 0.75, 1};
  wahrscheinlichkeiten.insert(wahrscheinlichkeiten.end(), p.begin(), p.end());
  std::vector<double> q;
  if (quadratsumme != nullptr) {
    q = quantile(schar, werte, wahrscheinlichkeiten, helfer);
    k.quadratsumme = quadratsumme->warte();  // by now, or soon: it was summed beside the selection
  } else {
    const Nebenlauf nebenher(schar, summen, [] {});
    if (!nebenher.laeuft()) {
      summen();
    }
    q = quantile(schar, werte, wahrscheinlichkeiten, helfer);
  }                                  // waits for the sum, also when the selection throws
  momente(schar, werte, k, helfer);  // in units of the deviation, which the sum gives
  k.minimum = q[0];
  k.erstesQuartil = q[1];
  k.median = q[2];
  k.drittesQuartil = q[3];
  k.maximum = q[4];
  k.quantile.assign(q.begin() + 5, q.end());
  k.spannweite = k.maximum - k.minimum;
  const auto n = static_cast<double>(werte.size());
  const double summe = k.quadratsumme;
  k.abweichungN = std::sqrt(summe / n);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  k.abweichungN1 = k.anzahl > 1 ? std::sqrt(summe / (n - 1)) : nan;
  k.variationskoeffizient = mittelwert != 0 ? k.abweichungN1 / mittelwert : nan;
  k.unsicherheit = k.abweichungN1 / std::sqrt(n);
  if (k.anzahl > 1) {
    const double breite = tQuantil(n - 1) * k.unsicherheit;
    k.vertrauenUnten = mittelwert - breite;
    k.vertrauenOben = mittelwert + breite;
  } else {
    k.vertrauenUnten = nan;
    k.vertrauenOben = nan;
  }
  return k;
}

Vergleich vergleiche(const Kennzahlen& a, const Kennzahlen& b) {
  Vergleich v;
  v.differenz = b.mittelwert - a.mittelwert;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  v.unten = v.oben = v.freiheitsgrade = v.p = nan;
  if (a.anzahl < 2 || b.anzahl < 2) {
    return v;
  }
  const auto na = static_cast<double>(a.anzahl);
  const auto nb = static_cast<double>(b.anzahl);
  const double va = a.quadratsumme / (na - 1) / na;  // the squared uncertainty of each mean
  const double vb = b.quadratsumme / (nb - 1) / nb;
  const double varianz = va + vb;
  if (!(varianz > 0) || !std::isfinite(varianz)) {
    return v;
  }
  // Welch-Satterthwaite, with the shares of the variance, so that no square can overflow.
  const double anteilA = va / varianz;
  const double anteilB = vb / varianz;
  v.freiheitsgrade = 1 / (anteilA * anteilA / (na - 1) + anteilB * anteilB / (nb - 1));
  const double fehler = std::sqrt(varianz);
  const double breite = tQuantil(v.freiheitsgrade) * fehler;
  v.unten = v.differenz - breite;
  v.oben = v.differenz + breite;
  const boost::math::students_t verteilung(v.freiheitsgrade);
  v.p = 2 * boost::math::cdf(boost::math::complement(verteilung, std::fabs(v.differenz) / fehler));
  v.unterschied = v.unten > 0 || v.oben < 0;
  v.bestimmt = true;
  return v;
}

}  // namespace messreihe
