#include "kommando/Titel.h"

#include <algorithm>
#include <utility>

#include "basis/Meldung.h"
#include "lesen/Ablehnung.h"
#include "lesen/Gruppen.h"
#include "lesen/Spaltenname.h"
#include "lesen/Zeitstempel.h"

namespace messreihe {

namespace {

// What every series of one group of inputs shares: the file's names with --je-datei, each
// column's with --spalte, what each part of a key is; made once, not again for each key.
struct Eingabenteil {
  const Gelesen* gelesen = nullptr;
  const std::string* datei = nullptr;  // with --je-datei, else nullptr
  std::string dateiUeberschrift;
  std::string dateiPruefName;
  bool spalten = false;                     // with --spalte
  std::vector<std::string> ueberschriften;  // each column's, with --spalte
  std::vector<std::string> pruefNamen;
  std::vector<std::string> namen;
  std::vector<std::size_t> felder;  // each column's from 1, 0 where the header did not name it
  std::size_t jeGruppe = 1;         // series of each key
  std::vector<std::string> teilNamen;
  std::size_t erste = 0;  // its first series
  [[nodiscard]] std::size_t schluessel() const {
    return std::max<std::size_t>(gelesen->schluessel.size(), 1);
  }
};

// The names of one series: of the column spalte, of its group (else ""), with the file and
// columns of its group of inputs.
Reihentitel einTitel(const Eingabenteil& eingaben, std::size_t spalte, const std::string& gruppe) {
  Reihentitel titel;
  const std::string* datei = eingaben.datei;
  // Each text made in its room at once: grown as it was put together, the titles of many groups
  // were twice the blocks of memory.
  constexpr std::size_t kZwischen = 4;
  const bool mitSpalte = eingaben.spalten && spalte < eingaben.ueberschriften.size();
  titel.ueberschrift.reserve(eingaben.dateiUeberschrift.size() + gruppe.size() + kZwischen +
                             (mitSpalte ? eingaben.ueberschriften[spalte].size() : 0));
  titel.pruefName.reserve(eingaben.dateiPruefName.size() + gruppe.size() + kZwischen +
                          (mitSpalte ? eingaben.pruefNamen[spalte].size() : 0));
  if (datei != nullptr) {
    titel.ueberschrift = eingaben.dateiUeberschrift;
    titel.name = *datei;
    titel.pruefName = eingaben.dateiPruefName;
  }
  if (!gruppe.empty()) {
    const char* const zwischen = datei != nullptr ? ", " : "";
    titel.ueberschrift.append(zwischen).append(gruppe);
    titel.pruefName.append(zwischen).append(gruppe);
  }
  if (mitSpalte) {
    const char* const zwischen = datei != nullptr || !gruppe.empty() ? ", " : "";
    titel.ueberschrift.append(zwischen).append(eingaben.ueberschriften[spalte]);
    titel.pruefName.append(zwischen).append(eingaben.pruefNamen[spalte]);
    titel.datei = datei != nullptr ? *datei : "";
    titel.spalte = eingaben.felder[spalte];
    titel.name = eingaben.namen[spalte];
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

// What the series of one group of inputs share, its first series erste.
Eingabenteil eingabenteil(const Optionen& optionen, const Gelesen& gelesen,
                          const std::string* datei, std::size_t erste) {
  const Lesart& lesart = optionen.lesart;
  Eingabenteil teil;
  teil.gelesen = &gelesen;
  teil.datei = datei;
  if (datei != nullptr) {
    teil.dateiUeberschrift = "Datei: " + sichtbar(*datei);
    teil.dateiPruefName = "Datei " + sichtbar(*datei);
  }
  teil.spalten = !lesart.spalten.empty();
  const Spaltenwahl wahl = ohneSchluesselspalten(gelesen.wahl, lesart.gruppen.size());
  teil.jeGruppe = std::max<std::size_t>(wahl.feldnummern.size(), 1);
  for (std::size_t spalte = 0; teil.spalten && spalte < wahl.feldnummern.size(); ++spalte) {
    teil.ueberschriften.push_back(spaltenUeberschrift(wahl, spalte, true));
    teil.pruefNamen.push_back(spaltenName(wahl, spalte));
    teil.namen.push_back(wahl.namen[spalte]);
    const std::size_t feld = wahl.feldnummern[spalte];
    teil.felder.push_back(feld == Spaltenwahl::kUngenannt ? 0 : feld + 1);
  }
  if (!gelesen.schluessel.empty()) {
    teil.teilNamen = gruppenteile(gelesen.wahl, lesart);
  }
  teil.erste = erste;
  return teil;
}

// The names of the series of the key s of a group of inputs, into liste at their places; each
// key's series are compared with the first key's.
void titelDesSchluessels(const Optionen& optionen, const Eingabenteil& eingaben, std::size_t s,
                         const std::string& alleDateien, std::vector<Reihentitel>& liste) {
  const Lesart& lesart = optionen.lesart;
  const Gelesen& gelesen = *eingaben.gelesen;
  std::vector<std::string> teile;
  if (!gelesen.schluessel.empty()) {
    teile = schluesselTeile(gelesen.schluessel[s], lesart.gruppen.size());
  }
  const std::string gruppe = teile.empty() ? "" : gruppenText(teile, lesart);
  for (std::size_t spalte = 0; spalte < eingaben.jeGruppe; ++spalte) {
    Reihentitel& titel = liste[eingaben.erste + s * eingaben.jeGruppe + spalte];
    titel = einTitel(eingaben, spalte, gruppe);
    if (!gelesen.schluessel.empty()) {
      if (spalte + 1 < eingaben.jeGruppe) {
        titel.gruppe = teile;
      }
      titel.gruppenteile = eingaben.teilNamen;
      titel.bezug = eingaben.erste + spalte;
    }
    if (!optionen.jeDatei && !eingaben.spalten) {
      titel.name = alleDateien;
    }
  }
  // The last column's: not copied once more.
  liste[eingaben.erste + (s + 1) * eingaben.jeGruppe - 1].gruppe = std::move(teile);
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
  std::vector<Eingabenteil> eingaben;
  eingaben.reserve(gelesen.size());
  std::size_t reihen = 0;
  for (std::size_t g = 0; g < gelesen.size(); ++g) {
    const Eingabenteil& teil = eingaben.emplace_back(
        eingabenteil(optionen, gelesen[g], jeDatei ? &optionen.dateien[g] : nullptr, reihen));
    reihen += teil.schluessel() * teil.jeGruppe;
  }
  // One for each of many groups: grown, it held them twice.
  std::vector<Reihentitel> liste(reihen);
  for (const Eingabenteil& teil : eingaben) {
    for (std::size_t k = 0; k < teil.schluessel(); ++k) {
      titelDesSchluessels(optionen, teil, k, alleDateien, liste);
    }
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
