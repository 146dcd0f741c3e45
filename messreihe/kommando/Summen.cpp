#include "kommando/Summen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace messreihe {

void Summen::spalten(const Spaltenwahl& wahl) {
  ersteWahl = wahl;
  bereite(std::max<std::size_t>(wahl.feldnummern.size(), 1));
}

std::size_t Summen::nimm(const Werteschub& werte, const Gruppenschub& /*gruppen*/,
                         std::size_t /*vorher*/) {
  bereite(werte.size());
  if (haelt && !halte(werte)) {
    gibAuf();
  }
  for (std::size_t k = 0; k < werte.size() && k < summen.size(); ++k) {
    addiere(summen[k], k, werte[k]);
  }
  return kKeine;
}

void Summen::addiere(Spalte& spalte, std::size_t k, const std::vector<double>& werte) const {
  double summe = spalte.summe;
  if (!zweiter) {
    for (const double wert : werte) {
      summe = summe + wert;
    }
  } else {
    const double mittelwert = k < mittel.size() ? mittel[k] : 0.0;
    bool abweichend = spalte.abweichend;
    for (const double wert : werte) {
      const double abweichung = wert - mittelwert;
      summe = abweichung * abweichung + summe;
      abweichend = abweichend || wert != mittelwert;
    }
    spalte.abweichend = abweichend;
  }
  spalte.summe = summe;
  spalte.anzahl += static_cast<std::int64_t>(werte.size());
}

// Appends the batch to the values held, in blocks that grow with their column, up to the
// budget of their room; false once it is reached.
bool Summen::halte(const Werteschub& werte) {
  constexpr std::size_t kKleinsterBlock = std::size_t{1} << 10U;
  constexpr std::size_t kGroessterBlock = std::size_t{1} << 18U;  // 2 MiB: a huge page
  gehalten.resize(std::max(gehalten.size(), werte.size()));
  for (std::size_t k = 0; k < werte.size(); ++k) {
    std::vector<std::vector<double>>& bloecke = gehalten[k];
    for (std::size_t von = 0; von < werte[k].size();) {
      if (bloecke.empty() || bloecke.back().size() == bloecke.back().capacity()) {
        const std::size_t bisher =
            k < summen.size() ? static_cast<std::size_t>(summen[k].anzahl) : 0;
        const std::size_t neu = std::clamp(bisher, kKleinsterBlock, kGroessterBlock);
        if (belegt + neu > budget) {
          return false;
        }
        bloecke.emplace_back().reserve(neu);
        belegt += neu;
      }
      std::vector<double>& block = bloecke.back();
      const std::size_t anzahl = std::min(werte[k].size() - von, block.capacity() - block.size());
      const auto anfang = werte[k].begin() + static_cast<std::ptrdiff_t>(von);
      block.insert(block.end(), anfang, anfang + static_cast<std::ptrdiff_t>(anzahl));
      von += anzahl;
    }
  }
  return true;
}

// The budget is reached: only the values up to the last place told stay held.
void Summen::gibAuf() {
  haelt = false;
  for (std::size_t k = 0; k < gehalten.size(); ++k) {
    auto bleiben = static_cast<std::size_t>(k < anMarke.size() ? anMarke[k].anzahl : 0);
    std::vector<std::vector<double>>& bloecke = gehalten[k];
    std::size_t b = 0;
    for (; b < bloecke.size() && bleiben > 0; ++b) {
      const std::size_t hier = std::min(bleiben, bloecke[b].size());
      bloecke[b].resize(hier);
      bleiben -= hier;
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
  const std::vector<Spalte>& bis = haelt ? summen : anMarke;
  if (summen.empty()) {  // no value came: the second pass's batches say the columns
    return;
  }
  zweiterDurchgang.bereite(summen.size());
  for (std::size_t k = 0; k < zweiterDurchgang.summen.size(); ++k) {
    Spalte& spalte = zweiterDurchgang.summen[k];
    for (std::size_t b = 0; k < gehalten.size() && b < gehalten[k].size(); ++b) {
      zweiterDurchgang.addiere(spalte, k, gehalten[k][b]);
      std::vector<double>().swap(gehalten[k][b]);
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
    z.grundzahlen.streuung = std::sqrt(zweiter[k].summe) / static_cast<double>(z.anzahl);
    z.unterlaufen = zweiter[k].abweichend && zweiter[k].summe < std::numeric_limits<double>::min();
  }
  return liste;
}

}  // namespace messreihe
