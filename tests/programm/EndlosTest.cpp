// messreihe end to end on inputs that never end: a token, a number or a header line that can no
// longer be what it is read as is refused at once, not read for ever.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Programm.h"

namespace {

std::string wiederholt(const std::string& text, int mal) {
  std::string ergebnis;
  for (int i = 0; i < mal; ++i) {
    ergebnis += text;
  }
  return ergebnis;
}

// A token that can no longer be a value is refused at once, not at its end: an endless input
// would otherwise be read for ever.
TEST(Messreihe, RefusesAnEndlessTokenAtOnce) {
  pruefe({"/dev/zero",
          {"/dev/zero"},
          "",
          "",
          "messreihe: /dev/zero:1: kein Messwert: „" + wiederholt("\\x00", 40) + "…“\n",
          1});
}

TEST(Messreihe, RefusesAnEndlessNumberAtItsHundredAndFirstByte) {
  std::signal(SIGPIPE, SIG_IGN);
  const Ordner ordner;
  const std::string fifo = ordner.pfad + "/endlos";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  constexpr std::size_t kGrenze = std::size_t{256} << 20U;  // so that a failing run still ends
  std::size_t geschrieben = 0;
  std::thread schreiber([&] {
    const int ende = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    const std::string fuenfen(1 << 16, '5');
    if (ende >= 0 && write(ende, "1 2 ", 4) == 4) {
      for (ssize_t n = 1; n > 0 && geschrieben < kGrenze;) {
        n = write(ende, fuenfen.data(), fuenfen.size());
        geschrieben += n > 0 ? static_cast<std::size_t>(n) : 0;
      }
    }
    close(ende);
  });
  const Lauf lauf = laufe({fifo});
  schreiber.join();
  EXPECT_EQ(lauf.fehler,
            "messreihe: " + fifo + ":1: kein Messwert: „" + std::string(40, '5') + "…“\n");
  EXPECT_TRUE(endeteMit(lauf, 1)) << "wait status " << lauf.status;
  EXPECT_LT(geschrieben, kGrenze);
}

// A header line is bounded as every line is: one that never ends is refused at once, whether
// columns are read or not (without columns it was once read for ever).
TEST(Messreihe, RefusesAnEndlessHeaderAtOnce) {
  const std::vector<std::string> faelle[] = {{"-K", "/dev/zero"},
                                             {"-K", "-k", "/dev/zero"},
                                             {"-K", "-d", "/dev/zero"},
                                             {"-K", "-s", "1", "/dev/zero"}};
  for (const std::vector<std::string>& argumente : faelle) {
    pruefe({argumente[1].c_str(), argumente, "", "",
            "messreihe: /dev/zero:1: die Kopfzeile ist länger als 1 MiB\n", 1});
  }
}

}  // namespace
