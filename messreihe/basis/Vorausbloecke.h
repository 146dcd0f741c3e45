#ifndef MESSREIHE_BASIS_VORAUSBLOECKE_H
#define MESSREIHE_BASIS_VORAUSBLOECKE_H

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "basis/Helfer.h"

namespace messreihe {

// Blocks of room for doubles, made on a helper ahead of their use, each page written once: the
// kernel's work on fresh memory (a huge page zeroed, 2 MiB at a time) then falls on the helper,
// not on the one thread that fills the blocks in input order. On ten million values held that
// work was 13 to 30 ms of that thread's 55, and when the kernel first had to compact memory for
// huge pages, hundreds.
//
// The helper makes no more blocks than the caller says it may still take, and keeps at most
// voraus of them ready. Where no helper can be had, or it could not get memory, each block is
// made when it is taken: slower, never other room.
class Vorausbloecke {
 public:
  // groesse: the values a block has room for; schar: where the helper comes from, none without.
  // The room for the blocks ready is made here, so that the helper never asks for memory but
  // for a block: what it cannot have it does without.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a size and a count
  Vorausbloecke(std::size_t groesse, std::size_t voraus, Helferschar* schar)
      : werteJeBlock(groesse), hoechstens(voraus), helferschar(schar) {
    bereit.reserve(hoechstens);
  }
  Vorausbloecke(const Vorausbloecke&) = delete;
  Vorausbloecke& operator=(const Vorausbloecke&) = delete;
  ~Vorausbloecke() = default;  // the helper is stopped first (lauf is the last member)

  // A block of room for groesse values, its contents unspecified: one made ahead, else one made
  // here. danach: how many more the caller may take at most, which the helper keeps within.
  std::unique_ptr<double[]> nimm(std::size_t danach);

  // The caller takes no more: the helper stops, and the blocks ready are let go.
  void halteAn();

  // Blocks made so far, taken or ready (for tests).
  [[nodiscard]] std::size_t gemacht();

 private:
  [[nodiscard]] std::unique_ptr<double[]> frisch() const;
  void fertige();

  const std::size_t werteJeBlock;
  const std::size_t hoechstens;
  Helferschar* helferschar;
  std::mutex mutex;
  std::condition_variable wunsch;                 // a block may be made, or the helper is to stop
  std::condition_variable fertig;                 // the helper has made a block, or given up
  std::vector<std::unique_ptr<double[]>> bereit;  // oldest first; guarded by mutex, as below
  std::size_t erlaubt = 0;                        // blocks the caller may still take
  std::size_t anzahl = 0;                         // made so far
  bool inArbeit = false;                          // the helper is making one
  bool ende = false;                              // no more: halteAn, or no memory
  bool gestartet = false;                         // on the caller's thread only
  std::optional<Nebenlauf> lauf;
};

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_VORAUSBLOECKE_H
