#include "bericht/Liste.h"

#include <algorithm>

namespace messreihe {

void formatiere(Listenteil& teil, int stellen) {
  char* ziel = teil.text.get();
  for (std::int64_t i = teil.von; i < teil.bis; ++i) {
    ziel = std::copy(Listenteil::kAnfang.begin(), Listenteil::kAnfang.end(), ziel);
    ziel = schreibeZahl(ziel, static_cast<int>(i));
    *ziel++ = ':';
    *ziel++ = ' ';
    ziel = schreibeZahl(ziel, teil.werte[i], stellen);
    *ziel++ = '\n';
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
  band.holeAlleHelfer();
}

void Liste::schreibe(Ausgabe& aus, std::size_t reihe) {
  inTeilen(
      band, static_cast<std::size_t>(anzahlen[reihe]),
      static_cast<std::size_t>(Listenteil::kZeilen),
      [this, reihe](Listenteil& teil, Abschnitt abschnitt) {
        teil.werte = werte[reihe];
        teil.von = static_cast<std::int64_t>(abschnitt.von);
        teil.bis = static_cast<std::int64_t>(abschnitt.bis);
      },
      [&aus](const Listenteil& teil) {
        aus.schreibeDirekt({teil.text.get(), teil.laenge});
      });
}

}  // namespace messreihe
