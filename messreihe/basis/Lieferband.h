#ifndef MESSREIHE_BASIS_LIEFERBAND_H
#define MESSREIHE_BASIS_LIEFERBAND_H

#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "basis/Fliessband.h"

namespace messreihe {

// A band whose pieces are filled on one thread, the producer, and taken back on another, the
// consumer. The producer waits for a free place (wartePlatz) and closes the band when it has no
// more (schliesse); the consumer waits for a piece (warteStueck) and may stop the producer
// (halteAn). Either may also be the one thread that does both, as on a Fliessband.
template <typename Stueck>
class Lieferband : public Fliessband<Stueck> {
 public:
  using Fliessband<Stueck>::Fliessband;

  // The producer's: waits until a place is free; false once the consumer has stopped it.
  bool wartePlatz() {
    std::unique_lock<std::mutex> sperre(this->mutex);
    this->platzFrei.wait(
        sperre, [&] { return this->gegeben - this->genommen < this->plaetze() || angehalten; });
    return !angehalten;
  }

  // The producer's: no more pieces come.
  void schliesse() {
    {
      const std::lock_guard<std::mutex> sperre(this->mutex);
      zu = true;
    }
    this->fortschritt.notify_all();
  }

  // The consumer's: waits until a piece was handed over; false once the band is closed and
  // every piece taken back.
  bool warteStueck() {
    std::unique_lock<std::mutex> sperre(this->mutex);
    this->fortschritt.wait(sperre, [&] { return this->gegeben > this->genommen || zu; });
    return this->gegeben > this->genommen;
  }

  // The consumer's: the producer is to hand over nothing more.
  void halteAn() {
    {
      const std::lock_guard<std::mutex> sperre(this->mutex);
      angehalten = true;
    }
    this->platzFrei.notify_all();
  }

 private:
  bool zu = false;          // the producer hands over no more; guarded by mutex
  bool angehalten = false;  // the consumer wants no more; guarded by mutex
};

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_LIEFERBAND_H
