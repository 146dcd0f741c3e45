#include "bericht/Aufnahme.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace messreihe {

Aufnahme::Aufnahme(std::deque<Reihe>& ziele, Bereich bereich, Helferschar& schar,
                   std::size_t hoechstens)
    : reihen(ziele),
      ab(bereich.erste),
      grenze(hoechstens),
      gruppen(std::min(bereich.spalten - 1, kGruppen)),
      band(
          gruppen,
          [this](Auftrag& auftrag) {
            for (std::size_t k = auftrag.von; k < auftrag.bis; ++k) {
              reihen[ab + k].fuegeAn((*auftrag.werte)[k]);
              reihen[ab + k].summiereNach();
            }
          },
          gruppen, schar) {
  if (nutzbareProzessoren() >= kVorlaufAb) {
    vorlauf.emplace(schar);
  }
}

void Aufnahme::nimm(const std::vector<std::vector<double>>& werte) {
  for (std::size_t k = 0; k < werte.size(); ++k) {
    if (werte[k].size() > grenze - std::min(grenze, reihen[ab + k].alleWerte().size())) {
      throw std::length_error("Aufnahme::nimm: eine Reihe hätte mehr Werte, als sie zählt");
    }
  }
  std::exception_ptr fehler;
  try {
    // Group g holds the columns from 1 + g * (spalten - 1) / gruppen on.
    const std::size_t weitere = werte.size() - 1;
    for (std::size_t g = 0; g < gruppen; ++g) {
      band.naechstes() = {&werte, 1 + g * weitere / gruppen, 1 + (g + 1) * weitere / gruppen};
      band.gib();  // may fail to get a helper after it has handed the batch over
    }
    Reihe& erste = reihen[ab];
    erste.fuegeAn(werte[0]);
    erste.summiereNach();  // while the reading runs: the report's mean then needs no pass
    if (vorlauf) {
      const std::vector<double>& store = erste.alleWerte();
      const auto* const anfang = reinterpret_cast<const char*>(store.data());
      vorlauf->melde({anfang, anfang + store.size() * sizeof(double),
                      anfang + store.capacity() * sizeof(double)});
    }
  } catch (...) {
    fehler = std::current_exception();
  }
  // Every helper is done with the batch before it goes back, also after a failure.
  while (!band.leer()) {
    try {
      band.nimmAeltestes([](const Auftrag&) { return true; });
    } catch (...) {
      if (!fehler) {
        fehler = std::current_exception();
      }
    }
  }
  if (fehler) {
    std::rethrow_exception(fehler);
  }
}

}  // namespace messreihe
