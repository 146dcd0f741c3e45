#include "kommando/Verteiler.h"

namespace messreihe {

void Verteiler::nimm(const std::vector<double>& neu, const std::vector<std::uint32_t>& jeWert,
                     const std::vector<std::size_t>& gruppe, const Ziele& ziele) {
  if (werte.size() + neu.size() > kMeiste) {
    verteile(ziele);
  }
  if (werte.capacity() == 0) {
    werte.reserve(kMeiste);
    gruppen.reserve(kMeiste);
  }
  werte.insert(werte.end(), neu.begin(), neu.end());
  for (const std::uint32_t g : jeWert) {
    gruppen.push_back(static_cast<std::uint32_t>(gruppe[g]));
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
  for (std::size_t g = 0; g < anzahlGruppen; ++g) {
    if (anzahl[g] > 0) {
      stelle[g] = reihen[g * ziele.spalten + ziele.spalte]->platzFuer(anzahl[g]);
    }
  }
  for (std::size_t i = 0; i < werte.size(); ++i) {
    *stelle[gruppen[i]]++ = werte[i];
  }
  werte.clear();
  gruppen.clear();
}

}  // namespace messreihe
