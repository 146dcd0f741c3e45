// The one write and the one read of messreihe: every byte of every part goes out in order, also
// past what a pipe takes at once, a failure gives its errno, a read of a non-blocking input
// waits for the data instead of failing, and a thread's read stops when it is told to.

#include <basis/EinAus.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "Kind.h"

namespace {

std::string liesAlles(int datei) {
  std::string text;
  char puffer[4096];
  for (;;) {
    const ssize_t n = read(datei, puffer, sizeof puffer);
    if (n <= 0) {
      return text;
    }
    text.append(puffer, static_cast<std::size_t>(n));
  }
}

TEST(EinAus, WritesEveryPartInOrderPastWhatAPipeTakesAtOnce) {
  const std::string gross(300000, 'x');  // far more than a pipe's 64 KiB
  Rohr rohr;
  std::string gelesen;
  std::thread leser([&] { gelesen = liesAlles(rohr.lesen); });
  EXPECT_EQ(messreihe::schreibeAlles(rohr.schreiben, {"a", "", gross, "b\n"}), 0);
  Rohr::schliesse(rohr.schreiben);
  leser.join();
  EXPECT_EQ(gelesen, "a" + gross + "b\n");
}

TEST(EinAus, GivesTheReasonWhenAWriteFails) {
  const int voll = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(voll, 0);
  EXPECT_EQ(messreihe::schreibeAlles(voll, {"text"}), ENOSPC);
  close(voll);
  EXPECT_EQ(messreihe::schreibeAlles(-1, {"text"}), EBADF);
  EXPECT_EQ(messreihe::schreibeAlles(-1, {""}), 0);  // nothing to write is no write
}

TEST(EinAus, WaitsForTheDataOfANonBlockingInput) {
  Rohr rohr;
  ASSERT_EQ(fcntl(rohr.lesen, F_SETFL, fcntl(rohr.lesen, F_GETFL) | O_NONBLOCK), 0);
  std::thread schreiber([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(rohr.schreiben, "42", 2), 2);
  });
  char puffer[8] = {};
  EXPECT_EQ(messreihe::liesEtwas(rohr.lesen, puffer, sizeof puffer), 2);
  EXPECT_EQ(std::string(puffer, 2), "42");
  schreiber.join();
  Rohr::schliesse(rohr.schreiben);
  EXPECT_EQ(messreihe::liesEtwas(rohr.lesen, puffer, sizeof puffer), 0);  // the end of the input
}

// A read stopped by the descriptor named for the thread: at once when it can be read, also
// while the input waits, and the input's bytes as ever on a thread without one.
TEST(EinAus, StopsAReadWhenTheThreadsStopCanBeRead) {
  Rohr eingabe;
  Rohr halt;
  int grund = 0;
  ssize_t n = 0;
  std::thread leser([&] {
    messreihe::brichLesenAbBei(halt.lesen);
    char puffer[8] = {};
    n = messreihe::liesEtwas(eingabe.lesen, puffer, sizeof puffer);
    grund = errno;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(write(halt.schreiben, "\n", 1), 1);
  leser.join();
  EXPECT_EQ(n, -1);
  EXPECT_EQ(grund, ECANCELED);
  ASSERT_EQ(write(eingabe.schreiben, "42", 2), 2);
  char puffer[8] = {};
  EXPECT_EQ(messreihe::liesEtwas(eingabe.lesen, puffer, sizeof puffer), 2);
}

}  // namespace
