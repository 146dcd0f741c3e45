#ifndef MESSWERTE_MESSWERTE_H
#define MESSWERTE_MESSWERTE_H

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

// A series of measured values in insertion order. Equal values are separate entries; nothing is
// ever removed, changed or reordered.
//
// Invariant: werte is never null and belongs to this series alone, so a copy copies the values
// and the destructor releases them. There are no move operations: a moved-from series would
// need a store of its own again, so moving copies.
//
// The class has no virtual functions; do not delete a derived series through a Messwerte*.
class Messwerte {
 public:
  Messwerte() : werte(new std::vector<double>()) {}

  Messwerte(const Messwerte& other)
      : werte(new std::vector<double>(*other.werte)), arrayAusgegeben(other.arrayAusgegeben) {}

  Messwerte& operator=(const Messwerte& other) {
    if (this != &other) {
      *werte = *other.werte;
      arrayAusgegeben = other.arrayAusgegeben;
    }
    return *this;
  }

  ~Messwerte() { delete werte; }

  // getSize reports the count as an int, so the series stops at INT_MAX values rather than let
  // the count wrap; the refused value leaves the series unchanged.
  void add(double wert) {
    if (werte->size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      throw std::length_error("Messwerte::add: die Reihe hat schon INT_MAX Werte");
    }
    werte->push_back(wert);
    // Stored only when it changes: skipping a store on every add made long runs of adds faster.
    if (arrayAusgegeben) {
      arrayAusgegeben = false;
    }
  }

  [[nodiscard]] int getSize() { return static_cast<int>(werte->size()); }

  // A fresh copy on every call; the caller owns it and releases it with delete[].
  [[nodiscard]] double* toArray() {
    std::vector<double>& quelle = *werte;
    const std::size_t anzahl = quelle.size();
    auto* kopie = new double[anzahl];
    // new[] may be a replaced operator that runs any code, so the compiler cannot take the
    // series as unchanged across it. Checking that it is, and then stopping the loop at the very
    // bound that at() checks, keeps every write inside the array and lets the compiler drop
    // at()'s check and copy in blocks.
    if (quelle.size() != anzahl) {
      delete[] kopie;
      throw std::logic_error("Messwerte::toArray: die Reihe hat sich beim Anlegen geändert");
    }
    double* ziel = kopie;
    // NOLINTNEXTLINE(modernize-loop-convert): every read goes through at(), the checked access
    for (std::size_t i = 0, bis = quelle.size(); i < bis; ++i) {
      *ziel++ = quelle.at(i);
    }
    arrayAusgegeben = true;
    return kopie;
  }

 protected:
  std::vector<double>* werte;
  bool arrayAusgegeben = false;
};

#endif  // MESSWERTE_MESSWERTE_H
