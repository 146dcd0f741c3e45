#include "kommando/Summen.h"

#include <algorithm>
#include <limits>

#include "bericht/Grundzahlen.h"

namespace messreihe {

void Summen::spalten(const Spaltenwahl& wahl) {
  ersteWahl = wahl;
  bereite(std::max<std::size_t>(wahl.feldnummern.size(), 1));
}

std::size_t Summen::nimm(const Werteschub& werte, const Gruppenschub& /*gruppen*/,
                         std::size_t /*vorher*/) {
  bereite(werte.size());
  if (haelt) {
    gehalten.resize(std::max(gehalten.size(), werte.size()));
  }
  for (std::size_t k = 0; k < werte.size() && k < summen.size(); ++k) {
    const std::size_t gehaltene = haelt ? halte(summen[k], k, werte[k]) : 0;
    addiere(summen[k], k, werte[k].data() + gehaltene, werte[k].size() - gehaltene);
  }
  return kKeine;
}

namespace {

// The first pass's additions, each value also put in the block: one loop, so that the copy runs
// beside the chain of additions instead of after it.
double halteUndAddiere(const double* werte, std::size_t anzahl, double* ziel, double summe) {
  for (std::size_t i = 0; i < anzahl; ++i) {
    const double wert = werte[i];
    ziel[i] = wert;
    summe = summe + wert;
  }
  return summe;
}

}  // namespace

void Summen::addiere(Spalte& spalte, std::size_t k, const double* werte, std::size_t anzahl) const {
  double summe = spalte.summe;
  if (!zweiter) {
    for (std::size_t i = 0; i < anzahl; ++i) {
      summe = summe + werte[i];
    }
  } else {
    const double mittelwert = k < mittel.size() ? mittel[k] : 0.0;
    bool abweichend = spalte.abweichend;
    for (std::size_t i = 0; i < anzahl; ++i) {
      const double abweichung = werte[i] - mittelwert;
      summe = abweichung * abweichung + summe;
      abweichend = abweichend || werte[i] != mittelwert;
    }
    spalte.abweichend = abweichend;
  }
  spalte.summe = summe;
  spalte.anzahl += static_cast<std::int64_t>(anzahl);
}

// Holds the column's values of a batch, summing them in the same loop, as far as the budget of
// room goes; returns how many, all of them unless the budget is reached, and then holding ends.
std::size_t Summen::halte(Spalte& spalte, std::size_t k, const std::vector<double>& werte) {
  std::size_t von = 0;
  while (von < werte.size()) {
    Block* const block = platzFuer(k);
    if (block == nullptr) {
      gibAuf();
      break;
    }
    const std::size_t anzahl = std::min(werte.size() - von, block->platz - block->anzahl);
    spalte.summe = halteUndAddiere(werte.data() + von, anzahl, block->werte.get() + block->anzahl,
                                   spalte.summe);
    spalte.anzahl += static_cast<std::int64_t>(anzahl);
    block->anzahl += anzahl;
    von += anzahl;
  }
  return von;
}

// The column's last block where it has room, else a new one, larger as the column grows; none
// once the budget is reached.
Summen::Block* Summen::platzFuer(std::size_t k) {
  std::vector<Block>& bloecke = gehalten[k];
  if (!bloecke.empty() && bloecke.back().anzahl < bloecke.back().platz) {
    return &bloecke.back();
  }
  const std::size_t neu =
      std::clamp(static_cast<std::size_t>(summen[k].anzahl), kKleinsterBlock, kGroessterBlock);
  if (belegt + neu > budget) {
    return nullptr;
  }
  belegt += neu;
  if (neu < kGroessterBlock) {
    bloecke.push_back({std::unique_ptr<double[]>(new double[neu]), 0, neu});
    return &bloecke.back();
  }
  // How many more the helper may make: what the budget leaves, and, where the reading guessed
  // the count, what the values still to come fill.
  std::size_t danach = (budget - belegt) / kGroessterBlock;
  if (erwartet > 0) {
    const std::size_t alle = erwartet * summen.size();
    danach = std::min(danach, alle > belegt ? (alle - belegt) / kGroessterBlock : 0);
  }
  bloecke.push_back({voraus->nimm(danach), 0, neu});
  return &bloecke.back();
}

// The budget is reached: only the values up to the last place told stay held, and no more room
// is made.
void Summen::gibAuf() {
  haelt = false;
  voraus->halteAn();
  for (std::size_t k = 0; k < gehalten.size(); ++k) {
    auto bleiben = static_cast<std::size_t>(k < anMarke.size() ? anMarke[k].anzahl : 0);
    std::vector<Block>& bloecke = gehalten[k];
    std::size_t b = 0;
    for (; b < bloecke.size() && bleiben > 0; ++b) {
      bloecke[b].anzahl = std::min(bleiben, bloecke[b].anzahl);
      bleiben -= bloecke[b].anzahl;
    }
    bloecke.erase(bloecke.begin() + static_cast<std::ptrdiff_t>(b), bloecke.end());
    bloecke.shrink_to_fit();
  }
}

void Summen::stelle(const Lesestelle& stelle) {
  if (haelt) {
    marke = stelle;
    anMarke = summen;
  }
}

void Summen::gibGehaltene(Summen& zweiterDurchgang) {
  if (voraus) {
    voraus->halteAn();  // the room made ahead and not taken goes first
  }
  const std::vector<Spalte>& bis = haelt ? summen : anMarke;
  if (summen.empty()) {  // no value came: the second pass's batches say the columns
    return;
  }
  zweiterDurchgang.bereite(summen.size());
  for (std::size_t k = 0; k < zweiterDurchgang.summen.size(); ++k) {
    Spalte& spalte = zweiterDurchgang.summen[k];
    for (std::size_t b = 0; k < gehalten.size() && b < gehalten[k].size(); ++b) {
      Block& block = gehalten[k][b];
      zweiterDurchgang.addiere(spalte, k, block.werte.get(), block.anzahl);
      block.werte.reset();
    }
    spalte.fehlend += k < bis.size() ? bis[k].fehlend : 0;
  }
}

void Summen::fehlen(const Fehlende& anzahl) {
  bereite(anzahl.size());
  for (std::size_t k = 0; k < anzahl.size() && k < summen.size(); ++k) {
    summen[k].fehlend += static_cast<std::int64_t>(anzahl[k]);
  }
}

// The columns, once: the first batch, or the columns told at the reading's end, says how many.
void Summen::bereite(std::size_t spalten) {
  if (!bereit) {
    bereit = true;
    summen.resize(spalten);
  }
}

std::vector<double> Summen::mittelwerte(const std::vector<Spalte>& erster) {
  std::vector<double> mittel;
  mittel.reserve(erster.size());
  for (const Spalte& spalte : erster) {
    mittel.push_back(spalte.summe / static_cast<double>(spalte.anzahl));
  }
  return mittel;
}

std::vector<Summenzahlen> Summen::zahlen(const std::vector<Spalte>& erster,
                                         const std::vector<Spalte>& zweiter) {
  std::vector<Summenzahlen> liste(erster.size());
  const std::vector<double> mittel = mittelwerte(erster);
  for (std::size_t k = 0; k < erster.size() && k < zweiter.size(); ++k) {
    Summenzahlen& z = liste[k];
    z.anzahl = erster[k].anzahl;
    z.fehlend = erster[k].fehlend;
    z.grundzahlen.mittelwert = mittel[k];
    z.grundzahlen.streuung = streuungAus(zweiter[k].summe, z.anzahl);
    z.unterlaufen = zweiter[k].abweichend && zweiter[k].summe < std::numeric_limits<double>::min();
  }
  return liste;
}

}  // namespace messreihe
