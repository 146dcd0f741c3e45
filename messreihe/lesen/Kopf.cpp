#include "lesen/Kopf.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "basis/Meldung.h"
#include "lesen/Felder.h"

namespace messreihe {

void ErsteZeile::sieh(char* text, std::size_t laenge) {
  for (std::size_t i = 0; i < laenge && zustand != Zustand::Fertig; ++i) {
    const char zeichen = text[i];
    if (zeichen == '\n') {
      zustand = zustand == Zustand::Inhalt ? Zustand::Fertig : Zustand::Zeilenanfang;
      nummer += zustand == Zustand::Fertig ? 0 : 1;
      continue;
    }
    if (zustand == Zustand::Zeilenanfang && !leerAmAnfang(zeichen, feldtrenner)) {
      zustand = zeichen == '#' ? Zustand::Kommentar : Zustand::Inhalt;
    }
    if (zustand == Zustand::Inhalt && kopf) {
      if (inhalt.size() <= kMaxZeilenLaenge) {
        inhalt += zeichen;
      }
      text[i] = ' ';
    }
  }
}

namespace {

// "keine Spalte „Druck“ in der Kopfzeile; sie hat „Zeit“, „Temperatur“"
std::string fehlt(const std::string& name, const std::vector<std::string>& namen) {
  std::string vorhanden;
  for (const std::string& vorhandener : namen) {
    vorhanden += (vorhanden.empty() ? "„" : ", „") + sichtbar(vorhandener) + "“";
  }
  return "keine Spalte „" + sichtbar(name) + "“ in der Kopfzeile; " +
         (namen.empty() ? "sie ist leer" : "sie hat " + vorhanden);
}

bool lehneAb(std::string text, Ablehnung& grund) {
  grund.art = Ablehnung::Art::Kopf;
  grund.grund = std::move(text);
  return false;
}

}  // namespace

bool loeseKopf(const std::string& kopfzeile, const Lesart& lesart, Spaltenwahl& wahl,
               Ablehnung& grund) {
  if (kopfzeile.size() > kMaxZeilenLaenge) {
    return lehneAb("die Kopfzeile ist länger als " + alsGroesse(kMaxZeilenLaenge), grund);
  }
  std::vector<std::string> namen;
  std::string fehler;
  if (!teileZeile(kopfzeile, lesart.felder, namen, fehler)) {
    return lehneAb("Kopfzeile: " + fehler, grund);
  }
  for (std::size_t i = 0; i < lesart.spalten.size(); ++i) {
    const Spaltenangabe& spalte = lesart.spalten[i];
    if (spalte.nummer == 0) {
      const auto gefunden = std::find(namen.begin(), namen.end(), spalte.name);
      if (gefunden == namen.end()) {
        return lehneAb(fehlt(spalte.name, namen), grund);
      }
      wahl.felder[i] = static_cast<std::size_t>(gefunden - namen.begin());
    }
    wahl.namen[i] = wahl.felder[i] < namen.size() ? namen[wahl.felder[i]] : "";
  }
  return true;
}

}  // namespace messreihe
