// Runs the built program as a user would and checks every byte it writes.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "Kind.h"

namespace {

const char* const kProgramm = MESSWERTE_PROGRAM;

// The seven lines, byte for byte, as tests/report.txt holds them.
std::string erwarteterBericht() { return dateiInhalt(MESSWERTE_EXPECTED_REPORT); }

// Something for a program that reads its input; it must change nothing.
const std::string kDaten = "1\n2\n3.5\nquit\n" + std::string(1000, 'x') + "\n";

// The program reads nothing, so no argument, input or locale can change a byte of the report.
TEST(Report, WritesTheSevenLinesWhateverItIsGiven) {
  struct Fall {
    const char* name;
    std::vector<std::string> argumente;
    Eingabe eingabe;
    std::vector<std::string> umgebung;
  };
  const Fall faelle[] = {
      {"plain run", {}, Eingabe::Leer, {}},
      {"arguments", {"--help", "-v", "5", "x y", ""}, Eingabe::Leer, {}},
      {"input with data", {}, Eingabe::Daten, {}},
      {"closed input", {}, Eingabe::Geschlossen, {}},
      // A German locale writes 3,2 wherever a program takes up the environment's locale.
      {"German locale", {}, Eingabe::Leer, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"}},
  };
  const std::string bericht = erwarteterBericht();
  ASSERT_FALSE(bericht.empty()) << "cannot read " << MESSWERTE_EXPECTED_REPORT;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Lauf lauf =
        starte(kProgramm, {fall.argumente, fall.eingabe, kDaten, Ausgabe::Gelesen, fall.umgebung});
    EXPECT_EQ(lauf.ausgabe, bericht);
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
  }
}

TEST(Report, FailsWhenTheReportCannotBeWritten) {
  struct Fall {
    const char* name;
    Ausgabe ausgabe;
    int grund;
  };
  const Fall faelle[] = {
      {"full device", Ausgabe::VollesGeraet, ENOSPC},
      {"closed output", Ausgabe::Geschlossen, EBADF},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Lauf lauf = starte(kProgramm, {{}, Eingabe::Leer, "", fall.ausgabe, {}});
    EXPECT_EQ(lauf.fehler,
              std::string("messwerte: Schreibfehler: ") + std::strerror(fall.grund) + "\n");
    EXPECT_TRUE(endeteMit(lauf, 1)) << "wait status " << lauf.status;
  }
}

TEST(Report, EndsQuietlyWhenTheReaderHasGone) {
  // Like any Unix filter: SIGPIPE ends it, with no message of its own.
  const Lauf lauf = starte(kProgramm, {{}, Eingabe::Leer, "", Ausgabe::OhneLeser, {}});
  EXPECT_TRUE(endeteDurch(lauf, SIGPIPE)) << "wait status " << lauf.status;
  EXPECT_EQ(lauf.fehler, "");
}

}  // namespace
