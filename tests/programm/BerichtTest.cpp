// messreihe end to end: the report it writes for each form of input, under any locale, and a report
// that cannot go out.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "Programm.h"

namespace {

TEST(Messreihe, WritesTheReportForEachFormOfInput) {
  const std::string bericht = erwarteterBericht();
  ASSERT_FALSE(bericht.empty()) << "cannot read " << MESSWERTE_EXPECTED_REPORT;
  const Fall faelle[] = {
      {"the four values of messwerte", {}, "1 7 3.2 1.5", bericht, "", 0},
      {"one a line, LF", {}, "1\n7\n3.2\n1.5\n", bericht, "", 0},
      {"CRLF, tabs, ';', comments, empty lines",
       {},
       "# Messung vom Montag\r\n1;7\r\n\r\n3.2\t1.5 # zuletzt\r\n",
       bericht,
       "",
       0},
      {"standard input named -", {"-"}, "1 7 3.2 1.5", bericht, "", 0},
      {"--kurz", {"--kurz"}, "1 7 3.2 1.5", kKurz, "", 0},
      {"-k", {"-k"}, "1 7 3.2 1.5", kKurz, "", 0},
      {"a German CSV with --dezimalkomma", {"--dezimalkomma"}, "1;7;3,2;1,5\r\n", bericht, "", 0},
      {"-d", {"-d", "-k"}, "1\n7\n3,2\n1,5", kKurz, "", 0},
      {"every number form",
       {},
       "+1.5 .5 1e-3 6.02E23 -3.25",
       "AnzahlA=5\nWertA Nr.0: 1.5\nWertA Nr.1: 0.5\nWertA Nr.2: 0.001\nWertA Nr.3: 6.02e+23\n"
       "WertA Nr.4: -3.25\nMittelwert der Messwerte: 1.204e+23\n"
       "Streuung der Messwerte: 1.07689e+23\n",
       "",
       0},
      // Six significant digits; exponent form below 1e-4 and from 1e6.
      {"the stream's default number format",
       {},
       "0.0001 0.00001 999999 1e6 1234567 0.1234567 -0",
       "AnzahlA=7\nWertA Nr.0: 0.0001\nWertA Nr.1: 1e-05\nWertA Nr.2: 999999\n"
       "WertA Nr.3: 1e+06\nWertA Nr.4: 1.23457e+06\nWertA Nr.5: 0.123457\nWertA Nr.6: -0\n"
       "Mittelwert der Messwerte: 462081\nStreuung der Messwerte: 203516\n",
       "",
       0},
      // Deviations of 1e-150 square to 1e-300, still normal: sqrt(2e-300) / 2. Equal values have
      // no deviation, however small they are.
      {"a tiny spread",
       {"-k"},
       "1e-150 3e-150",
       "AnzahlA=2\nMittelwert der Messwerte: 2e-150\nStreuung der Messwerte: 7.07107e-151\n",
       "",
       0},
      {"the smallest values, equal",
       {"-k"},
       "5e-324 5e-324",
       "AnzahlA=2\nMittelwert der Messwerte: 4.94066e-324\nStreuung der Messwerte: 0\n",
       "",
       0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// The input is read and the report written with '.', whatever the locale: a German one would
// read 3,2 and write it so.
TEST(Messreihe, KeepsThePointUnderAGermanLocale) {
  std::string grund;
  const std::vector<std::string> umgebung = deutscheUmgebung(grund);
  if (umgebung.empty()) {
    GTEST_SKIP() << grund;
  }
  for (const bool kurz : {false, true}) {
    Start start;
    start.argumente = kurz ? std::vector<std::string>{"--kurz"} : std::vector<std::string>{};
    start.eingabe = Eingabe::Daten;
    start.daten = "1 7 3.2 1.5";
    start.umgebung = umgebung;
    const Lauf lauf = starte(kProgramm, start);
    EXPECT_EQ(lauf.ausgabe, kurz ? kKurz : erwarteterBericht());
    EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
  }
}

// Under a German locale the system's reasons are German too; numbers keep their point.
TEST(Messreihe, GivesTheSystemsReasonsInTheUsersLanguage) {
  std::string grund;
  const std::vector<std::string> umgebung = deutscheUmgebung(grund);
  if (umgebung.empty()) {
    GTEST_SKIP() << grund;
  }
  if (dateiInhalt("/usr/share/locale/de/LC_MESSAGES/libc.mo").empty()) {
    GTEST_SKIP() << "the C library's German messages are not installed (package libc-l10n)";
  }
  Start start;
  start.argumente = {"--kurz", "-", "/nonexistent/werte.txt"};
  start.eingabe = Eingabe::Daten;
  start.daten = "3.2";
  start.umgebung = umgebung;
  const Lauf fehlt = starte(kProgramm, start);
  EXPECT_EQ(fehlt.fehler,
            "messreihe: /nonexistent/werte.txt: Datei oder Verzeichnis nicht gefunden\n");
  EXPECT_TRUE(endeteMit(fehlt, 1));
  start.argumente = {"--kurz"};
  start.daten = "1 7 3.2 1.5";
  const Lauf bericht = starte(kProgramm, start);
  EXPECT_EQ(bericht.ausgabe, kKurz);
  EXPECT_TRUE(endeteMit(bericht, 0));
}

// A terminal left non-blocking, or such a pipe, fills up while the report is written: the
// writer waits for room rather than stop with EAGAIN after a part.
TEST(Messreihe, WaitsForANonBlockingStandardOutput) {
  constexpr int kAnzahl = 20000;  // a listing larger than a pipe holds
  std::string eingabe;
  std::string bericht = "AnzahlA=" + std::to_string(kAnzahl) + "\n";
  for (int i = 1; i <= kAnzahl; ++i) {
    eingabe += std::to_string(i) + "\n";
    bericht += "WertA Nr." + std::to_string(i - 1) + ": " + std::to_string(i) + "\n";
  }
  // 1 to n: mean (n + 1) / 2, spread sqrt(n (n^2 - 1) / 12) / n = 40.8248 for n = 20000.
  bericht += "Mittelwert der Messwerte: 10000.5\nStreuung der Messwerte: 40.8248\n";
  Start start;
  start.eingabe = Eingabe::Daten;
  start.daten = eingabe;
  start.ausgabe = Ausgabe::NichtBlockierend;
  const Lauf lauf = starte(kProgramm, start);
  EXPECT_TRUE(lauf.ausgabe == bericht) << lauf.ausgabe.size() << " bytes, not " << bericht.size();
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
}

TEST(Messreihe, FailsWhenTheReportCannotBeWritten) {
  struct Ziel {
    const char* name;
    Ausgabe ausgabe;
    int grund;
  };
  for (const Ziel& ziel : {Ziel{"full device", Ausgabe::VollesGeraet, ENOSPC},
                           Ziel{"closed output", Ausgabe::Geschlossen, EBADF}}) {
    SCOPED_TRACE(ziel.name);
    const Lauf lauf = laufe({}, "1 2", ziel.ausgabe);
    EXPECT_EQ(lauf.fehler,
              std::string("messreihe: Schreibfehler: ") + std::strerror(ziel.grund) + "\n");
    EXPECT_TRUE(endeteMit(lauf, 1)) << "wait status " << lauf.status;
  }
  // Like any Unix filter: SIGPIPE ends it, with no message of its own.
  const Lauf lauf = laufe({}, "1 2", Ausgabe::OhneLeser);
  EXPECT_TRUE(endeteDurch(lauf, SIGPIPE)) << "wait status " << lauf.status;
  EXPECT_EQ(lauf.fehler, "");
}

}  // namespace
