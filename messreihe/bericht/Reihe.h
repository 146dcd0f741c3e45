#ifndef MESSREIHE_BERICHT_REIHE_H
#define MESSREIHE_BERICHT_REIHE_H

#include <MesswerteA.h>

#include <cstddef>
#include <vector>

namespace messreihe {

// The series, with its values in view for the histogram and the listing, which need them
// without a copy.
class Reihe : public MesswerteA {
 public:
  const std::vector<double>& alleWerte() { return *werte; }

  // Room for that many more values at once. A store grown value by value touches twice the
  // memory it ends with, and fresh memory is what a long run waits for most.
  void erwarte(std::size_t mehr) {
    if (werte->size() + mehr > werte->capacity()) {
      werte->reserve(werte->size() + mehr);
    }
  }
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_REIHE_H
