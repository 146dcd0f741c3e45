/*
 * Gathers one column's values with their group numbers and hands them to the groups' series in
 * bulk. nimm appends batches and calls verteile first when the next would pass kMeiste; a last
 * verteile by the caller delivers the remainder.
 */
#include "kommando/Verteiler.h"

#include "lesen/Gruppen.h"

namespace messreihe {

void Verteiler::nimm(const std::vector<double>& neu, const std::vector<std::uint32_t>& jeWert,
                     const std::vector<std::size_t>& gruppe, const Ziele& ziele) {
  // Tested before appending, so only a batch larger than kMeiste itself outgrows the reserved
  // room.
  if (werte.size() + neu.size() > kMeiste) {
    verteile(ziele);
  }
  if (werte.capacity() == 0) {
    werte.reserve(kMeiste);
    gruppen.reserve(kMeiste);
  }
  werte.insert(werte.end(), neu.begin(), neu.end());
  for (const std::uint32_t g : jeWert) {
    gruppen.push_back((g & Gruppenschub::kImBuch) != 0 ? g & ~Gruppenschub::kImBuch
                                                       : static_cast<std::uint32_t>(gruppe[g]));
  }
}

void Verteiler::verteile(const Ziele& ziele) {
  if (werte.empty()) {
    return;
  }
  const std::vector<Reihe*>& reihen = *ziele.reihen;
  const std::size_t anzahlGruppen = reihen.size() / ziele.spalten;
  anzahl.assign(anzahlGruppen, 0);
  for (const std::uint32_t g : gruppen) {
    ++anzahl[g];
  }
  stelle.resize(anzahlGruppen);
  verteilt += werte.size();
  // A little more than the share, as the first share of a short series is a rough guess.
  constexpr double kSpielraum = 1.1;
  // Scales each series by the share delivered so far, this round included: 1000 expected and 100
  // delivered give 11, so a series of 20 asks for about 220.
  const double jeWert =
      ziele.erwartet > verteilt
          ? kSpielraum * static_cast<double>(ziele.erwartet) / static_cast<double>(verteilt)
          : 0;
  for (std::size_t g = 0; g < anzahlGruppen; ++g) {
    if (anzahl[g] > 0) {
      Reihe& reihe = *reihen[g * ziele.spalten + ziele.spalte];
      const auto bisher = static_cast<double>(reihe.alleWerte().size() + anzahl[g]);
      stelle[g] = reihe.platzFuer({anzahl[g], static_cast<std::size_t>(bisher * jeWert)});
    }
  }
  for (std::size_t i = 0; i < werte.size(); ++i) {
    *stelle[gruppen[i]]++ = werte[i];
  }
  // Clearing keeps the capacity, so nimm reserves only once.
  werte.clear();
  gruppen.clear();
}

}  // namespace messreihe
