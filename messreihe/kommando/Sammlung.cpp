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
  if (!mitGruppen) {
    bereite(std::max<std::size_t>(wahl.felder.size(), 1));
  } else if (keys.empty()) {  // the columns' series, to say that they have no values
    reihen.resize(erste + wahl.felder.size() - std::min(teile, wahl.felder.size()));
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
  const std::size_t spalten = gruppen.spalten;
  const std::size_t listen = std::min(lokal.size() * spalten, werte.size());
  std::size_t imSchub = 0;
  for (std::size_t k = 0; k < listen; ++k) {
    imSchub += werte[k].size();
  }
  for (std::size_t k = 0; k < listen; ++k) {
    Reihe& reihe = *jeSchluessel[lokal[k / spalten] * spalten + k % spalten];
    machePlatz(reihe, werte[k].size(), imSchub / spalten);
    for (const double wert : werte[k]) {
      reihe.add(wert);
    }
  }
  return kKeine;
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

// Room for a key's series that is full, for its share of the values the input was told to hold,
// as the batch has its share (neu of a column's imSchub). A series grown value by value touched
// twice its memory and most of a grouped run's time went to fresh pages. Room beyond twice the
// values told is not asked for: sorted keys would each have all of them.
void Sammlung::machePlatz(Reihe& reihe, std::size_t neu, std::size_t imSchub) {
  const std::vector<double>& werte = reihe.alleWerte();
  if (erwartet == 0 || imSchub == 0 || werte.size() + neu <= werte.capacity()) {
    return;
  }
  const std::size_t mehr = neu * erwartet / imSchub;
  if (vorgemerkt + mehr <= 2 * erwartet) {
    vorgemerkt += mehr;
    reihe.erwarte(mehr);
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
// would be one group too many, or kKeine.
std::size_t Sammlung::ordne(const Gruppenschub& gruppen) {
  spaltenJeGruppe = gruppen.spalten;
  ohne += gruppen.ohneSchluessel;
  lokal.clear();
  for (std::size_t g = 0; g < gruppen.schluessel.size(); ++g) {
    const std::string& schluessel = gruppen.schluessel[g];
    std::size_t ort = tafel.finde(schluessel, gruppen.hashwerte[g], keys);
    if (ort == Schluesseltafel::kKeine) {
      if (keys.size() == kMaxGruppen) {
        return g;
      }
      ort = keys.size();
      keys.push_back(schluessel);
      tafel.fuegeEin(gruppen.hashwerte[g], ort);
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
