#include "bericht/Zaehlung.h"

namespace messreihe {

namespace {

// The values of a single range counted, the common pass: with the range and the counts in
// locals, the loop keeps everything in registers.
void zaehle(const double* werte, std::size_t anzahl, const Fenster& f, std::uint32_t* anzahlen,
            std::size_t daneben) {
  const std::uint64_t von = f.von;
  const std::uint64_t spanne = f.bis - f.von;
  const unsigned verschiebung = f.verschiebung;
  for (std::size_t i = 0; i < anzahl; ++i) {
    const std::uint64_t abstand = schluessel(werte[i]) - von;  // past the range: wraps to large
    // Without a branch, which values on both sides of the range would mispredict.
    const std::size_t klasse =
        abstand <= spanne ? static_cast<std::size_t>(abstand >> verschiebung) : daneben;
    ++anzahlen[klasse];
  }
}

// Where a pass finds the range of a form: the span of the ranges cut into at most 2^16 cells,
// each listing the ranges that reach into it, so that a form outside every range (most of them,
// after the first pass) costs a look into one cell.
struct Raster {
  std::uint64_t unten = 0;
  std::uint64_t spanne = 0;
  unsigned verschiebung = 0;
  std::vector<std::uint32_t> anfang;   // each cell's first entry, and one past the last cell's
  std::vector<std::uint32_t> eintrag;  // the ranges of the cells, in order
};

Raster rastere(const std::vector<Fenster>& fenster) {
  Raster raster;
  raster.unten = fenster.front().von;
  raster.spanne = fenster.back().bis - raster.unten;
  while ((raster.spanne >> raster.verschiebung) >= (std::uint64_t{1} << kKlassenBits)) {
    ++raster.verschiebung;
  }
  const auto zelle = [&raster](std::uint64_t form) {
    return static_cast<std::size_t>((form - raster.unten) >> raster.verschiebung);
  };
  // One cell more, empty, for the forms outside the span.
  raster.anfang.assign(zelle(fenster.back().bis) + 3, 0);
  for (const Fenster& f : fenster) {
    for (std::size_t c = zelle(f.von); c <= zelle(f.bis); ++c) {
      ++raster.anfang[c + 1];
    }
  }
  for (std::size_t c = 1; c < raster.anfang.size(); ++c) {
    raster.anfang[c] += raster.anfang[c - 1];
  }
  raster.eintrag.resize(raster.anfang.back());
  std::vector<std::uint32_t> frei(raster.anfang.begin(), raster.anfang.end() - 1);
  for (std::size_t i = 0; i < fenster.size(); ++i) {
    for (std::size_t c = zelle(fenster[i].von); c <= zelle(fenster[i].bis); ++c) {
      raster.eintrag[frei[c]++] = static_cast<std::uint32_t>(i);
    }
  }
  return raster;
}

// The values of several ranges counted or gathered.
void sortiere(const double* werte, std::size_t anzahl, const std::vector<Fenster>& fenster,
              const Raster& raster, Anteil& teil) {
  std::uint32_t* const anzahlen = teil.anzahlen.data();
  const std::uint32_t* const anfang = raster.anfang.data();
  const std::uint32_t* const eintrag = raster.eintrag.data();
  // In locals: the stores below could alias the raster's fields, which would be read anew.
  const std::uint64_t unten = raster.unten;
  const std::uint64_t spanne = raster.spanne;
  const unsigned verschiebung = raster.verschiebung;
  const std::size_t ausserhalb = raster.anfang.size() - 2;  // the empty cell
  for (std::size_t i = 0; i < anzahl; ++i) {
    const std::uint64_t form = schluessel(werte[i]);
    const std::uint64_t abstand = form - unten;
    const std::size_t c =
        abstand <= spanne ? static_cast<std::size_t>(abstand >> verschiebung) : ausserhalb;
    if (anfang[c] == anfang[c + 1]) {
      continue;
    }
    // The ranges of a cell are in order: a search among many, a look at each of a few.
    const std::uint32_t* erster = eintrag + anfang[c];
    const std::uint32_t* const letzter = eintrag + anfang[c + 1];
    constexpr std::ptrdiff_t kWenige = 8;
    if (letzter - erster > kWenige) {
      const std::uint32_t* const danach = std::upper_bound(
          erster, letzter, form,
          [&fenster](std::uint64_t x, std::uint32_t k) { return x < fenster[k].von; });
      erster = danach == erster ? erster : danach - 1;  // below the first: none holds it
    }
    for (; erster < letzter && fenster[*erster].von <= form; ++erster) {
      const Fenster& f = fenster[*erster];
      if (form > f.bis) {
        continue;
      }
      if (f.sammeln) {
        teil.formen[f.platz].push_back(form);
      } else {
        ++anzahlen[f.platz + static_cast<std::size_t>((form - f.von) >> f.verschiebung)];
      }
      break;
    }
  }
}

}  // namespace

void sieh(Durchlaeufe& durchlaufe, const std::vector<double>& werte,
          const std::vector<Fenster>& fenster, std::vector<std::uint64_t>& anzahlen,
          std::vector<std::vector<std::uint64_t>>& gesammelt) {
  const Raster raster = rastere(fenster);
  const Arbeit arbeit = [&](Anteil& teil) {
    teil.anzahlen.assign(anzahlen.size() + 1, 0);  // and one for the values outside
    teil.formen.resize(gesammelt.size());
    for (std::vector<std::uint64_t>& liste : teil.formen) {
      liste.clear();
    }
    if (fenster.size() == 1 && !fenster.front().sammeln) {
      zaehle(werte.data() + teil.von, teil.bis - teil.von, fenster.front(), teil.anzahlen.data(),
             anzahlen.size());
    } else {
      sortiere(werte.data() + teil.von, teil.bis - teil.von, fenster, raster, teil);
    }
  };
  durchlaufe(arbeit, [&](const Anteil& teil) {
    for (std::size_t k = 0; k < anzahlen.size(); ++k) {
      anzahlen[k] += teil.anzahlen[k];
    }
    for (std::size_t k = 0; k < gesammelt.size(); ++k) {
      gesammelt[k].insert(gesammelt[k].end(), teil.formen[k].begin(), teil.formen[k].end());
    }
  });
}

}  // namespace messreihe
