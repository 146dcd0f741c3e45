#ifndef MESSREIHE_BERICHT_REIHE_H
#define MESSREIHE_BERICHT_REIHE_H

#include <MesswerteA.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

namespace messreihe {

// The series, with its values in view for the histogram and the listing, which need them
// without a copy.
class Reihe : public MesswerteA {
 public:
  std::size_t fehlend = 0;  // values skipped as missing (--luecken, --fehlwert)

  const std::vector<double>& alleWerte() { return *werte; }

  // The library's mean (berechneMittelwert): the same additions in the same order, from the
  // first value on, but kept as the values come, so that the pass over them after the reading
  // is only for the values not yet added.
  double mittelwert() {
    summiereNach();
    return summe / static_cast<double>(getSize());
  }

  // How far apart the least and the greatest value are (0 without values), kept beside the sum.
  double spanne() {
    summiereNach();
    return summiert > 0 ? groesster - kleinster : 0.0;
  }

  // The greatest magnitude of a value (0 without values), kept beside the sum.
  double groessterBetrag() {
    summiereNach();
    return summiert > 0 ? std::max(-kleinster, groesster) : 0.0;
  }

  // Adds the values after the last one added to the sum. Only for values written: not between
  // platzFuer and the writing of the room it gave.
  void summiereNach() noexcept {
    const std::vector<double>& alle = *werte;
    double bisher = summe;
    double klein = kleinster;
    double gross = groesster;
    for (std::size_t i = summiert; i < alle.size(); ++i) {
      bisher = bisher + alle[i];
      klein = std::min(klein, alle[i]);
      gross = std::max(gross, alle[i]);
    }
    summe = bisher;
    kleinster = klein;
    groesster = gross;
    summiert = alle.size();
  }

  // More values to come at once, and a guess of all the series will then have (0: none).
  struct Zuwachs {
    std::size_t werte = 0;
    std::size_t schaetzung = 0;
  };

  // Room for zuwachs.werte values after the last, to be written in order from the place
  // returned, every one of them before the series is read. Where the store must grow, it grows
  // to the guess where that is more, and else as with add. As add, it stops at INT_MAX values.
  double* platzFuer(Zuwachs zuwachs) {
    const std::size_t vorher = werte->size();
    if (zuwachs.werte > static_cast<std::size_t>(std::numeric_limits<int>::max()) - vorher) {
      throw std::length_error("Messwerte::add: die Reihe hat schon INT_MAX Werte");
    }
    const std::size_t noetig = vorher + zuwachs.werte;
    if (noetig > werte->capacity()) {
      // A guess that was short grows the store by a quarter, not twice: it is near.
      const std::size_t platz = werte->capacity();
      const std::size_t sonst = zuwachs.schaetzung > 0 ? platz + platz / 4 : 2 * platz;
      werte->reserve(std::max({noetig, zuwachs.schaetzung, sonst}));
    }
    werte->resize(noetig);
    arrayAusgegeben = false;
    return werte->data() + vorher;
  }

  // The values at the end, as add takes them one after the other, in one copy: handing over ten
  // million values one by one was a good share of the serial adding. Past INT_MAX values add
  // refuses the first one too many, as it would one by one.
  void fuegeAn(const std::vector<double>& neu) {
    const auto grenze = static_cast<std::size_t>(std::numeric_limits<int>::max());
    const std::size_t platz = grenze - std::min(grenze, werte->size());
    const std::size_t anzahl = std::min(platz, neu.size());
    werte->insert(werte->end(), neu.begin(), neu.begin() + static_cast<std::ptrdiff_t>(anzahl));
    if (anzahl > 0) {
      arrayAusgegeben = false;
    }
    if (anzahl < neu.size()) {
      add(neu[anzahl]);  // throws std::length_error
    }
  }

  // Room for about that many more values at once. A store grown value by value touches twice
  // the memory it ends with, and fresh memory is what a long run waits for most. The count is a
  // guess, so room that cannot be had is no fault: the store then grows as values come. Room is
  // at least doubled, so that many small guesses (many files) still grow it geometrically.
  void erwarte(std::size_t mehr) noexcept {
    const std::size_t noetig = werte->size() + mehr;
    if (noetig <= werte->capacity()) {
      return;
    }
    try {
      werte->reserve(std::max(noetig, 2 * werte->capacity()));
    } catch (const std::exception&) {  // std::bad_alloc, or std::length_error past max_size()
    }
  }

 private:
  // Of the values before summiert: their sum, one after the other, the least and the greatest.
  double summe = 0.0;
  double kleinster = std::numeric_limits<double>::infinity();
  double groesster = -std::numeric_limits<double>::infinity();
  std::size_t summiert = 0;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_REIHE_H
