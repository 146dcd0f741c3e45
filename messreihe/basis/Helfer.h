#ifndef MESSREIHE_BASIS_HELFER_H
#define MESSREIHE_BASIS_HELFER_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace messreihe {

// Starts a thread running lauf, as std::thread's constructor does: throws std::system_error when
// the system has no thread to give. A test passes one that fails.
using Fadenstart = std::function<std::thread(std::function<void()>)>;

inline std::thread starteFaden(std::function<void()> lauf) { return std::thread(std::move(lauf)); }

// The processors this process may run on (taskset, a container's cpuset), at least 1. The
// machine's count (hardware_concurrency) put twelve threads on one processor under taskset -c 0,
// where they cost more than they gave.
unsigned nutzbareProzessoren();

// The helper threads of a run, shared by everything that works on helpers, so that all of them
// together never start more than anzahl threads, however many bands ask. A thread, once
// started, takes one task after the other until the Helferschar ends.
class Helferschar {
 public:
  explicit Helferschar(std::size_t anzahl, Fadenstart start = starteFaden);
  Helferschar(const Helferschar&) = delete;
  Helferschar& operator=(const Helferschar&) = delete;
  ~Helferschar();  // every task given has ended by then, or ends now

  // Runs auftrag on an idle helper, or on a new one while there may be more. False when every
  // helper is busy and no more may be started; throws std::system_error when the system gives
  // no thread (the Helferschar stays usable). auftrag must not throw.
  bool uebernimm(std::function<void()> auftrag);

  // Threads started so far.
  [[nodiscard]] std::size_t gestartet();

 private:
  void arbeite();

  const std::size_t hoechstens;
  const Fadenstart starte;
  std::mutex mutex;
  std::condition_variable auftragDa;  // a task waits, or the Helferschar ends
  std::vector<std::thread> faeden;
  std::deque<std::function<void()>> auftraege;  // given to idle helpers, not yet taken
  std::size_t untaetig = 0;                     // helpers waiting for a task
  bool ende = false;
};

// A task on a helper of its own, if one can be had, for as long as this lives. At its end,
// however it is left, it calls halteAn, which is to make the task end soon, and waits for it.
class Nebenlauf {
 public:
  Nebenlauf(Helferschar& schar, std::function<void()> auftrag, std::function<void()> anhalten);
  Nebenlauf(const Nebenlauf&) = delete;
  Nebenlauf& operator=(const Nebenlauf&) = delete;
  ~Nebenlauf();

  // False when no helper could be had: the task does not run.
  [[nodiscard]] bool laeuft() const { return gestartet; }

 private:
  std::function<void()> halteAn;
  bool gestartet = false;
  std::mutex mutex;
  std::condition_variable beendet;
  bool fertig = false;  // the task has ended; guarded by mutex
};

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_HELFER_H
