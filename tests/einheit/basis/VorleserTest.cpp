// Reading ahead: the source's bytes in their order whatever the sizes of its reads, of the
// blocks and of the reads taken, its failure after them with its errno, and a source that
// never ends, or a pipe that waits, stopped when the Vorleser goes.

#include <basis/EinAus.h>
#include <basis/Vorleser.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Kind.h"

namespace {

constexpr const char* kText = "Nummer,Temperatur\n0,20.5\n1,21.25\n2,19.125\n";

// A source of kText in reads of at most stueck bytes, then failing with EIO.
struct Quelle {
  std::size_t stueck;
  std::size_t stelle = 0;
  ssize_t operator()(char* ziel, std::size_t anzahl) {
    const std::size_t rest = std::strlen(kText) - stelle;
    if (rest == 0) {
      errno = EIO;
      return -1;
    }
    const std::size_t n = std::min({anzahl, stueck, rest});
    std::memcpy(ziel, kText + stelle, n);
    stelle += n;
    return static_cast<ssize_t>(n);
  }
};

TEST(Vorleser, GivesTheBytesInOrderThenTheFailureWithItsErrno) {
  struct Fall {
    std::size_t stueck, block, lesen;
  };
  const Fall faelle[] = {{1, 4, 1}, {3, 4, 5}, {100, 4, 1000}, {7, 64, 3}, {100, 64, 1000}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(testing::Message() << fall.stueck << " " << fall.block << " " << fall.lesen);
    messreihe::Vorleser vorleser(Quelle{fall.stueck}, fall.block, 2);
    std::string gelesen;
    std::vector<char> puffer(fall.lesen);
    ssize_t n = 1;
    while ((n = vorleser.lies(puffer.data(), puffer.size())) > 0) {
      gelesen.append(puffer.data(), static_cast<std::size_t>(n));
    }
    EXPECT_EQ(gelesen, kText);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(errno, EIO);
    errno = 0;
    EXPECT_EQ(vorleser.lies(puffer.data(), puffer.size()), -1);  // and again
    EXPECT_EQ(errno, EIO);
  }
}

// An end is 0, and stays so; the blocks come whole where the source gives them in pieces.
TEST(Vorleser, EndsWithTheSourceAndFillsEachBlock) {
  std::size_t gegeben = 0;
  messreihe::Vorleser vorleser(
      [&gegeben](char* ziel, std::size_t anzahl) -> ssize_t {
        if (gegeben == 10) {
          return 0;
        }
        ++gegeben;
        ziel[0] = static_cast<char>('0' + gegeben - 1);
        return anzahl > 0 ? 1 : 0;
      },
      4, 3);
  std::vector<std::string> bloecke;
  const char* daten = nullptr;
  for (ssize_t n = 0; (n = vorleser.naechster(daten)) > 0;) {
    bloecke.emplace_back(daten, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(bloecke, (std::vector<std::string>{"0123", "4567", "89"}));
  EXPECT_EQ(vorleser.naechster(daten), 0);
}

// A source without end, of which one block is taken: the Vorleser's end stops its thread.
TEST(Vorleser, StopsASourceThatNeverEnds) {
  std::atomic<long> gerufen{0};
  {
    messreihe::Vorleser vorleser(
        [&gerufen](char* ziel, std::size_t anzahl) -> ssize_t {
          ++gerufen;
          std::memset(ziel, 'x', anzahl);
          return static_cast<ssize_t>(anzahl);
        },
        16, 2);
    const char* daten = nullptr;
    ASSERT_EQ(vorleser.naechster(daten), 16);
    EXPECT_EQ(std::string(daten, 16), std::string(16, 'x'));
  }
  const long danach = gerufen.load();
  EXPECT_GE(danach, 1);
  EXPECT_LE(danach, 3);  // the block taken, and at most the two it may fill ahead
}

// A pipe whose writer stays open and silent, read through liesEtwas: the Vorleser's end stops
// its thread's wait for more, after the bytes that came. Without that, the test would wait for
// ever (its time limit fails it).
TEST(Vorleser, StopsAWaitForAPipeWhenItGoes) {
  Rohr rohr;
  ASSERT_EQ(write(rohr.schreiben, "1\n", 2), 2);
  {
    messreihe::Vorleser vorleser(
        [&rohr](char* ziel, std::size_t anzahl) {
          return messreihe::liesEtwas(rohr.lesen, ziel, anzahl);
        },
        2, 2, true);
    const char* daten = nullptr;
    ASSERT_EQ(vorleser.naechster(daten), 2);
    EXPECT_EQ(std::string(daten, 2), "1\n");
    // The thread now waits in the pipe for the next block, which the writer never fills.
  }
  {
    messreihe::Vorleser stumm(
        [&rohr](char* ziel, std::size_t anzahl) {
          return messreihe::liesEtwas(rohr.lesen, ziel, anzahl);
        },
        2, 2, true);
  }
  // Stopped, the pipe is still the writer's: what it writes later is there to read.
  ASSERT_EQ(write(rohr.schreiben, "3", 1), 1);
  Rohr::schliesse(rohr.schreiben);
  std::string rest(8, '\0');
  EXPECT_EQ(messreihe::liesEtwas(rohr.lesen, rest.data(), rest.size()), 1);
}

}  // namespace
