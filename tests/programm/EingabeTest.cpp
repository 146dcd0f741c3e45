// messreihe end to end: what it reads from files, standard input, fifos and devices, and how it
// refuses what is no value.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Programm.h"

namespace {

const std::string kUnterlauf =
    "messreihe: Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den "
    "normalen Wertebereich von double\n";

TEST(Messreihe, RefusesBadInputWithOneLineAndNoReport) {
  const std::string kein = "messreihe: -:1: kein Messwert: ";
  const Fall faelle[] = {
      {"nan", {}, "1 nan", "", kein + "„nan“ (fehlender Wert? Option --fehlwert=nan)\n", 1},
      {"inf", {}, "1 inf", "", kein + "„inf“ (fehlender Wert? Option --fehlwert=inf)\n", 1},
      {"Infinity",
       {},
       "1\nInfinity",
       "",
       "messreihe: -:2: kein Messwert: „Infinity“ (fehlender Wert? Option --fehlwert=Infinity)\n",
       1},
      // A name as the first token of the first line with content may be a header.
      {"a header without --kopf",
       {},
       "# Messung\n\nZeit;Temperatur\n1;2\n",
       "",
       "messreihe: -:3: kein Messwert: „Zeit“ (Kopfzeile? Option --kopf)\n",
       1},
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
      {"a NUL",
       {},
       std::string("1 2\0", 4),
       "",
       kein + "„2\\x00“ (ein anderer Zeichensatz? Option --zeichensatz)\n",
       1},
      {"control bytes", {}, "\x1b[2J\x07", "", kein + "„\\x1b[2J\\x07“\n", 1},
      {"Windows-1252",
       {},
       "1 gr\xfc\xdf",
       "",
       kein + "„gr\xc3\xbc\xc3\x9f“ (als Windows-1252 gelesen; ein anderer Zeichensatz? Option "
              "--zeichensatz)\n",
       1},
      {"cut before a UTF-8 character",
       {},
       "1 " + std::string(39, 'x') + "\xc3\xb6\xc3\xb6",
       "",
       kein + "„" + std::string(39, 'x') + "…“\n",
       1},
      {"a line number",
       {},
       "1\n2\r\n\n# 3\n4 fuenf",
       "",
       "messreihe: -:5: kein Messwert: „fuenf“ (fehlender Wert? Option --fehlwert=fuenf)\n",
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
      // Squared deviations of 1e-200 and 5e-161 fall below the normal range of double: the
      // spread would print as 0, or with wrong digits (exact: 7.07107e-201, 3.53553e-161).
      {"a spread whose squares underflow", {"-k"}, "1e-200 3e-200", "", kUnterlauf, 1},
      {"a spread whose squares lose digits", {"-k"}, "1e-160 2e-160", "", kUnterlauf, 1},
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

// Small files are read side by side; their values and their first fault still come in the
// order given. 1 to 100, one value a file: mean 50.5, spread sqrt(n (n^2 - 1) / 12) / n.
TEST(Messreihe, ReadsManySmallFilesInTheOrderGiven) {
  const Ordner ordner;
  std::vector<std::string> dateien;
  for (int i = 1; i <= 100; ++i) {
    dateien.push_back(ordner.datei("w" + std::to_string(i), std::to_string(i).c_str()));
  }
  const Lauf lauf = laufe(dateien);
  EXPECT_EQ(lauf.ausgabe.substr(0, 32), "AnzahlA=100\nWertA Nr.0: 1\nWertA ");
  EXPECT_NE(lauf.ausgabe.find("WertA Nr.99: 100\nMittelwert der Messwerte: 50.5\n"
                              "Streuung der Messwerte: 2.88661\n"),
            std::string::npos);
  std::vector<std::string> fehlerhaft = dateien;
  fehlerhaft[40] = ordner.datei("falsch", "1\nzwei\n");
  fehlerhaft[70] = ordner.pfad + "/fehlt";
  pruefe({"the first fault in the order given", fehlerhaft, "", "",
          "messreihe: " + fehlerhaft[40] +
              ":2: kein Messwert: „zwei“ (fehlender Wert? Option --fehlwert=zwei)\n",
          1});
  std::swap(fehlerhaft[40], fehlerhaft[70]);
  pruefe({"a missing file before a bad one", fehlerhaft, "", "",
          "messreihe: " + fehlerhaft[40] + ": " + std::strerror(ENOENT) + "\n", 1});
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
       "messreihe: " + falsch +
           ":3: kein Messwert: „drei“ (fehlender Wert? Option --fehlwert=drei)\n",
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

// A shell may pass on a non-blocking standard input; an empty read then is no error.
TEST(Messreihe, WaitsForANonBlockingStandardInput) {
  Start start;
  start.argumente = {"--kurz"};
  start.eingabe = Eingabe::NichtBlockierend;
  start.daten = "1 7\n3.2 1.5\n";
  const Lauf lauf = starte(kProgramm, start);
  EXPECT_EQ(lauf.ausgabe, kKurz);
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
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
          "messreihe: -:" + std::to_string(kPaare + 2) +
              ": kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)\n",
          1});

  const Lauf voll = laufe({}, zeilen);
  ASSERT_TRUE(endeteMit(voll, 0));
  const std::string ende = "WertA Nr.1048575: 1.5\n" + kurz.substr(kurz.find('\n') + 1);
  ASSERT_GT(voll.ausgabe.size(), ende.size());
  EXPECT_EQ(voll.ausgabe.substr(voll.ausgabe.size() - ende.size()), ende);
  EXPECT_NE(voll.ausgabe.find("\nWertA Nr.524288: 0.5\nWertA Nr.524289: 1.5\n"), std::string::npos);
}

}  // namespace
