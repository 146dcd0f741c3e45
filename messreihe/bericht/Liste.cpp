#include "bericht/Liste.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace messreihe {

namespace {

// A line's number as text, counted on from line to line: writing each one anew took a good
// share of a line.
class Nummer {
 public:
  explicit Nummer(std::int64_t zahl)
      : laenge(static_cast<std::size_t>(std::to_chars(text, text + kPlatz, zahl).ptr - text)) {}

  // The text, and kPlatz bytes from ziel on written; returns its end.
  char* schreibe(char* ziel) const {
    std::memcpy(ziel, text, kPlatz);
    return ziel + laenge;
  }

  void zaehleWeiter() {
    std::size_t stelle = laenge;
    while (stelle > 0 && text[stelle - 1] == '9') {
      text[--stelle] = '0';
    }
    if (stelle == 0) {  // 99 is 100
      text[0] = '1';
      text[laenge++] = '0';
    } else {
      ++text[stelle - 1];
    }
  }

 private:
  static constexpr std::size_t kPlatz = 16;  // more than an int has digits
  char text[kPlatz] = {};
  std::size_t laenge;
};

char* formatiere(char* ziel, const Listenteil::Abschnitt& abschnitt, int stellen) {
  const double* const werte = abschnitt.werte;
  Nummer nummer(abschnitt.von);
  for (std::int64_t i = abschnitt.von; i < abschnitt.bis; ++i) {
    std::memcpy(ziel, Listenteil::kAnfang.data(), Listenteil::kAnfang.size());
    ziel = nummer.schreibe(ziel + Listenteil::kAnfang.size());
    nummer.zaehleWeiter();
    *ziel++ = ':';
    *ziel++ = ' ';
    ziel = schreibeZahl(ziel, werte[i], stellen);
    *ziel++ = '\n';
  }
  return ziel;
}

}  // namespace

void formatiere(Listenteil& teil, int stellen) {
  char* ziel = teil.text.get();
  if (teil.abschnitte.empty()) {
    ziel = formatiere(ziel, {0, teil.werte, teil.von, teil.bis, 0}, stellen);
  }
  for (Listenteil::Abschnitt& abschnitt : teil.abschnitte) {
    ziel = formatiere(ziel, abschnitt, stellen);
    abschnitt.ende = static_cast<std::size_t>(ziel - teil.text.get());
  }
  teil.laenge = static_cast<std::size_t>(ziel - teil.text.get());
}

Liste::Liste(std::deque<Reihe>& reihen, std::size_t helfer, int stellen, Helferschar& schar)
    : band(
          2 * helfer + 1, [stellen](Listenteil& teil) { formatiere(teil, stellen); }, helfer,
          schar) {
  for (Reihe& reihe : reihen) {
    anzahlen.push_back(reihe.getSize());
    werte.push_back(reihe.alleWerte().data());  // no copy: ten million values are 80 MB
  }
  std::vector<Listenteil::Abschnitt> abschnitte = Listenteil::mitPlatz();
  for (Stelle stelle; stelle.reihe < anzahlen.size(); ++teile) {  // cut as they will be
    stelle = fuelle(abschnitte, stelle);
  }
  band.holeAlleHelfer();
}

Liste::Stelle Liste::fuelle(std::vector<Listenteil::Abschnitt>& abschnitte, Stelle ab) const {
  abschnitte.clear();
  std::int64_t zeilen = 0;
  // A series without values has a part of none, so that what comes before and after it does.
  while (ab.reihe < anzahlen.size() && zeilen < Listenteil::kZeilen &&
         abschnitte.size() < Listenteil::kAbschnitte) {
    const std::int64_t bis = std::min(anzahlen[ab.reihe], ab.von + Listenteil::kZeilen - zeilen);
    abschnitte.push_back({ab.reihe, werte[ab.reihe], ab.von, bis, 0});
    zeilen += bis - ab.von;
    ab.von = bis;
    if (bis == anzahlen[ab.reihe]) {
      ++ab.reihe;
      ab.von = 0;
    }
  }
  return ab;
}

void Liste::schreibe(Ausgabe& aus, const Rahmen& rahmen) {
  Stelle stelle;
  band.fuerJedes(
      teile, [&](Listenteil& teil, std::size_t /*i*/) { stelle = fuelle(teil.abschnitte, stelle); },
      [&](const Listenteil& teil) {
        std::size_t anfang = 0;
        for (const Listenteil::Abschnitt& abschnitt : teil.abschnitte) {
          if (abschnitt.von == 0) {
            rahmen.vorher(abschnitt.reihe);
          }
          aus.schreibeDirekt({teil.text.get() + anfang, abschnitt.ende - anfang});
          anfang = abschnitt.ende;
          if (abschnitt.bis == anzahlen[abschnitt.reihe]) {
            rahmen.nachher(abschnitt.reihe);
          }
        }
      });
}

}  // namespace messreihe
