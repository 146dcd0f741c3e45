#ifndef MESSREIHE_FLIESSBAND_H
#define MESSREIHE_FLIESSBAND_H

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace messreihe {

// Starts a thread running lauf, as std::thread's constructor does: throws std::system_error when
// the system has no thread to give. A test passes one that fails.
using Fadenstart = std::function<std::thread(std::function<void()>)>;

inline std::thread starteFaden(std::function<void()> lauf) { return std::thread(std::move(lauf)); }

// Pieces that the calling thread fills, hands over and takes back in the order it handed them
// over, worked by arbeit on helper threads in between. Places are reused only once taken back.
//
// Whatever a helper has not taken by the time its piece is wanted back, the calling thread
// works itself. So the band needs no helper at all: one that cannot be started makes the band
// slower, never changes what comes back. A helper ends when the band does, after its piece.
//
// Filling and taking back may also happen on two threads, a producer and a consumer: the
// producer then waits for a free place (wartePlatz), and closes the band when it has no more
// (schliesse); the consumer waits for a piece (warteStueck) and may stop the producer (halteAn).
template <typename Stueck>
class Fliessband {
 public:
  Fliessband(std::size_t plaetze, std::function<void(Stueck&)> arbeit, std::size_t helfer,
             Fadenstart start)
      : ring(std::max<std::size_t>(plaetze, 1)),
        arbeite(std::move(arbeit)),
        hoechstens(helfer),
        starte(std::move(start)) {
    faeden.reserve(helfer);  // so that a started thread always finds its place in faeden
  }
  Fliessband(const Fliessband&) = delete;
  Fliessband& operator=(const Fliessband&) = delete;
  ~Fliessband() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      geschlossen = true;
    }
    arbeitDa.notify_all();
    for (std::thread& faden : faeden) {
      faden.join();
    }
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

  // The producer's: waits until a place is free; false once the consumer has stopped it.
  bool wartePlatz() {
    std::unique_lock<std::mutex> sperre(mutex);
    platzFrei.wait(sperre, [&] { return gegeben - genommen < ring.size() || angehalten; });
    return !angehalten;
  }

  // The producer's: no more pieces come.
  void schliesse() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      zu = true;
    }
    fertig.notify_all();
  }

  // The consumer's: waits until a piece was handed over; false once the band is closed and
  // every piece taken back.
  bool warteStueck() {
    std::unique_lock<std::mutex> sperre(mutex);
    fertig.wait(sperre, [&] { return gegeben > genommen || zu; });
    return gegeben > genommen;
  }

  // The consumer's: the producer is to hand over nothing more.
  void halteAn() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      angehalten = true;
    }
    platzFrei.notify_all();
  }

  // The place to fill next; not while voll().
  Stueck& naechstes() { return ring[gegeben % ring.size()].stueck; }

  // Hands over the piece filled in naechstes(), and starts one more helper while there may be.
  void gib() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      ++gegeben;
    }
    arbeitDa.notify_one();
    fertig.notify_all();  // a consumer may wait for it
    starteHelfer(1);
  }

  // Starts every helper still missing, so that nothing is started later on.
  void starteAlle() { starteHelfer(hoechstens); }

  // Waits for the oldest piece to be worked, or works it, and passes it to nimm; returns what
  // nimm returns. Rethrows what working it threw, with the piece taken back. Not while leer().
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
        fertig.wait(sperre, [&] { return platz->fertig; });
        platz->fertig = false;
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
    const bool weiter = nimm(platz->stueck);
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

 private:
  struct Platz {
    Stueck stueck;
    bool fertig = false;  // a helper has worked it; guarded by mutex
    std::exception_ptr fehler;
  };

  // The oldest place is free again, once its piece is taken; a producer may wait for it.
  void gibFrei() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      ++genommen;
    }
    platzFrei.notify_one();
  }

  // The one place where helpers start. When the system has no thread to give, the band goes on
  // with the helpers it has, down to none, and starts no more.
  void starteHelfer(std::size_t anzahl) {
    for (; anzahl > 0 && faeden.size() < hoechstens; --anzahl) {
      try {
        faeden.push_back(starte([this] { hilf(); }));
      } catch (const std::system_error&) {
        hoechstens = faeden.size();
      }
    }
  }

  void hilf() {
    std::unique_lock<std::mutex> sperre(mutex);
    for (;;) {
      arbeitDa.wait(sperre, [&] { return geschlossen || vergeben < gegeben; });
      if (geschlossen) {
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
      platz.fertig = true;
      fertig.notify_one();
    }
  }

  std::vector<Platz> ring;
  const std::function<void(Stueck&)> arbeite;
  std::size_t hoechstens;  // helpers to start at most
  const Fadenstart starte;
  std::vector<std::thread> faeden;

  std::mutex mutex;
  std::condition_variable arbeitDa;   // a piece waits for a helper, or the band closes
  std::condition_variable fertig;     // a helper has worked a piece, or one was handed over
  std::condition_variable platzFrei;  // a place is free again, or the producer is stopped
  // Counts of pieces since the band began, guarded by mutex.
  std::size_t gegeben = 0;   // handed over
  std::size_t vergeben = 0;  // taken up by a helper or the caller
  std::size_t genommen = 0;  // taken back
  bool geschlossen = false;  // the band ends: helpers stop
  bool zu = false;           // the producer hands over no more
  bool angehalten = false;   // the consumer wants no more
};

}  // namespace messreihe

#endif  // MESSREIHE_FLIESSBAND_H
