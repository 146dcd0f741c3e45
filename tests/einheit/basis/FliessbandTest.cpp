// The band that messreihe parses and formats on: every piece comes back once, worked once, in
// the order handed over, however many helpers could be started.

#include <basis/Fliessband.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct Stueck {
  int nummer = -1;
  int gearbeitet = 0;  // times worked since filled
  std::atomic<bool> inArbeit{false};
};

// Starts threads until the given start, which fails as pthread_create does under a limit.
messreihe::Fadenstart scheitertBei(int start, std::atomic<int>& starts) {
  return [start, &starts](std::function<void()> lauf) {
    if (++starts == start) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::move(lauf));
  };
}

void arbeite(Stueck& stueck) {
  // A place handed out again while a thread still works it would be caught here.
  EXPECT_FALSE(stueck.inArbeit.exchange(true)) << "piece " << stueck.nummer;
  ++stueck.gearbeitet;
  std::this_thread::yield();
  stueck.inArbeit = false;
}

TEST(Fliessband, GivesEveryPieceBackOnceWorkedInOrderWhateverTheHelpers) {
  constexpr std::size_t kStuecke = 200;
  struct Fall {
    std::size_t helfer;
    int scheitertBeiStart;  // 0: every start succeeds
  };
  const Fall faelle[] = {{0, 0}, {1, 0}, {3, 0}, {8, 0}, {8, 1}, {8, 4}, {8, 8}, {300, 150}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::to_string(fall.helfer) + " helpers, start " +
                 std::to_string(fall.scheitertBeiStart) + " fails");
    std::atomic<int> starts{0};
    std::vector<int> zurueck;
    {
      messreihe::Helferschar helferschar(fall.helfer, scheitertBei(fall.scheitertBeiStart, starts));
      messreihe::Fliessband<Stueck> band(5, arbeite, fall.helfer, helferschar);
      band.fuerJedes(
          kStuecke,
          [](Stueck& stueck, std::size_t i) {
            stueck.nummer = static_cast<int>(i);
            stueck.gearbeitet = 0;
          },
          [&](const Stueck& stueck) {
            EXPECT_EQ(stueck.gearbeitet, 1) << "piece " << stueck.nummer;
            zurueck.push_back(stueck.nummer);
          });
    }
    ASSERT_EQ(zurueck.size(), kStuecke);
    for (std::size_t i = 0; i < kStuecke; ++i) {
      EXPECT_EQ(zurueck[i], static_cast<int>(i));
    }
    // After a failed start the band tries no other.
    const auto erwarteteStarts = static_cast<int>(
        fall.scheitertBeiStart == 0 ? std::min<std::size_t>(fall.helfer, kStuecke)
                                    : static_cast<std::size_t>(fall.scheitertBeiStart));
    EXPECT_EQ(starts.load(), erwarteteStarts);
  }
}

// What working a piece throws (std::bad_alloc, say) must reach the caller with that piece, on a
// helper or on the calling thread, and the band must go on: its place free again, the later
// pieces still coming back, and no hang or terminate when it closes.
TEST(Fliessband, PassesAnExceptionOnWithItsPieceAndGoesOn) {
  for (const std::size_t helfer : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(std::to_string(helfer) + " helpers");
    std::atomic<int> gearbeitet{0};
    messreihe::Helferschar helferschar(helfer);
    messreihe::Fliessband<int> band(
        4,
        [&gearbeitet](int& stueck) {
          ++gearbeitet;
          if (stueck == 2) {
            throw std::runtime_error("piece 2");
          }
        },
        helfer, helferschar);
    band.holeAlleHelfer();
    for (int i = 0; i < 4; ++i) {
      band.naechstes() = i;
      band.gib();
    }
    // With helpers, the caller takes none back until they have worked every piece, so that none
    // is the caller's own.
    while (helfer > 0 && gearbeitet < 4) {
      std::this_thread::yield();
    }
    std::vector<int> zurueck;
    const auto nimm = [&](int stueck) {
      zurueck.push_back(stueck);
      return true;
    };
    band.nimmAeltestes(nimm);
    band.nimmAeltestes(nimm);
    EXPECT_THROW(band.nimmAeltestes(nimm), std::runtime_error);
    band.nimmAeltestes(nimm);
    EXPECT_TRUE(band.leer());
    band.naechstes() = 4;
    band.gib();
    band.nimmAeltestes(nimm);
    EXPECT_EQ(zurueck, (std::vector<int>{0, 1, 3, 4}));
  }
}

}  // namespace
