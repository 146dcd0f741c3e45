// The pages of a store faulted in on a helper ahead of its writer: as far ahead as allowed and
// no further, the bytes left as written, and nothing at all without a helper or for a small
// store.

#include <basis/Helfer.h>
#include <bericht/Vorlauf.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kSeite = 4096;
constexpr std::size_t kGroesse = std::size_t{96} << 20U;

// A fresh mapping, none of whose pages is in memory yet.
struct Bereich {
  char* anfang = static_cast<char*>(
      mmap(nullptr, kGroesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  Bereich() = default;
  Bereich(const Bereich&) = delete;
  Bereich& operator=(const Bereich&) = delete;
  ~Bereich() { munmap(anfang, kGroesse); }

  // Whether the page at versatz is in memory.
  [[nodiscard]] bool da(std::size_t versatz) const {
    unsigned char drin = 0;
    return mincore(anfang + versatz / kSeite * kSeite, 1, &drin) == 0 && (drin & 1U) != 0;
  }
};

// Waits up to five seconds for the page at versatz.
bool wirdDa(const Bereich& bereich, std::size_t versatz) {
  for (int i = 0; i < 500 && !bereich.da(versatz); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return bereich.da(versatz);
}

// With one helper, and with several, which take the pieces between them.
TEST(Vorlauf, FaultsInThePagesAheadOfTheWriterAndNoFurther) {
  for (const std::size_t helfer : {std::size_t{1}, messreihe::Vorlauf::kFaeden}) {
    SCOPED_TRACE(std::to_string(helfer) + " helpers");
    const Bereich bereich;
    ASSERT_NE(bereich.anfang, MAP_FAILED);
    constexpr std::size_t kGeschrieben = std::size_t{4} << 20U;
    constexpr std::size_t kVoraus = messreihe::Vorlauf::kVoraus;
    messreihe::Helferschar schar(helfer);
    {
      messreihe::Vorlauf vorlauf(schar);
      std::memset(bereich.anfang, 7, kGeschrieben);
      vorlauf.melde({bereich.anfang, bereich.anfang + kGeschrieben, bereich.anfang + kGroesse});
      for (std::size_t versatz = kGeschrieben; versatz < kGeschrieben + kVoraus;
           versatz += kSeite) {
        ASSERT_TRUE(wirdDa(bereich, versatz)) << versatz;  // no page between left out
      }
    }
    // A huge page may come whole where the system gives them unasked.
    EXPECT_FALSE(bereich.da(kGeschrieben + kVoraus + (std::size_t{2} << 20U)));
    EXPECT_FALSE(bereich.da(kGroesse - 1));
    for (const std::size_t versatz : {std::size_t{0}, kGeschrieben - 1}) {
      EXPECT_EQ(bereich.anfang[versatz], 7);
    }
    EXPECT_EQ(bereich.anfang[kGeschrieben], 0);  // faulted in, not written
  }
}

// Without a helper, or for a store too small to be worth one, no page is touched.
TEST(Vorlauf, LeavesTheStoreAloneWithoutAHelperOrWhenSmall) {
  struct Fall {
    std::size_t helfer;
    std::size_t platz;  // after what is written
  };
  const Fall faelle[] = {{0, kGroesse - kSeite}, {1, messreihe::Vorlauf::kAb - kSeite}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::to_string(fall.helfer) + " helpers, room " + std::to_string(fall.platz));
    const Bereich bereich;
    ASSERT_NE(bereich.anfang, MAP_FAILED);
    messreihe::Helferschar schar(fall.helfer);
    {
      messreihe::Vorlauf vorlauf(schar);
      vorlauf.melde(
          {bereich.anfang, bereich.anfang + kSeite, bereich.anfang + kSeite + fall.platz});
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(bereich.da(2 * kSeite));
  }
}

// The writer goes on while the helper faults in, and moves to a larger store, as a series that
// grows: every byte it wrote stays as written.
TEST(Vorlauf, KeepsWhatIsWrittenWhileTheWriterGoesOn) {
  const Bereich erster;
  const Bereich zweiter;
  ASSERT_NE(erster.anfang, MAP_FAILED);
  ASSERT_NE(zweiter.anfang, MAP_FAILED);
  constexpr std::size_t kSchritt = std::size_t{1} << 20U;
  constexpr std::size_t kWechsel = kGroesse / 2;
  messreihe::Helferschar schar(2);
  {
    messreihe::Vorlauf vorlauf(schar);
    for (std::size_t bisher = 0; bisher < kGroesse; bisher += kSchritt) {
      const Bereich& bereich = bisher < kWechsel ? erster : zweiter;
      if (bisher == kWechsel) {
        std::memcpy(zweiter.anfang, erster.anfang, kWechsel);
      }
      std::memset(bereich.anfang + bisher, static_cast<int>(1 + bisher / kSchritt % 250), kSchritt);
      vorlauf.melde({bereich.anfang, bereich.anfang + bisher + kSchritt,
                     bereich.anfang + (bisher < kWechsel ? kWechsel : kGroesse)});
    }
  }
  for (std::size_t bisher = 0; bisher < kGroesse; bisher += kSchritt) {
    SCOPED_TRACE(bisher);
    const auto erwartet = static_cast<char>(1 + bisher / kSchritt % 250);
    EXPECT_EQ(zweiter.anfang[bisher], erwartet);
    EXPECT_EQ(zweiter.anfang[bisher + kSchritt - 1], erwartet);
  }
}

}  // namespace
