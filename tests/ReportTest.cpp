// Runs the built program as a user would and checks every byte it writes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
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
  };
  const Fall faelle[] = {
      {"plain run", {}, Eingabe::Leer},
      {"arguments", {"--help", "-v", "5", "x y", ""}, Eingabe::Leer},
      {"input with data", {}, Eingabe::Daten},
      {"closed input", {}, Eingabe::Geschlossen},
  };
  const std::string bericht = erwarteterBericht();
  ASSERT_FALSE(bericht.empty()) << "cannot read " << MESSWERTE_EXPECTED_REPORT;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Lauf lauf =
        starte(kProgramm, {fall.argumente, fall.eingabe, kDaten, Ausgabe::Gelesen, {}});
    EXPECT_EQ(lauf.ausgabe, bericht);
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
  }
}

// A German locale writes 3,2 wherever a program takes up the environment's locale.
TEST(Report, KeepsThePointUnderAGermanLocale) {
  std::string grund;
  const std::vector<std::string> umgebung = deutscheUmgebung(grund);
  if (umgebung.empty()) {
    GTEST_SKIP() << grund;
  }
  const Lauf lauf = starte(kProgramm, {{}, Eingabe::Leer, "", Ausgabe::Gelesen, umgebung});
  EXPECT_EQ(lauf.ausgabe, erwarteterBericht());
  EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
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

// The write calls strace saw on one descriptor, each as strace shows its text ("\\n" for a line
// end).
std::vector<std::string> schreibAufrufe(const std::string& protokoll, int datei) {
  const std::string anfang = "write(" + std::to_string(datei) + ", \"";
  std::vector<std::string> aufrufe;
  std::istringstream zeilen(protokoll);
  for (std::string zeile; std::getline(zeilen, zeile);) {
    const std::size_t ende = zeile.rfind("\", ");
    if (zeile.rfind(anfang, 0) == 0 && ende != std::string::npos) {
      aufrufe.push_back(zeile.substr(anfang.size(), ende - anfang.size()));
    }
  }
  return aufrufe;
}

// Runs the program under strace; the log of its write calls, or nullopt when strace cannot
// trace here.
std::optional<std::string> schreibProtokoll(Ausgabe ausgabe) {
  // A file of its own: the same tests may run at once in other processes.
  std::string protokoll = testing::TempDir() + "messwerte-strace-XXXXXX";
  const int datei = mkstemp(protokoll.data());
  if (datei < 0) {
    return std::nullopt;
  }
  close(datei);
  Start start;
  start.argumente = {"-qq", "-s", "1024", "-e", "trace=write", "-o", protokoll, kProgramm};
  start.ausgabe = ausgabe;
  // LeakSanitizer cannot run under ptrace; in a sanitizer build it would add its own writes.
  start.umgebung = {"ASAN_OPTIONS=detect_leaks=0"};
  starte(MESSWERTE_STRACE, start);
  std::string inhalt = dateiInhalt(protokoll);
  std::remove(protokoll.c_str());
  if (inhalt.empty()) {
    return std::nullopt;
  }
  return inhalt;
}

// Each line must be out before the program takes its next step, so each goes out in a write of
// its own, as soon as it is complete; and a failure's message is one write, so another writer
// to the same stream cannot split it.
TEST(Report, WritesEachLineAsSoonAsItIsComplete) {
  if (std::string(MESSWERTE_STRACE).empty()) {
    GTEST_SKIP() << "strace is not installed";
  }
  const std::optional<std::string> protokoll = schreibProtokoll(Ausgabe::Gelesen);
  if (!protokoll) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  std::vector<std::string> zeilen;
  std::istringstream bericht(erwarteterBericht());
  for (std::string zeile; std::getline(bericht, zeile);) {
    zeilen.push_back(zeile + "\\n");
  }
  EXPECT_EQ(zeilen.size(), 7U);
  EXPECT_EQ(schreibAufrufe(*protokoll, 1), zeilen);

  const std::optional<std::string> voll = schreibProtokoll(Ausgabe::VollesGeraet);
  ASSERT_TRUE(voll);
  const std::vector<std::string> meldung = {std::string("messwerte: Schreibfehler: ") +
                                            std::strerror(ENOSPC) + "\\n"};
  EXPECT_EQ(schreibAufrufe(*voll, 2), meldung);
}

TEST(Report, EndsQuietlyWhenTheReaderHasGone) {
  // Like any Unix filter: SIGPIPE ends it, with no message of its own.
  const Lauf lauf = starte(kProgramm, {{}, Eingabe::Leer, "", Ausgabe::OhneLeser, {}});
  EXPECT_TRUE(endeteDurch(lauf, SIGPIPE)) << "wait status " << lauf.status;
  EXPECT_EQ(lauf.fehler, "");
}

}  // namespace
