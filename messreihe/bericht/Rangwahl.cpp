// The quantiles of a series by selection in passes over its values: no value is moved and no
// comparison of values decides how much work is done, so neither equal values, nor clusters, nor
// an order built against a selection make it slow.

#include "bericht/Rangwahl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "bericht/Zaehlung.h"

namespace messreihe {

namespace {

// Lays the ranges out for a pass: where each one's counts begin, or which list gathers it, and
// for one counted, how wide its classes are. The more ranges are counted, the fewer classes
// each, so that all together stay at 2^16.
std::size_t legeAus(std::vector<Fenster>& fenster, std::size_t& listen) {
  std::size_t gezaehlt = 0;
  for (const Fenster& f : fenster) {
    gezaehlt += f.sammeln ? 0 : 1;
  }
  unsigned bits = kKlassenBits;
  while (bits > 1 && (std::size_t{1} << (kKlassenBits - bits)) < gezaehlt) {
    --bits;
  }
  std::size_t klassen = 0;
  listen = 0;
  for (Fenster& f : fenster) {
    if (f.sammeln) {
      f.platz = listen++;
      continue;
    }
    const std::uint64_t spanne = f.bis - f.von;
    f.verschiebung = 0;
    while ((spanne >> f.verschiebung) >= (std::uint64_t{1} << bits)) {
      ++f.verschiebung;
    }
    f.klassen = static_cast<std::size_t>(spanne >> f.verschiebung) + 1;
    f.platz = klassen;
    klassen += f.klassen;
  }
  return klassen;
}

// The ranks, ordered and each once, and the integer forms found for them.
struct Raenge {
  std::vector<std::size_t> rang;
  std::vector<std::uint64_t> form;
};

// After a pass, the wanted ranks of a counted range: each is found where its class holds a
// single form; the others' classes are looked into by the next pass.
void teileAuf(const Fenster& f, const std::vector<std::uint64_t>& anzahlen, Raenge& raenge,
              std::size_t sammelnBis, std::vector<Fenster>& naechste) {
  std::size_t klasse = 0;
  std::size_t unter = f.davor;  // the values below the class
  std::size_t r = f.ersterRang;
  while (r < f.rangEnde) {
    while (klasse + 1 < f.klassen && unter + anzahlen[f.platz + klasse] <= raenge.rang[r]) {
      unter += anzahlen[f.platz + klasse];
      ++klasse;
    }
    const std::size_t anzahl = anzahlen[f.platz + klasse];
    std::size_t ende = r;
    while (ende < f.rangEnde && raenge.rang[ende] < unter + anzahl) {
      ++ende;
    }
    const std::uint64_t von = f.von + (static_cast<std::uint64_t>(klasse) << f.verschiebung);
    if (f.verschiebung == 0) {
      std::fill(raenge.form.begin() + static_cast<std::ptrdiff_t>(r),
                raenge.form.begin() + static_cast<std::ptrdiff_t>(ende), von);
    } else {
      const std::uint64_t breite = (std::uint64_t{1} << f.verschiebung) - 1;
      Fenster neu;
      neu.von = von;
      neu.bis = f.bis - von < breite ? f.bis : von + breite;
      neu.davor = unter;
      neu.ersterRang = r;
      neu.rangEnde = ende;
      neu.sammeln = anzahl <= sammelnBis;
      naechste.push_back(neu);
    }
    r = ende;
  }
}

// A range gathered, sorted: the forms at its wanted ranks. Its list is let go at once, since the
// pass's other lists still hold their memory.
void sortiere(const Fenster& f, std::vector<std::uint64_t>& liste, Raenge& raenge) {
  const auto [kleinste, groesste] = std::minmax_element(liste.begin(), liste.end());
  if (*kleinste != *groesste) {  // many equal values are common, and need no sorting
    std::sort(liste.begin(), liste.end());
  }
  for (std::size_t r = f.ersterRang; r < f.rangEnde; ++r) {
    raenge.form[r] = liste[raenge.rang[r] - f.davor];
  }
  liste = {};
}

// The integer forms of the ranks, pass after pass; the first range holds every value.
void waehle(Durchlaeufe& durchlaufe, const std::vector<double>& werte, std::vector<Fenster> fenster,
            Raenge& raenge, std::size_t sammelnBis) {
  while (!fenster.empty()) {
    std::size_t listen = 0;
    std::vector<std::uint64_t> anzahlen(legeAus(fenster, listen), 0);
    std::vector<std::vector<std::uint64_t>> gesammelt(listen);
    sieh(durchlaufe, werte, fenster, anzahlen, gesammelt);
    std::vector<Fenster> naechste;
    for (const Fenster& f : fenster) {
      if (f.sammeln) {
        sortiere(f, gesammelt[f.platz], raenge);
      } else {
        teileAuf(f, anzahlen, raenge, sammelnBis, naechste);
      }
    }
    fenster = std::move(naechste);
  }
}

// The first pass: the least and the greatest integer form, the range that holds every value.
Fenster spanneAller(Durchlaeufe& durchlaufe, const std::vector<double>& werte) {
  Fenster alle;
  alle.von = std::numeric_limits<std::uint64_t>::max();
  const Arbeit spanne = [&werte](Anteil& teil) {
    teil.kleinster = std::numeric_limits<std::uint64_t>::max();
    teil.groesster = 0;
    for (std::size_t i = teil.von; i < teil.bis; ++i) {
      const std::uint64_t form = schluessel(werte[i]);
      teil.kleinster = std::min(teil.kleinster, form);
      teil.groesster = std::max(teil.groesster, form);
    }
  };
  durchlaufe(spanne, [&alle](const Anteil& teil) {
    alle.von = std::min(alle.von, teil.kleinster);
    alle.bis = std::max(alle.bis, teil.groesster);
  });
  return alle;
}

// The ranks, from 0, that the quantiles at p of n values take: floor(h) and the one above it,
// ordered and each once.
std::vector<std::size_t> raengeFuer(const std::vector<double>& p, std::size_t n) {
  std::vector<std::size_t> raenge;
  for (const double anteil : p) {
    const auto unten = static_cast<std::size_t>(std::floor(static_cast<double>(n - 1) * anteil));
    raenge.push_back(unten);
    raenge.push_back(std::min(unten + 1, n - 1));
  }
  std::sort(raenge.begin(), raenge.end());
  raenge.erase(std::unique(raenge.begin(), raenge.end()), raenge.end());
  return raenge;
}

// The quantiles at p from the values werteDer at the ranks raenge, as R writes them:
// (1 - h) x[lo] + h x[hi], where h > 0 and the two differ.
std::vector<double> zwischenRaengen(const std::vector<double>& p, std::size_t n,
                                    const std::vector<std::size_t>& raenge,
                                    const std::vector<double>& werteDer) {
  const auto wertVon = [&](std::size_t rang) {
    const auto stelle = std::lower_bound(raenge.begin(), raenge.end(), rang);
    return werteDer[static_cast<std::size_t>(stelle - raenge.begin())];
  };
  std::vector<double> ergebnis;
  for (const double anteil : p) {
    const double h = static_cast<double>(n - 1) * anteil;
    const auto rang = static_cast<std::size_t>(std::floor(h));
    const double bruch = h - std::floor(h);
    const double unten = wertVon(rang);
    const double oben = wertVon(std::min(rang + 1, n - 1));
    ergebnis.push_back(bruch > 0 && oben != unten ? (1 - bruch) * unten + bruch * oben : unten);
  }
  return ergebnis;
}

}  // namespace

// A count of threads and a bound side by side; the header names them.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
std::vector<double> rangwerte(Helferschar& schar, const std::vector<double>& werte,
                              const std::vector<std::size_t>& raenge, std::size_t helfer,
                              std::size_t sammelnBis) {
  // NOLINTEND(bugprone-easily-swappable-parameters)
  Raenge gesucht{raenge, std::vector<std::uint64_t>(raenge.size(), 0)};
  std::vector<double> ergebnis;
  if (raenge.empty()) {
    return ergebnis;
  }
  const std::size_t n = werte.size();
  Durchlaeufe durchlaufe(schar, n, helfer);
  Fenster alle = spanneAller(durchlaufe, werte);
  // The least and the greatest value are known by now.
  alle.ersterRang = raenge.front() == 0 ? 1 : 0;
  alle.rangEnde = raenge.size() - (raenge.back() == n - 1 ? 1 : 0);
  if (alle.ersterRang > 0) {
    gesucht.form.front() = alle.von;
  }
  if (raenge.back() == n - 1) {
    gesucht.form.back() = alle.bis;
  }
  alle.sammeln = n <= sammelnBis;
  if (alle.von == alle.bis) {  // all values alike: nothing to count
    std::fill(gesucht.form.begin(), gesucht.form.end(), alle.von);
  } else if (alle.ersterRang < alle.rangEnde) {
    waehle(durchlaufe, werte, {alle}, gesucht, sammelnBis);
  }
  for (const std::uint64_t form : gesucht.form) {
    ergebnis.push_back(ausSchluessel(form));
  }
  return ergebnis;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the values and the probabilities
std::vector<double> quantile(Helferschar& schar, const std::vector<double>& werte,
                             const std::vector<double>& p, std::size_t helfer) {
  const std::vector<std::size_t> raenge = raengeFuer(p, werte.size());
  return zwischenRaengen(p, werte.size(), raenge, rangwerte(schar, werte, raenge, helfer));
}

}  // namespace messreihe
