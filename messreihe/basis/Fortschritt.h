#ifndef MESSREIHE_BASIS_FORTSCHRITT_H
#define MESSREIHE_BASIS_FORTSCHRITT_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace messreihe {

// The progress line of a run: bytes read, of how many when gesamt (not 0) says, the rate over
// sekunden, and the time left, as "messreihe: 312 MB von 788 MB gelesen (39 %), 156 MB/s, noch
// 3 s", or without gesamt "messreihe: 312 MB gelesen, 156 MB/s". At most breite - 1 bytes where
// breite (not 0) is the terminal's width, so that the line never wraps and can be erased.
std::string fortschrittsZeile(std::uint64_t gelesen, std::uint64_t gesamt, double sekunden,
                              std::size_t breite = 0);

// Shows the progress line on a terminal, from kAb seconds into the run on, anew at each tick,
// and erases it. What it writes to, the bytes read and the clock come from outside, so that a
// test can drive it; the program passes the terminal, gelesenBisher and a steady clock.
class Fortschritt {
 public:
  static constexpr double kAb = 1.0;  // a shorter run shows nothing

  struct Quellen {
    std::function<void(std::string_view)> zeige;  // writes to the terminal
    std::function<std::uint64_t()> gelesen;
    std::function<double()> uhr;  // seconds since the run began
  };

  // bytes: of all inputs, 0 when not known; spalten: the terminal's width, 0 when not known.
  Fortschritt(Quellen quellen, std::uint64_t bytes, std::size_t spalten);

  // The line anew, once the run has passed kAb seconds.
  void ticke();
  // Erases the line, if one is shown.
  void loesche();

 private:
  Quellen von;
  std::uint64_t gesamt;
  std::size_t breite;
  bool gezeigt = false;
};

// Runs a Fortschritt on a thread of its own, a tick every kTakt, for as long as this lives; the
// line is erased when it ends. Throws std::system_error when the system gives no thread.
class Fortschrittsfaden {
 public:
  static constexpr std::chrono::milliseconds kTakt{250};

  explicit Fortschrittsfaden(Fortschritt anzeige);
  Fortschrittsfaden(const Fortschrittsfaden&) = delete;
  Fortschrittsfaden& operator=(const Fortschrittsfaden&) = delete;
  ~Fortschrittsfaden();

 private:
  Fortschritt fortschritt;
  std::mutex mutex;
  std::condition_variable halt;
  bool ende = false;  // guarded by mutex
  std::thread faden;
};

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_FORTSCHRITT_H
