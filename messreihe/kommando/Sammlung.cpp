#include "kommando/Sammlung.h"

#include <algorithm>
#include <utility>

#include "lesen/Gruppen.h"

namespace messreihe {

void Sammlung::erwarte(std::size_t mehr) {
  if (!aufnahme) {
    erwartet += mehr;
    return;
  }
  for (std::size_t k = erste; k < reihen.size(); ++k) {
    reihen[k].erwarte(mehr);
  }
}

void Sammlung::spalten(const Spaltenwahl& wahl) {
  ersteWahl = wahl;
  verteile();
  if (!mitGruppen) {
    bereite(std::max<std::size_t>(wahl.feldnummern.size(), 1));
  } else if (keys.empty()) {  // the columns' series, to say that they have no values
    reihen.resize(erste + wahl.feldnummern.size() - std::min(teile, wahl.feldnummern.size()));
  }
}

std::size_t Sammlung::nimm(const Werteschub& werte, const Gruppenschub& gruppen,
                           std::size_t /*vorher*/) {
  if (!mitGruppen) {
    bereite(werte.size());
    aufnahme->nimm(werte);
    return kKeine;
  }
  if (const std::size_t zuviel = ordne(gruppen); zuviel != kKeine) {
    return zuviel;
  }
  verteiler.resize(std::max(verteiler.size(), gruppen.spalten));
  for (std::size_t spalte = 0;
       spalte < gruppen.spalten && spalte < werte.size() && spalte < gruppen.jeWert.size();
       ++spalte) {
    verteiler[spalte].nimm(werte[spalte], gruppen.jeWert[spalte], lokal,
                           {&jeSchluessel, spaltenJeGruppe, spalte, erwartet});
  }
  return kKeine;
}

// The values with groups still gathered to their series, a column after the other.
void Sammlung::verteile() {
  for (std::size_t spalte = 0; spalte < verteiler.size(); ++spalte) {
    verteiler[spalte].verteile({&jeSchluessel, spaltenJeGruppe, spalte, erwartet});
  }
}

void Sammlung::fehlen(const Fehlende& anzahl) {
  if (!mitGruppen) {
    bereite(anzahl.size());
    for (std::size_t k = 0; k < anzahl.size() && erste + k < reihen.size(); ++k) {
      reihen[erste + k].fehlend += anzahl[k];
    }
    return;
  }
  const std::size_t spalten = spaltenJeGruppe;
  for (std::size_t k = 0; k < anzahl.size() && k / spalten < lokal.size(); ++k) {
    reihen[erste + lokal[k / spalten] * spalten + k % spalten].fehlend += anzahl[k];
  }
}

// The series, spalten of them, once: the first batch, or the columns told at the reading's
// end (also when no input held a value), says how many.
void Sammlung::bereite(std::size_t spalten) {
  if (aufnahme) {
    return;
  }
  reihen.resize(erste + spalten);
  aufnahme.emplace(reihen, Aufnahme::Bereich{erste, spalten}, helfer);
  erwarte(std::exchange(erwartet, 0));
}

// The group of each key of a batch, a new key's series made after the others; the key that
// would be one group too many, or kKeine. The keys the parsers found in the book are none of the
// batch's; a key new to the run may have been added for a batch after the parser looked.
std::size_t Sammlung::ordne(const Gruppenschub& gruppen) {
  if (gruppen.anzahl() > 0) {  // a batch without keys may count the columns otherwise
    spaltenJeGruppe = gruppen.spalten;
  }
  ohne += gruppen.ohneSchluessel;
  lokal.clear();
  for (std::size_t g = 0; g < gruppen.anzahl(); ++g) {
    const std::string_view schluessel = gruppen.schluessel(g);
    std::size_t ort = buch.finde(schluessel, gruppen.hashwerte[g]);
    if (ort == Gruppenbuch::kKeine) {
      if (keys.size() == kMaxGruppen) {
        return g;
      }
      ort = keys.size();
      keys.emplace_back(schluessel);
      buch.fuegeAn(schluessel, gruppen.hashwerte[g]);
      reihen.resize(reihen.size() + gruppen.spalten);  // a deque's elements stay where they are
      for (std::size_t k = reihen.size() - gruppen.spalten; k < reihen.size(); ++k) {
        jeSchluessel.push_back(&reihen[k]);
      }
    }
    lokal.push_back(ort);
  }
  return kKeine;
}

}  // namespace messreihe
