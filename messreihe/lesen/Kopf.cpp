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

// The field that the header names so, from 0, into feld; "" when there is one, else what is
// wrong: no such name, or two fields of that name, between which only a number can choose.
std::string findeName(const std::vector<std::string>& namen, const std::string& name,
                      std::size_t& feld) {
  const auto gefunden = std::find(namen.begin(), namen.end(), name);
  if (gefunden == namen.end()) {
    std::string vorhanden;
    for (const std::string& vorhandener : namen) {
      vorhanden += (vorhanden.empty() ? "„" : ", „") + sichtbar(vorhandener) + "“";
    }
    return "keine Spalte „" + sichtbar(name) + "“ in der Kopfzeile; " +
           (namen.empty() ? "sie ist leer" : "sie hat " + vorhanden);
  }
  const auto zweites = std::find(gefunden + 1, namen.end(), name);
  if (zweites != namen.end()) {
    return "Spalte „" + sichtbar(name) + "“ steht zweimal in der Kopfzeile, als Spalte " +
           std::to_string(gefunden - namen.begin() + 1) + " und " +
           std::to_string(zweites - namen.begin() + 1) + "; eine Nummer wählt eine davon";
  }
  feld = static_cast<std::size_t>(gefunden - namen.begin());
  return "";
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
  Ablehnung quote;
  if (!teileZeile(kopfzeile, lesart.felder, namen, quote)) {
    return lehneAb("Kopfzeile: " + quote.grund, grund);
  }
  for (std::size_t i = 0; i < lesart.spalten.size(); ++i) {
    const Spaltenangabe& spalte = lesart.spalten[i];
    if (spalte.nummer == 0) {
      std::string falsch = findeName(namen, spalte.name, wahl.felder[i]);
      if (!falsch.empty()) {
        return lehneAb(std::move(falsch), grund);
      }
    }
    wahl.namen[i] = wahl.felder[i] < namen.size() ? namen[wahl.felder[i]] : "";
  }
  return true;
}

}  // namespace messreihe
