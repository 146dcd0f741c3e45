/*
 * Counts a series into classes with round bounds and draws the counts as a text chart. Both
 * constructors end in zaehle, which settles the raster and its bounds before it counts; the one
 * given no Bereich first makes an extra pass over the values to find it. In either pass a helper
 * writes only to its own Teil, and the results are merged into the totals share by share. While
 * counting, helpers call klasseVon on the shared members, so these must be complete before that
 * pass starts.
 */
#include "bericht/Histogramm.h"

#include <algorithm>

#include "basis/Fliessband.h"

namespace messreihe {

namespace {

// For 100 values the loop stops at 7, since 64 < 100 <= 128, which gives 8 classes; a single value
// gives 1.
int sturges(std::size_t anzahl) {
  int stellen = 0;  // ceil(log2 anzahl), exactly
  while ((std::size_t{1} << static_cast<unsigned>(stellen)) < anzahl) {
    ++stellen;
  }
  return stellen + 1;
}

// A share of the values, with what was found in it.
struct Teil {
  std::size_t von = 0;
  // Exclusive: the share's last value is at bis - 1.
  std::size_t bis = 0;
  double kleinster = 0;
  double groesster = 0;
  std::vector<std::int64_t> anzahlen;
};

// Works the values in shares on up to helfer helpers, and hands each share, worked, to dazu in
// order.
template <typename Arbeit, typename Dazu>
void werteInTeilen(const std::vector<double>& werte, Helferschar& schar, std::size_t helfer,
                   Arbeit arbeit, Dazu dazu) {
  constexpr std::size_t kJeTeil = std::size_t{1} << 16U;
  Fliessband<Teil> band(2 * helfer + 1, arbeit, helfer, schar);
  messreihe::inTeilen(
      band, werte.size(), kJeTeil,
      [](Teil& teil, Abschnitt abschnitt) {
        teil.von = abschnitt.von;
        teil.bis = abschnitt.bis;
      },
      dazu);
}

std::string zahl(std::int64_t wert) { return std::to_string(wert); }

}  // namespace

Histogramm::Histogramm(Helferschar& schar, std::size_t helfer, const std::vector<double>& werte,
                       int klassen) {
  // An empty series leaves anzahlen empty, so klassen() is 0.
  if (werte.empty()) {
    return;
  }
  // Starts from a real value, so no sentinel can end up as a bound.
  Bereich bereich{werte.front(), werte.front()};
  werteInTeilen(
      werte, schar, helfer,
      [&](Teil& teil) {
        const auto [klein, gross] =
            std::minmax_element(werte.begin() + static_cast<std::ptrdiff_t>(teil.von),
                                werte.begin() + static_cast<std::ptrdiff_t>(teil.bis));
        teil.kleinster = *klein;
        teil.groesster = *gross;
      },
      [&](const Teil& teil) {
        bereich.kleinster = std::min(bereich.kleinster, teil.kleinster);
        bereich.groesster = std::max(bereich.groesster, teil.groesster);
      });
  zaehle(schar, helfer, werte, klassen, bereich);
}

Histogramm::Histogramm(Helferschar& schar, std::size_t helfer, const std::vector<double>& werte,
                       int klassen, Bereich bereich) {
  if (!werte.empty()) {
    zaehle(schar, helfer, werte, klassen, bereich);
  }
}

void Histogramm::zaehle(Helferschar& schar, std::size_t helfer, const std::vector<double>& werte,
                        int klassen, Bereich bereich) {
  raster = rundesRaster(bereich.kleinster, bereich.groesster,
                        klassen > 0 ? klassen : sturges(werte.size()));
  // One bound more than classes, hence <=. Kept as doubles because Raster::grenze builds and
  // parses a string on each call, too dear for every value.
  for (int k = 0; k <= raster.klassen(); ++k) {
    grenzen.push_back(raster.grenze(k));
  }
  jeSchritt = 1 / raster.schritt();
  // klassen() is the size of anzahlen, so klasseVon gives usable classes only from here on.
  anzahlen.assign(static_cast<std::size_t>(raster.klassen()), 0);
  werteInTeilen(
      werte, schar, helfer,
      [&](Teil& teil) {
        teil.anzahlen.assign(anzahlen.size(), 0);
        for (std::size_t i = teil.von; i < teil.bis; ++i) {
          ++teil.anzahlen[static_cast<std::size_t>(klasseVon(werte[i]))];
        }
      },
      [&](const Teil& teil) {
        for (std::size_t k = 0; k < anzahlen.size(); ++k) {
          anzahlen[k] += teil.anzahlen[k];
        }
      });
}

int Histogramm::klasseVon(double wert) const {
  const int letzte = klassen() - 1;
  // A first guess from the step, then the bounds themselves decide.
  const double lage = wert * jeSchritt - static_cast<double>(raster.von);
  // With step 2 and raster.von 3 the bounds start at 6, and the value 9 gives 9 * 0.5 - 3 = 1.5,
  // so class 1, [8, 10). Clamping before the cast keeps it within int; values outside the bounds
  // go to the first or last class.
  int klasse = lage >= letzte ? letzte : (lage > 0 ? static_cast<int>(lage) : 0);
  while (klasse < letzte && grenze(klasse + 1) <= wert) {
    ++klasse;
  }
  while (klasse > 0 && grenze(klasse) > wert) {
    --klasse;
  }
  return klasse;
}

std::string Histogramm::zeichne(const Darstellung& darstellung) const {
  const std::size_t breite = darstellung.breite;
  // This only moves the point where a bound changes to exponent form; no digits are cut.
  const int stellen = std::max(darstellung.stellen, raster.stellen());
  const int n = klassen();
  std::vector<std::string> bereiche;
  std::int64_t werte = 0;
  std::int64_t meiste = 0;
  std::size_t grenzenBreite = 0;
  std::size_t anzahlBreite = 0;
  for (int k = 0; k < n; ++k) {
    bereiche.push_back('[' + grenzText(k, stellen) + ", " + grenzText(k + 1, stellen) +
                       (k + 1 < n ? ')' : ']'));
    grenzenBreite = std::max(grenzenBreite, bereiche.back().size());
    anzahlBreite = std::max(anzahlBreite, zahl(anzahl(k)).size());
    werte += anzahl(k);
    meiste = std::max(meiste, anzahl(k));
  }
  const std::size_t vorne = grenzenBreite + 1 + anzahlBreite + 1;
  // Where breite is too small for the columns in front, bars still get one column and lines run
  // past breite.
  const auto platz = static_cast<std::int64_t>(breite > vorne ? breite - vorne : 1);

  std::string text = "Histogramm: " + zahl(werte) + (werte == 1 ? " Wert" : " Werte") + " in " +
                     std::to_string(n) + (n == 1 ? " Klasse" : " Klassen") + '\n';
  for (int k = 0; k < n; ++k) {
    const std::string& bereich = bereiche[static_cast<std::size_t>(k)];
    const std::string anzahlText = zahl(anzahl(k));
    text += bereich;
    text.append(grenzenBreite - bereich.size() + 1 + anzahlBreite - anzahlText.size(), ' ');
    text += anzahlText;
    // A count above 0 means meiste is too, so the division is defined. With platz 60 and meiste
    // 40, a count of 1 gives (120 + 40) / 80 = 2 columns, and 40 gives 60.
    if (anzahl(k) > 0) {
      // Rounded to the nearest column, halves up, and never below one.
      const std::int64_t balken =
          std::max<std::int64_t>(1, (2 * anzahl(k) * platz + meiste) / (2 * meiste));
      text += ' ';
      text.append(static_cast<std::size_t>(balken), '#');
    }
    text += '\n';
  }
  return text;
}

}  // namespace messreihe
