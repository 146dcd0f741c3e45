// The helpers of a run: never more threads than allowed, however many ask, reused once idle,
// and a start the system refuses changes nothing but the count.

#include <basis/Helfer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Tasks that wait until opened.
struct Schranke {
  std::mutex mutex;
  std::condition_variable auf;
  bool offen = false;
  std::atomic<int> laufend{0};
  std::atomic<int> erledigt{0};

  void warte() {
    ++laufend;
    std::unique_lock<std::mutex> sperre(mutex);
    auf.wait(sperre, [this] { return offen; });
    ++erledigt;
  }
  void oeffne() {
    {
      const std::lock_guard<std::mutex> sperre(mutex);
      offen = true;
    }
    auf.notify_all();
  }
};

TEST(Helfer, StartsNoMoreThreadsThanAllowedAndReusesThem) {
  std::atomic<int> starts{0};
  Schranke schranke;
  {
    messreihe::Helferschar schar(3, [&starts](std::function<void()> lauf) {
      ++starts;
      return std::thread(std::move(lauf));
    });
    int angenommen = 0;
    for (int i = 0; i < 10; ++i) {
      angenommen += schar.uebernimm([&schranke] { schranke.warte(); }) ? 1 : 0;
    }
    EXPECT_EQ(angenommen, 3);
    schranke.oeffne();
    while (schranke.erledigt < 3) {
      std::this_thread::yield();
    }
    // Idle again: the next tasks go to the threads there are.
    std::atomic<int> spaeter{0};
    for (int i = 0; i < 20; ++i) {
      while (!schar.uebernimm([&spaeter] { ++spaeter; })) {
        std::this_thread::yield();
      }
    }
    while (spaeter < 20) {
      std::this_thread::yield();
    }
    EXPECT_EQ(schar.gestartet(), 3U);
  }
  EXPECT_EQ(starts, 3);
}

TEST(Helfer, AStartTheSystemRefusesLeavesTheHelferscharUsable) {
  int starts = 0;
  messreihe::Helferschar schar(2, [&starts](std::function<void()> lauf) {
    if (++starts == 1) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::move(lauf));
  });
  EXPECT_THROW(schar.uebernimm([] {}), std::system_error);
  std::atomic<bool> gelaufen{false};
  EXPECT_TRUE(schar.uebernimm([&gelaufen] { gelaufen = true; }));
  while (!gelaufen) {
    std::this_thread::yield();
  }
  EXPECT_EQ(schar.gestartet(), 1U);
}

TEST(Helfer, ANebenlaufStopsItsTaskAndWaitsForIt) {
  messreihe::Helferschar schar(1);
  std::atomic<bool> halt{false};
  std::atomic<bool> beendet{false};
  {
    const messreihe::Nebenlauf lauf(
        schar,
        [&] {
          while (!halt) {
            std::this_thread::yield();
          }
          beendet = true;
        },
        [&halt] { halt = true; });
    EXPECT_TRUE(lauf.laeuft());
  }
  EXPECT_TRUE(beendet);
  // Without a helper to be had the task does not run, and nothing waits.
  messreihe::Helferschar keine(0);
  bool gelaufen = false;
  const messreihe::Nebenlauf ohne(
      keine, [&gelaufen] { gelaufen = true; }, [] {});
  EXPECT_FALSE(ohne.laeuft());
  EXPECT_FALSE(gelaufen);
}

}  // namespace
