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
  for (std::size_t k = 0; k < werte.size() && k < summen.size(); ++k) {
    Spalte& spalte = summen[k];
    double summe = spalte.summe;
    if (!zweiter) {
      for (const double wert : werte[k]) {
        summe = summe + wert;
      }
    } else {
      const double mittelwert = k < mittel.size() ? mittel[k] : 0.0;
      bool abweichend = spalte.abweichend;
      for (const double wert : werte[k]) {
        const double abweichung = wert - mittelwert;
        summe = abweichung * abweichung + summe;
        abweichend = abweichend || wert != mittelwert;
      }
      spalte.abweichend = abweichend;
    }
    spalte.summe = summe;
    spalte.anzahl += static_cast<std::int64_t>(werte[k].size());
  }
  return kKeine;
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
