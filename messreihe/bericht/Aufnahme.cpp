#include "bericht/Aufnahme.h"

#include <exception>

namespace messreihe {

namespace {

void fuegeAn(Reihe& reihe, const std::vector<double>& werte) {
  for (const double wert : werte) {
    reihe.add(wert);
  }
}

}  // namespace

Aufnahme::Aufnahme(std::deque<Reihe>& ziele, Bereich bereich, Helferschar& schar)
    : reihen(ziele),
      ab(bereich.erste),
      band(
          bereich.spalten - 1,
          [this](Auftrag& auftrag) { fuegeAn(reihen[ab + auftrag.spalte], *auftrag.werte); },
          bereich.spalten - 1, schar) {}

void Aufnahme::nimm(const std::vector<std::vector<double>>& werte) {
  std::exception_ptr fehler;
  try {
    for (std::size_t k = 1; k < werte.size(); ++k) {
      band.naechstes() = {&werte[k], k};
      band.gib();  // may fail to get a helper after it has handed the batch over
    }
    fuegeAn(reihen[ab], werte[0]);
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
