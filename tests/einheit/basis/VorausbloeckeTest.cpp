// Blocks made ahead on a helper: never more than the caller says it may still take, never more
// than voraus of them ready, each with room for all its values; without a helper, or once
// stopped, each block is made when it is taken.

#include <basis/Helfer.h>
#include <basis/Vorausbloecke.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kWerte = 3000;  // not a whole number of pages

// Waits, a few seconds at most, until the blocks made are anzahl; then a little longer, so that
// a helper that would make one too many has had the time to.
std::size_t gemachtNachWarten(messreihe::Vorausbloecke& bloecke, std::size_t anzahl) {
  const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (bloecke.gemacht() < anzahl && std::chrono::steady_clock::now() < bis) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return bloecke.gemacht();
}

// Every value of the block written and read back: a block short of its room is out of bounds,
// which the sanitizer presets see.
void fuelle(const std::unique_ptr<double[]>& block, double wert) {
  for (std::size_t i = 0; i < kWerte; ++i) {
    block[i] = wert + static_cast<double>(i);
  }
  for (std::size_t i = 0; i < kWerte; ++i) {
    ASSERT_EQ(block[i], wert + static_cast<double>(i));
  }
}

TEST(Vorausbloecke, MakesAheadNoMoreThanMayBeTakenNorThanVorausAtATime) {
  messreihe::Helferschar schar(2);
  messreihe::Vorausbloecke bloecke(kWerte, 2, &schar);
  std::vector<std::unique_ptr<double[]>> genommen;
  genommen.push_back(bloecke.nimm(5));  // made here; the helper starts behind it
  EXPECT_EQ(gemachtNachWarten(bloecke, 3), 3U) << "two ready, not more";
  genommen.push_back(bloecke.nimm(3));  // a ready one; the helper makes one more
  EXPECT_EQ(gemachtNachWarten(bloecke, 4), 4U);
  genommen.push_back(bloecke.nimm(1));  // one left ready, and no more may be
  EXPECT_EQ(gemachtNachWarten(bloecke, 4), 4U);
  genommen.push_back(bloecke.nimm(0));
  genommen.push_back(bloecke.nimm(0));  // none ready: made here
  EXPECT_EQ(gemachtNachWarten(bloecke, 5), 5U);
  for (std::size_t b = 0; b < genommen.size(); ++b) {
    SCOPED_TRACE(b);
    fuelle(genommen[b], 1000.0 * static_cast<double>(b));
  }
  // Stopped, the helper makes nothing more; a block taken is still made.
  bloecke.halteAn();
  fuelle(bloecke.nimm(9), -1.0);
  EXPECT_EQ(gemachtNachWarten(bloecke, 6), 6U);
}

TEST(Vorausbloecke, WithoutAHelperEachBlockIsMadeWhenTaken) {
  messreihe::Helferschar keine(0);
  messreihe::Helferschar verweigert(1, [](const std::function<void()>&) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  struct Fall {
    const char* name;
    messreihe::Helferschar* schar;
  };
  for (const Fall& fall : {Fall{"no Helferschar", nullptr}, Fall{"none allowed", &keine},
                           Fall{"the system gives no thread", &verweigert}}) {
    SCOPED_TRACE(fall.name);
    messreihe::Vorausbloecke bloecke(kWerte, 2, fall.schar);
    for (std::size_t b = 0; b < 3; ++b) {
      fuelle(bloecke.nimm(10), static_cast<double>(b));
      EXPECT_EQ(bloecke.gemacht(), b + 1);
    }
  }
}

}  // namespace
