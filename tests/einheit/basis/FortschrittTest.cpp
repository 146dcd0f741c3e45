// The progress line: its text worked by hand for sizes, rates and times left; when it shows and
// how it is erased, driven by a clock the test sets; and on its thread, that the line is erased
// when the thread ends.

#include <basis/Fortschritt.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace {

TEST(Fortschritt, WritesBytesRateAndTimeLeft) {
  struct Fall {
    std::uint64_t gelesen;
    std::uint64_t gesamt;
    double sekunden;
    std::size_t breite;
    const char* zeile;
  };
  const Fall faelle[] = {
      // 156 MB/s; 476 MB left: 3.05 s
      {312000000, 788000000, 2, 0,
       "messreihe: 312 MB von 788 MB gelesen (39 %), 156 MB/s, noch 3 s"},
      {312000000, 0, 2, 0, "messreihe: 312 MB gelesen, 156 MB/s"},  // a pipe: no size
      {512, 0, 1, 0, "messreihe: 512 B gelesen, 512 B/s"},
      // 1000 B/s is 1,0 kB/s; 1.5 s left round to 2
      {1500, 3000, 1.5, 0, "messreihe: 1,5 kB von 3,0 kB gelesen (50 %), 1,0 kB/s, noch 2 s"},
      {788000000, 788000000, 4, 0, "messreihe: 788 MB von 788 MB gelesen (100 %), 197 MB/s"},
      // 200 MB at 2 MB/s: 100 s
      {100000000, 300000000, 50, 0,
       "messreihe: 100 MB von 300 MB gelesen (33 %), 2,0 MB/s, noch 1 min 40 s"},
      // 999 GB at 100 MB/s: 9990 s, 2 h 46 min 30 s
      {1000000000, 1000000000000, 10, 0,
       "messreihe: 1,0 GB von 1,0 TB gelesen (0 %), 100 MB/s, noch 2 h 46 min"},
      {999600, 0, 1, 0, "messreihe: 1,0 MB gelesen, 1,0 MB/s"},  // 999.6 kB rounds up a unit
      {9960000, 0, 1, 0, "messreihe: 10 MB gelesen, 10 MB/s"},   // 9.96 MB: no decimal
      {0, 0, 0, 0, "messreihe: 0 B gelesen"},
      {312000000, 788000000, 2, 20, "messreihe: 312 MB v"},  // a terminal of 20 columns
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.zeile);
    EXPECT_EQ(messreihe::fortschrittsZeile(fall.gelesen, fall.gesamt, fall.sekunden, fall.breite),
              fall.zeile);
  }
}

TEST(Fortschritt, ShowsTheLineAfterASecondAndErasesIt) {
  std::vector<std::string> geschrieben;
  double jetzt = 0.5;
  std::uint64_t gelesen = 1500;
  messreihe::Fortschritt fortschritt(
      {[&geschrieben](std::string_view text) { geschrieben.emplace_back(text); },
       [&gelesen] { return gelesen; }, [&jetzt] { return jetzt; }},
      3000, 0);
  fortschritt.loesche();  // nothing shown, nothing to erase
  fortschritt.ticke();    // half a second: a short run shows nothing
  EXPECT_TRUE(geschrieben.empty());
  jetzt = 1;
  fortschritt.ticke();
  gelesen = 3000;
  jetzt = 2;
  fortschritt.ticke();
  fortschritt.loesche();
  fortschritt.loesche();
  EXPECT_EQ(geschrieben,
            (std::vector<std::string>{
                "\rmessreihe: 1,5 kB von 3,0 kB gelesen (50 %), 1,5 kB/s, noch 1 s\x1b[K",
                "\rmessreihe: 3,0 kB von 3,0 kB gelesen (100 %), 1,5 kB/s\x1b[K", "\r\x1b[K"}));
}

// The thread ticks while it lives and erases the line as it ends; one that ends within the
// first second writes nothing.
TEST(Fortschritt, ErasesTheLineWhenItsThreadEnds) {
  std::mutex mutex;
  std::condition_variable neu;
  std::vector<std::string> geschrieben;
  const auto zeige = [&](std::string_view text) {
    const std::lock_guard<std::mutex> sperre(mutex);
    geschrieben.emplace_back(text);
    neu.notify_all();
  };
  {
    const messreihe::Fortschrittsfaden faden(messreihe::Fortschritt(
        {zeige, [] { return std::uint64_t{2000}; }, [] { return 2.0; }}, 0, 0));
    std::unique_lock<std::mutex> sperre(mutex);
    ASSERT_TRUE(neu.wait_for(sperre, std::chrono::seconds(10),
                             [&geschrieben] { return geschrieben.size() >= 2; }));
  }
  ASSERT_GE(geschrieben.size(), 3U);
  for (std::size_t i = 0; i + 1 < geschrieben.size(); ++i) {
    EXPECT_EQ(geschrieben[i], "\rmessreihe: 2,0 kB gelesen, 1,0 kB/s\x1b[K");
  }
  EXPECT_EQ(geschrieben.back(), "\r\x1b[K");
  geschrieben.clear();
  {
    const messreihe::Fortschrittsfaden kurz(
        messreihe::Fortschritt({zeige, [] { return std::uint64_t{0}; }, [] { return 0.1; }}, 0, 0));
  }
  EXPECT_TRUE(geschrieben.empty());
}

}  // namespace
