#include "kommando/Titel.h"

#include <algorithm>

#include "basis/Meldung.h"
#include "lesen/Ablehnung.h"
#include "lesen/Gruppen.h"
#include "lesen/Spaltenname.h"
#include "lesen/Zeitstempel.h"

namespace messreihe {

namespace {

// The names of one series: of the file datei with --je-datei (else nullptr), of the column
// spalte of wahl with --spalte (else wahl is nullptr), of its group (else "").
Reihentitel einTitel(const std::string* datei, const Spaltenwahl* wahl, std::size_t spalte,
                     const std::string& gruppe) {
  Reihentitel titel;
  if (datei != nullptr) {
    titel.ueberschrift = "Datei: " + sichtbar(*datei);
    titel.name = *datei;
    titel.pruefName = "Datei " + sichtbar(*datei);
  }
  if (!gruppe.empty()) {
    const char* const zwischen = datei != nullptr ? ", " : "";
    titel.ueberschrift.append(zwischen).append(gruppe);
    titel.pruefName.append(zwischen).append(gruppe);
  }
  if (wahl != nullptr) {
    const char* const zwischen = datei != nullptr || !gruppe.empty() ? ", " : "";
    titel.ueberschrift.append(zwischen).append(spaltenUeberschrift(*wahl, spalte, true));
    titel.pruefName.append(zwischen).append(spaltenName(*wahl, spalte));
    titel.datei = datei != nullptr ? *datei : "";
    const std::size_t feld = wahl->feldnummern[spalte];
    titel.spalte = feld == Spaltenwahl::kUngenannt ? 0 : feld + 1;
    titel.name = wahl->namen[spalte];
  }
  return titel;
}

// A key as headings show it: the parts of --gruppe together, „S2“ „A“, after "Gruppe"; a span
// after its name, "Tag 2026-12-22"; in the order given.
std::string gruppenText(const std::vector<std::string>& teile, const Lesart& lesart) {
  std::string text;
  bool inGruppe = false;  // the part before was one of --gruppe
  for (std::size_t j = 0; j < teile.size(); ++j) {
    const bool zeit = lesart.gruppen[j].zeit;
    if (zeit || !inGruppe) {
      text.append(text.empty() ? "" : ", ").append(zeit ? spannenName(lesart.je) : "Gruppe");
    }
    text.append(zeit ? " " + sichtbar(teile[j]) : " „" + sichtbar(teile[j]) + "“");
    inGruppe = !zeit;
  }
  return text;
}

// What each part of the key is: its column's name, else "Spalte 2"; the span's name.
std::vector<std::string> gruppenteile(const Spaltenwahl& wahl, const Lesart& lesart) {
  std::vector<std::string> namen;
  const std::size_t erste = wahl.feldnummern.size() - lesart.gruppen.size();
  for (std::size_t j = 0; j < lesart.gruppen.size(); ++j) {
    const std::size_t feld = wahl.feldnummern[erste + j];
    namen.emplace_back(lesart.gruppen[j].zeit            ? spannenName(lesart.je)
                       : !wahl.namen[erste + j].empty()  ? wahl.namen[erste + j]
                       : feld == Spaltenwahl::kUngenannt ? "Spalte"
                                                         : "Spalte " + std::to_string(feld + 1));
  }
  return namen;
}

// The names of the series of one group of inputs, after those in liste: each key's, or without
// keys one for each column; each key's series are compared with the first key's.
void titelDerEingaben(const Optionen& optionen, const Gelesen& gelesen, const std::string* datei,
                      const std::string& alleDateien, std::vector<Reihentitel>& liste) {
  const Lesart& lesart = optionen.lesart;
  const bool spalten = !lesart.spalten.empty();
  const Spaltenwahl wahl = ohneSchluesselspalten(gelesen.wahl, lesart.gruppen.size());
  const std::size_t jeGruppe = std::max<std::size_t>(wahl.feldnummern.size(), 1);
  const std::vector<std::string> teilNamen =
      gelesen.schluessel.empty() ? std::vector<std::string>() : gruppenteile(gelesen.wahl, lesart);
  const std::size_t erste = liste.size();
  for (std::size_t s = 0; s < std::max<std::size_t>(gelesen.schluessel.size(), 1); ++s) {
    std::vector<std::string> teile;
    if (!gelesen.schluessel.empty()) {
      teile = schluesselTeile(gelesen.schluessel[s], lesart.gruppen.size());
    }
    const std::string gruppe = teile.empty() ? "" : gruppenText(teile, lesart);
    for (std::size_t spalte = 0; spalte < jeGruppe; ++spalte) {
      Reihentitel& titel =
          liste.emplace_back(einTitel(datei, spalten ? &wahl : nullptr, spalte, gruppe));
      titel.gruppe = teile;
      if (!teile.empty()) {
        titel.gruppenteile = teilNamen;
        titel.bezug = erste + spalte;
      }
      if (!optionen.jeDatei && !spalten) {
        titel.name = alleDateien;
      }
    }
  }
}

}  // namespace

std::vector<Reihentitel> titel(const Optionen& optionen, const std::vector<Gelesen>& gelesen,
                               std::size_t anzahl) {
  const bool spalten = !optionen.lesart.spalten.empty();
  const bool jeDatei = optionen.jeDatei;
  std::string alleDateien;  // the name of the only series without columns
  for (const std::string& datei : optionen.dateien) {
    alleDateien.append(alleDateien.empty() ? "" : ", ").append(datei);
  }
  std::vector<Reihentitel> liste;
  liste.reserve(anzahl);  // one for each of many groups: grown, it held them twice
  for (std::size_t g = 0; g < gelesen.size(); ++g) {
    titelDerEingaben(optionen, gelesen[g], jeDatei ? &optionen.dateien[g] : nullptr, alleDateien,
                     liste);
  }
  liste.resize(anzahl);
  if (anzahl == 1 && !jeDatei && liste[0].gruppe.empty()) {  // a single series has no heading
    liste[0].ueberschrift.clear();
    liste[0].alleinName =
        spalten
            ? spaltenUeberschrift(
                  ohneSchluesselspalten(gelesen[0].wahl, optionen.lesart.gruppen.size()), 0, false)
            : alleDateien;
  }
  return liste;
}

}  // namespace messreihe
