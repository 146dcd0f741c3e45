// Runs the built messreihe as a user would: input and options in, every byte of standard
// output and standard error and the exit status out.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Kind.h"

namespace {

const char* const kProgramm = MESSREIHE_PROGRAM;

std::string erwarteterBericht() { return dateiInhalt(MESSWERTE_EXPECTED_REPORT); }

struct Fall {
  const char* name;
  std::vector<std::string> argumente;
  std::string eingabe;
  std::string ausgabe;
  std::string fehler;
  int status;
};

Lauf laufe(const std::vector<std::string>& argumente, const std::string& eingabe = "",
           Ausgabe ausgabe = Ausgabe::Gelesen) {
  Start start;
  start.argumente = argumente;
  start.eingabe = Eingabe::Daten;
  start.daten = eingabe;
  start.ausgabe = ausgabe;
  return starte(kProgramm, start);
}

void pruefe(const Fall& fall) {
  SCOPED_TRACE(fall.name);
  const Lauf lauf = laufe(fall.argumente, fall.eingabe);
  EXPECT_EQ(lauf.ausgabe, fall.ausgabe);
  EXPECT_EQ(lauf.fehler, fall.fehler);
  EXPECT_TRUE(endeteMit(lauf, fall.status)) << "wait status " << lauf.status;
}

const char* const kKurz =
    "AnzahlA=4\nMittelwert der Messwerte: 3.175\nStreuung der Messwerte: 1.17706\n";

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

TEST(Messreihe, RefusesBadInputWithOneLineAndNoReport) {
  const std::string kein = "messreihe: -:1: kein Messwert: ";
  const Fall faelle[] = {
      {"nan", {}, "1 nan", "", kein + "„nan“\n", 1},
      {"inf", {}, "inf", "", kein + "„inf“\n", 1},
      {"Infinity", {}, "Infinity", "", kein + "„Infinity“\n", 1},
      {"hexadecimal", {}, "0x1p3", "", kein + "„0x1p3“\n", 1},
      {"a second sign", {}, "--1", "", kein + "„--1“\n", 1},
      {"a second point", {}, "1.2.3", "", kein + "„1.2.3“\n", 1},
      {"a comma without the option",
       {},
       "3,2",
       "",
       kein + "„3,2“ (Dezimalkomma? Option --dezimalkomma)\n",
       1},
      {"a point with the option", {"-d"}, "3.2", "", kein + "„3.2“\n", 1},
      {"too large", {}, "1e999", "", kein + "„1e999“\n", 1},
      {"too small", {}, "1e-400", "", kein + "„1e-400“\n", 1},
      {"a NUL", {}, std::string("1 2\0", 4), "", kein + "„2\\x00“\n", 1},
      {"control bytes", {}, "\x1b[2J\x07", "", kein + "„\\x1b[2J\\x07“\n", 1},
      {"a line number",
       {},
       "1\n2\r\n\n# 3\n4 fuenf",
       "",
       "messreihe: -:5: kein Messwert: „fuenf“\n",
       1},
      {"cut to 40 bytes",
       {},
       std::string(150, '9'),
       "",
       kein + "„" + std::string(40, '9') + "…“\n",
       1},
      {"no values", {}, "", "", "messreihe: keine Messwerte\n", 1},
      {"only comments", {}, "# 1 2 3\n\n", "", "messreihe: keine Messwerte\n", 1},
      {"a mean out of range",
       {},
       "1e308 1e308",
       "",
       "messreihe: Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich von "
       "double\n",
       1},
      {"a spread out of range",
       {},
       "1e200 -1e200",
       "",
       "messreihe: Streuung nicht endlich: die Summe der Abweichungsquadrate verlässt den "
       "Wertebereich von double\n",
       1},
      {"a missing file",
       {"/nonexistent/werte.txt"},
       "",
       "",
       std::string("messreihe: /nonexistent/werte.txt: ") + std::strerror(ENOENT) + "\n",
       1},
      {"a folder", {"/"}, "", "", std::string("messreihe: /: ") + std::strerror(EISDIR) + "\n", 1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

TEST(Messreihe, AnswersHelpVersionAndWrongOptions) {
  const Lauf hilfe = laufe({"--hilfe"});
  EXPECT_EQ(hilfe.ausgabe.rfind("Aufruf: messreihe [OPTION]... [DATEI]...\n", 0), 0U);
  EXPECT_NE(hilfe.ausgabe.find("--dezimalkomma"), std::string::npos);
  const Fall faelle[] = {
      {"--hilfe", {"--hilfe"}, "", hilfe.ausgabe, "", 0},
      {"-h", {"-h"}, "", hilfe.ausgabe, "", 0},
      {"--help", {"--help"}, "", hilfe.ausgabe, "", 0},
      {"--version", {"--version"}, "", "messreihe " MESSREIHE_VERSION "\n", "", 0},
      {"an unknown short option",
       {"-x"},
       "1",
       "",
       "messreihe: ungültige Option „-x“\n" + hilfe.ausgabe,
       2},
      {"an unknown long option",
       {"--lang"},
       "1",
       "",
       "messreihe: ungültige Option „--lang“\n" + hilfe.ausgabe,
       2},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

TEST(Messreihe, ReadsFilesAndStandardInputInTheOrderGiven) {
  const Ordner ordner;
  const std::string erste = ordner.datei("erste.txt", "1 7");
  const std::string letzte = ordner.datei("letzte.csv", "1.5\n");
  const std::string falsch = ordner.datei("falsch.txt", "1\n\n2 drei\n");
  const Fall faelle[] = {
      {"a file, standard input, a file", {erste, "-", letzte}, "3.2", erwarteterBericht(), "", 0},
      {"a refused value names its file and line",
       {erste, falsch},
       "",
       "",
       "messreihe: " + falsch + ":3: kein Messwert: „drei“\n",
       1},
      {"the first failing file stops the run",
       {"/nonexistent", falsch},
       "",
       "",
       std::string("messreihe: /nonexistent: ") + std::strerror(ENOENT) + "\n",
       1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// A line longer than a read block is read block by block in order; a token too long to be a
// value that straddles two blocks must still be shown with its first 40 bytes. (Found by the
// fuzzer: the part in the second block was dropped whole once the token outgrew the limit, so
// only the bytes from the first block were shown.)
TEST(Messreihe, ShowsALongTokenSplitAcrossBlocksInFull) {
  constexpr std::size_t kBlock = std::size_t{1} << 20U;
  std::string zeile;
  while (zeile.size() < 2 * kBlock - 10) {
    zeile += "1 ";
  }
  const std::string token = "x" + std::string(149, '7');
  const Ordner ordner;
  const std::string datei = ordner.datei("lang.txt", (zeile + token + " 2\n").c_str());
  pruefe({"a 150-byte token across the second block's end",
          {datei},
          "",
          "",
          "messreihe: " + datei + ":1: kein Messwert: „" + token.substr(0, 40) + "…“\n",
          1});
}

TEST(Messreihe, ReadsAFifoAsAFile) {
  const Ordner ordner;
  const std::string fifo = ordner.pfad + "/werte";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  std::thread schreiber([&] { std::ofstream(fifo, std::ios::binary) << "1 7\n3.2 1.5\n"; });
  const Lauf lauf = laufe({"--kurz", fifo});
  schreiber.join();
  EXPECT_EQ(lauf.ausgabe, kKurz);
  EXPECT_TRUE(endeteMit(lauf, 0));
}

TEST(Messreihe, NamesAFileItMayNotRead) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root may read any file";
  }
  const Ordner ordner;
  const std::string gesperrt = ordner.datei("gesperrt.txt", "1");
  ASSERT_EQ(chmod(gesperrt.c_str(), 0), 0);
  pruefe({"no permission",
          {gesperrt},
          "",
          "",
          "messreihe: " + gesperrt + ": " + std::strerror(EACCES) + "\n",
          1});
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

// 2^20 values, 0.5 and 1.5 in turn: the mean is 1 and every squared deviation 0.25, all exact
// in binary, so the spread is sqrt(2^20 * 0.25) / 2^20 = 2^-11 = 0.00048828125. The input is
// several read blocks long, with lines of an odd length, so values, comments and CRLFs fall
// across block boundaries.
TEST(Messreihe, ReadsALargeInputAcrossManyBlocks) {
  constexpr int kPaare = 1 << 19;
  const std::string kurz =
      "AnzahlA=1048576\nMittelwert der Messwerte: 1\nStreuung der Messwerte: 0.000488281\n";
  std::string zeilen;
  std::string eineZeile;
  for (int i = 0; i < kPaare; ++i) {
    zeilen += i % 2 == 0 ? "5e-1;1.5 # x\r\n" : "0.50\t15E-1\n";
    eineZeile += "0.5 1.5 ";
  }
  pruefe({"many lines", {"-k"}, zeilen, kurz, "", 0});
  // No line end at all: the reader must still not gather more than a block.
  pruefe({"one long line", {"-k"}, eineZeile, kurz, "", 0});
  pruefe({"a refusal deep in the input",
          {"-k"},
          zeilen + "1\n2 x",
          "",
          "messreihe: -:" + std::to_string(kPaare + 2) + ": kein Messwert: „x“\n",
          1});

  const Lauf voll = laufe({}, zeilen);
  ASSERT_TRUE(endeteMit(voll, 0));
  const std::string ende = "WertA Nr.1048575: 1.5\n" + kurz.substr(kurz.find('\n') + 1);
  ASSERT_GT(voll.ausgabe.size(), ende.size());
  EXPECT_EQ(voll.ausgabe.substr(voll.ausgabe.size() - ende.size()), ende);
  EXPECT_NE(voll.ausgabe.find("\nWertA Nr.524288: 0.5\nWertA Nr.524289: 1.5\n"), std::string::npos);
}

}  // namespace
