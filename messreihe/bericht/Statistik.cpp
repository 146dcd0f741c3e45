#include "bericht/Statistik.h"

#include <algorithm>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstring>
#include <limits>

#include "basis/Fliessband.h"
#include "bericht/Momente.h"

namespace messreihe {

namespace {

// A double as an unsigned integer of the same order: negative numbers have their bits turned
// over, positive ones the sign bit set. -0 comes right before +0.
std::uint64_t schluessel(double wert) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &wert, sizeof bits);
  constexpr std::uint64_t kVorzeichen = std::uint64_t{1} << 63U;
  return (bits & kVorzeichen) != 0 ? ~bits : bits | kVorzeichen;
}

constexpr unsigned kKlassenBits = 16;

// A share of the values, and what one pass over it found.
struct Anteil {
  std::size_t von = 0;
  std::size_t bis = 0;
  std::uint64_t kleinster = 0;
  std::uint64_t groesster = 0;
  std::vector<std::uint32_t> anzahlen;     // a count for each class
  std::vector<std::vector<double>> werte;  // the values of each class that is looked into
};

// One pass over the values in a few large shares, worked on up to helfer helper threads; each
// share goes to dazu in order. Large shares, since each counts into classes of its own.
template <typename Arbeit, typename Dazu>
void durchlaufe(Helferschar& schar, std::size_t anzahl, std::size_t helfer, Arbeit arbeit,
                Dazu dazu) {
  constexpr std::size_t kMindestens = std::size_t{1} << 16U;
  const std::size_t teile = std::max<std::size_t>(
      1, std::min(4 * (helfer + 1), (anzahl + kMindestens - 1) / kMindestens));
  const std::size_t jeTeil = std::max<std::size_t>(1, (anzahl + teile - 1) / teile);
  Fliessband<Anteil> band(2 * helfer + 1, arbeit, helfer, schar);
  inTeilen(
      band, anzahl, jeTeil,
      [](Anteil& teil, Abschnitt abschnitt) {
        teil.von = abschnitt.von;
        teil.bis = abschnitt.bis;
      },
      dazu);
}

// The classes: integer forms from kleinster on, in steps of 2^verschiebung.
struct Klassen {
  std::uint64_t kleinster = 0;
  unsigned verschiebung = 0;
  std::size_t anzahl = 0;

  [[nodiscard]] std::size_t von(double wert) const {
    return static_cast<std::size_t>((schluessel(wert) - kleinster) >> verschiebung);
  }
};

}  // namespace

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

std::vector<double> quantile(Helferschar& schar, const std::vector<double>& werte,
                             const std::vector<double>& p, std::size_t helfer) {
  const std::size_t n = werte.size();
  std::uint64_t kleinster = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t groesster = 0;
  durchlaufe(
      schar, n, helfer,
      [&werte](Anteil& teil) {
        teil.kleinster = std::numeric_limits<std::uint64_t>::max();
        teil.groesster = 0;
        for (std::size_t i = teil.von; i < teil.bis; ++i) {
          const std::uint64_t s = schluessel(werte[i]);
          teil.kleinster = std::min(teil.kleinster, s);
          teil.groesster = std::max(teil.groesster, s);
        }
      },
      [&](const Anteil& teil) {
        kleinster = std::min(kleinster, teil.kleinster);
        groesster = std::max(groesster, teil.groesster);
      });

  // The span of the integer forms split into at most 2^16 classes.
  Klassen klassen;
  klassen.kleinster = kleinster;
  const std::uint64_t spanne = groesster - kleinster;
  while ((spanne >> klassen.verschiebung) >= (std::uint64_t{1} << kKlassenBits)) {
    ++klassen.verschiebung;
  }
  klassen.anzahl = static_cast<std::size_t>(spanne >> klassen.verschiebung) + 1;
  std::vector<std::int64_t> anzahlen(klassen.anzahl, 0);
  durchlaufe(
      schar, n, helfer,
      [&werte, &klassen](Anteil& teil) {
        teil.anzahlen.assign(klassen.anzahl, 0);
        for (std::size_t i = teil.von; i < teil.bis; ++i) {
          ++teil.anzahlen[klassen.von(werte[i])];
        }
      },
      [&anzahlen](const Anteil& teil) {
        for (std::size_t k = 0; k < anzahlen.size(); ++k) {
          anzahlen[k] += teil.anzahlen[k];
        }
      });

  // The ranks wanted, from 0: floor(h) and the one above it.
  struct Rang {
    std::size_t rang = 0;
    std::size_t klasse = 0;
    std::size_t imKlasse = 0;
    double wert = 0;
  };
  std::vector<Rang> raenge;
  for (const double anteil : p) {
    const double h = static_cast<double>(n - 1) * anteil;
    const auto unten = static_cast<std::size_t>(std::floor(h));
    raenge.push_back({unten});
    raenge.push_back({std::min(unten + 1, n - 1)});
  }
  constexpr int kKeine = -1;
  std::vector<int> gesucht(klassen.anzahl, kKeine);  // the gathered classes' places
  std::size_t gesammelt = 0;
  for (Rang& rang : raenge) {
    std::size_t davor = 0;
    while (davor + static_cast<std::size_t>(anzahlen[rang.klasse]) <= rang.rang) {
      davor += static_cast<std::size_t>(anzahlen[rang.klasse]);
      ++rang.klasse;
    }
    rang.imKlasse = rang.rang - davor;
    if (gesucht[rang.klasse] == kKeine) {
      gesucht[rang.klasse] = static_cast<int>(gesammelt++);
    }
  }

  std::vector<std::vector<double>> inKlasse(gesammelt);
  durchlaufe(
      schar, n, helfer,
      [&](Anteil& teil) {
        teil.werte.assign(gesammelt, {});
        for (std::size_t i = teil.von; i < teil.bis; ++i) {
          const int platz = gesucht[klassen.von(werte[i])];
          if (platz != kKeine) {
            teil.werte[static_cast<std::size_t>(platz)].push_back(werte[i]);
          }
        }
      },
      [&inKlasse](const Anteil& teil) {
        for (std::size_t k = 0; k < inKlasse.size(); ++k) {
          inKlasse[k].insert(inKlasse[k].end(), teil.werte[k].begin(), teil.werte[k].end());
        }
      });
  for (Rang& rang : raenge) {
    std::vector<double>& klasse = inKlasse[static_cast<std::size_t>(gesucht[rang.klasse])];
    const auto stelle = klasse.begin() + static_cast<std::ptrdiff_t>(rang.imKlasse);
    std::nth_element(klasse.begin(), stelle, klasse.end(),
                     [](double a, double b) { return schluessel(a) < schluessel(b); });
    rang.wert = *stelle;
  }

  // As R writes it: (1 - h) x[lo] + h x[hi], where h > 0 and the two differ.
  std::vector<double> ergebnis;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double h = static_cast<double>(n - 1) * p[i];
    const double bruch = h - std::floor(h);
    const double unten = raenge[2 * i].wert;
    const double oben = raenge[2 * i + 1].wert;
    ergebnis.push_back(bruch > 0 && oben != unten ? (1 - bruch) * unten + bruch * oben : unten);
  }
  return ergebnis;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a mean and a count of threads
Kennzahlen kennzahlen(Helferschar& schar, const std::vector<double>& werte, double mittelwert,
                      std::size_t helfer, const std::vector<double>& p) {
  Kennzahlen k;
  k.anzahl = static_cast<std::int64_t>(werte.size());
  k.mittelwert = mittelwert;
  // The serial sum overlaps the selection, on a helper of its own where one can be had.
  const auto summen = [&] { k.quadratsumme = abweichungsQuadrate(werte, mittelwert); };
  std::vector<double> wahrscheinlichkeiten = {0, 0.25, 0.5, 0.75, 1};
  wahrscheinlichkeiten.insert(wahrscheinlichkeiten.end(), p.begin(), p.end());
  std::vector<double> q;
  {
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
