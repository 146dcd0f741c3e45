#include "lesen/Stuecke.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace messreihe {

Leserwahl::Leserwahl(const Lesart& lesart, const Spaltenwahl& wahl, const Felder& felder) {
  if (lesart.spalten.empty()) {
    werteleser.emplace(lesart.dezimalkomma, &lesart.fehlwerte, lesart.tausenderzeichen());
  } else {
    satzleser.emplace(Satzart{felder, lesart.dezimalzeichen(), lesart.luecken, &lesart.fehlwerte,
                              lesart.tausenderzeichen()},
                      wahl);
  }
}

bool Leserwahl::lies(std::string_view block, Werteschub& werte) {
  return werteleser ? werteleser->lies(block, werte.front()) : satzleser->lies(block, werte);
}

bool Leserwahl::ende(Werteschub& werte) {
  return werteleser ? werteleser->ende(werte.front()) : satzleser->ende(werte);
}

const Ablehnung& Leserwahl::ablehnung() const {
  return werteleser ? werteleser->ablehnung() : satzleser->ablehnung();
}

std::size_t Leserwahl::zeile() const {
  return werteleser ? werteleser->zeile() : satzleser->zeile();
}

void liesStueck(Stueck& stueck, const Lesart& lesart, const Spaltenwahl& wahl) {
  stueck.werte.resize(std::max<std::size_t>(lesart.spalten.size(), 1));
  for (std::vector<double>& spalte : stueck.werte) {
    spalte.clear();
  }
  Leserwahl leser(lesart, wahl, stueck.felder);
  const std::string_view text(stueck.text.data(), stueck.laenge);
  stueck.angenommen = leser.lies(text, stueck.werte) && leser.ende(stueck.werte);
  stueck.grund = leser.ablehnung();
  stueck.zeilenenden = leser.zeile() - 1;
}

Stueckschneider::Stueckschneider(const Datei& eingabe, std::size_t block)
    : datei(eingabe),
      groesse(std::max<std::size_t>(block, 1)),
      rest(std::max<std::size_t>(groesse, 3)) {}  // room for a byte order mark, too

bool Stueckschneider::ueberspringeBom() {
  while (restLaenge < 3) {
    const ssize_t n = datei.lies(rest.data() + restLaenge, 3 - restLaenge);
    if (n < 0) {
      return false;
    }
    if (n == 0) {
      break;
    }
    restLaenge += static_cast<std::size_t>(n);
  }
  if (restLaenge == 3 && std::memcmp(rest.data(), "\xef\xbb\xbf", 3) == 0) {
    restLaenge = 0;
  }
  return true;
}

Stueckschneider::Gefuellt Stueckschneider::fuelle(Stueck& stueck) {
  stueck.text.mindestens(2 * groesse + 3);
  std::copy_n(rest.data(), restLaenge, stueck.text.data());
  stueck.laenge = std::exchange(restLaenge, 0);
  for (;;) {
    char* const neu = stueck.text.data() + stueck.laenge;
    const ssize_t n = datei.lies(neu, groesse);
    if (n <= 0) {
      return n == 0 ? Gefuellt::Ende : Gefuellt::Lesefehler;
    }
    const auto gelesen = static_cast<std::size_t>(n);
    const auto* letztes = static_cast<const char*>(memrchr(neu, '\n', gelesen));
    if (letztes != nullptr) {
      const char* const ende = neu + gelesen;
      restLaenge = static_cast<std::size_t>(ende - letztes - 1);
      std::copy(letztes + 1, ende, rest.data());
      stueck.laenge = static_cast<std::size_t>(letztes + 1 - stueck.text.data());
      return Gefuellt::Zeilen;
    }
    stueck.laenge += gelesen;
    if (stueck.laenge > groesse) {
      return Gefuellt::LangeZeile;
    }
  }
}

}  // namespace messreihe
