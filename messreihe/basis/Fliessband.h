#ifndef MESSREIHE_BASIS_FLIESSBAND_H
#define MESSREIHE_BASIS_FLIESSBAND_H

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "basis/Helfer.h"

namespace messreihe {

// Pieces that the calling thread fills, hands over and takes back in the order it handed them
// over, worked by arbeit on helpers in between. Places are reused only once taken back.
//
// Whatever a helper has not taken by the time its piece is wanted back, the calling thread
// works itself. So the band needs no helper at all: one that cannot be had makes the band
// slower, never changes what comes back. The band asks its Helferschar for up to helfer of
// them, one a piece handed over; a helper stays with the band until the band ends.
template <typename Stueck>
class Fliessband {
 public:
  Fliessband(std::size_t plaetze, std::function<void(Stueck&)> arbeit, std::size_t helfer,
             Helferschar& helferschar)
      : ring(std::max<std::size_t>(plaetze, 1)),
        arbeite(std::move(arbeit)),
        hoechstens(helfer),
        schar(helferschar) {}
  Fliessband(const Fliessband&) = delete;
  Fliessband& operator=(const Fliessband&) = delete;
  ~Fliessband() {
    std::unique_lock<std::mutex> sperre(mutex);
    geschlossen = true;
    arbeitDa.notify_all();
    helferFort.wait(sperre, [&] { return helfend == 0; });
  }

  // Every place holds a piece not yet taken back: take the oldest back before filling another.
  [[nodiscard]] bool voll() {
    const std::lock_guard<std::mutex> sperre(mutex);
    return gegeben - genommen == ring.size();
  }
  [[nodiscard]] bool leer() {
    const std::lock_guard<std::mutex> sperre(mutex);
    return gegeben == genommen;
  }

  // The place to fill next; not while voll().
  Stueck& naechstes() { return ring[gegeben % ring.size()].stueck; }

  // Hands over the piece filled in naechstes(), and asks for one more helper while there may be.
  void gib() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      ++gegeben;
    }
    arbeitDa.notify_one();
    fortschritt.notify_all();  // a consumer may wait for it
    holeHelfer(1);
  }

  // Where the band's helpers come from.
  Helferschar& helferschar() { return schar; }

  // Asks for every helper still missing, so that none is started later on.
  void holeAlleHelfer() { holeHelfer(hoechstens); }

  // Waits for the oldest piece to be worked, or works it, and passes it to nimm; returns what
  // nimm returns. Rethrows what working it or nimm threw, with the piece taken back. Not while
  // leer().
  template <typename Nimm>
  bool nimmAeltestes(Nimm&& nimm) {
    bool selbst = false;
    Platz* platz = nullptr;
    {
      std::unique_lock<std::mutex> sperre(mutex);
      platz = &ring[genommen % ring.size()];
      if (vergeben == genommen) {
        ++vergeben;
        selbst = true;
      } else {
        fortschritt.wait(sperre, [&] { return platz->bearbeitet; });
        platz->bearbeitet = false;
      }
    }
    if (selbst) {
      try {
        arbeite(platz->stueck);
      } catch (...) {
        gibFrei();  // as for a helper's failure: the place is free, the band goes on
        throw;
      }
    } else if (platz->fehler) {
      gibFrei();
      std::rethrow_exception(std::exchange(platz->fehler, nullptr));
    }
    bool weiter = false;
    try {
      weiter = nimm(platz->stueck);
    } catch (...) {
      gibFrei();  // taken back all the same: the band may be emptied after the failure
      throw;
    }
    gibFrei();
    return weiter;
  }

  // Takes back every piece still on the band, oldest first, while nimm returns true; false
  // once it returned false.
  template <typename Nimm>
  bool nimmAlle(Nimm&& nimm) {
    while (!leer()) {
      if (!nimmAeltestes(nimm)) {
        return false;
      }
    }
    return true;
  }

  // One piece for each i below anzahl: filled by fuelle(piece, i), worked, and passed to
  // nimm(piece) in order; pieces are filled while earlier ones are worked, as far as the places
  // go.
  template <typename Fuelle, typename Nimm>
  void fuerJedes(std::size_t anzahl, Fuelle&& fuelle, Nimm&& nimm) {
    const auto weiter = [&nimm](Stueck& stueck) {
      nimm(stueck);
      return true;
    };
    for (std::size_t i = 0; i < anzahl; ++i) {
      if (voll()) {
        nimmAeltestes(weiter);
      }
      fuelle(naechstes(), i);
      gib();
    }
    nimmAlle(weiter);
  }

 protected:
  // The oldest place is free again, once its piece is taken; a producer may wait for it.
  void gibFrei() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      ++genommen;
    }
    platzFrei.notify_one();
  }

  [[nodiscard]] std::size_t plaetze() const { return ring.size(); }

  std::mutex mutex;
  std::condition_variable fortschritt;  // a helper has worked a piece, or one was handed over
  std::condition_variable platzFrei;    // a place is free again
  // Counts of pieces since the band began, guarded by mutex.
  std::size_t gegeben = 0;   // handed over
  std::size_t vergeben = 0;  // taken up by a helper or the caller
  std::size_t genommen = 0;  // taken back

 private:
  struct Platz {
    Stueck stueck;
    bool bearbeitet = false;  // a helper has worked it; guarded by mutex
    std::exception_ptr fehler;
  };

  // The one place where helpers are asked for. When the system has no thread to give, the band
  // goes on with the helpers it has, down to none, and asks for no more; when the Helferschar
  // has none free, it asks again with the next piece.
  void holeHelfer(std::size_t anzahl) {
    for (; anzahl > 0 && geholt < hoechstens; --anzahl) {
      {
        const std::lock_guard<std::mutex> sperre(mutex);
        ++helfend;  // before the helper can end
      }
      bool bekommen = false;
      try {
        bekommen = schar.uebernimm([this] { hilf(); });
      } catch (const std::system_error&) {
        hoechstens = geholt;
      } catch (...) {
        keinHelfer();  // std::bad_alloc: the band goes on, its caller hears of it
        throw;
      }
      if (!bekommen) {
        keinHelfer();
        return;
      }
      ++geholt;
    }
  }

  void keinHelfer() {
    const std::lock_guard<std::mutex> sperre(mutex);
    --helfend;
  }

  void hilf() {
    std::unique_lock<std::mutex> sperre(mutex);
    for (;;) {
      arbeitDa.wait(sperre, [&] { return geschlossen || vergeben < gegeben; });
      if (geschlossen) {
        --helfend;
        helferFort.notify_all();  // under the mutex: the band may end as soon as it is free
        return;
      }
      Platz& platz = ring[vergeben++ % ring.size()];
      sperre.unlock();
      try {
        arbeite(platz.stueck);
      } catch (...) {
        platz.fehler = std::current_exception();
      }
      sperre.lock();
      platz.bearbeitet = true;
      fortschritt.notify_one();
    }
  }

  std::vector<Platz> ring;
  const std::function<void(Stueck&)> arbeite;
  std::size_t hoechstens;  // helpers to ask for at most
  std::size_t geholt = 0;  // helpers had, on the filling thread only
  Helferschar& schar;
  std::condition_variable arbeitDa;    // a piece waits for a helper, or the band closes
  std::condition_variable helferFort;  // a helper has left the band
  std::size_t helfend = 0;             // helpers given a task for the band, guarded by mutex
  bool geschlossen = false;            // the band ends: helpers leave
};

// A part of a range: from von up to, not including, bis.
struct Abschnitt {
  std::size_t von = 0;
  std::size_t bis = 0;
};

// fuerJedes over the range from 0 to anzahl, cut in parts of jeTeil: fuelle(piece, part), the
// last part shorter where the range ends.
template <typename Stueck, typename Fuelle, typename Nimm>
void inTeilen(Fliessband<Stueck>& band, std::size_t anzahl, std::size_t jeTeil, Fuelle&& fuelle,
              Nimm&& nimm) {
  band.fuerJedes((anzahl + jeTeil - 1) / jeTeil,
                 [&fuelle, anzahl, jeTeil](Stueck& stueck, std::size_t i) {
                   const std::size_t von = i * jeTeil;
                   fuelle(stueck, Abschnitt{von, std::min(anzahl, von + jeTeil)});
                 },
                 std::forward<Nimm>(nimm));
}

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_FLIESSBAND_H
