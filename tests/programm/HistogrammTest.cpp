// messreihe end to end: the histogram after the report.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Programm.h"

namespace {

// The bars of the report's values in three classes of width 2, for a line of the given width:
// the fullest class fills it after the 9 columns of bounds and count, a half rounds up.
std::string histogrammDerVierWerte(std::size_t breite) {
  const std::size_t voll = breite - 9;
  return "\nHistogramm: 4 Werte in 3 Klassen\n"
         "[1, 3) 2 " +
         std::string(voll, '#') +
         "\n"
         "[3, 5) 1 " +
         std::string((voll + 1) / 2, '#') +
         "\n"
         "[5, 7] 1 " +
         std::string((voll + 1) / 2, '#') + "\n";
}

TEST(Messreihe, DrawsAHistogramAfterTheReport) {
  const std::string werte = "1\n7\n3.2\n1.5\n";
  struct Breite {
    const char* name;
    std::string columns;
    std::size_t breite;
  };
  for (const Breite& fall : {Breite{"COLUMNS unset or not a number: 80", "", 80},
                             Breite{"COLUMNS=40", "40", 40}, Breite{"COLUMNS=x", "x", 80}}) {
    SCOPED_TRACE(fall.name);
    for (const bool kurz : {false, true}) {
      Start start;
      start.argumente = {"--histogramm=3"};
      if (kurz) {
        start.argumente.emplace_back("--kurz");
      }
      start.eingabe = Eingabe::Daten;
      start.daten = werte;
      start.umgebung = {"COLUMNS=" + fall.columns};
      const Lauf lauf = starte(kProgramm, start);
      EXPECT_EQ(lauf.ausgabe, (kurz ? std::string(kKurz) : erwarteterBericht()) +
                                  histogrammDerVierWerte(fall.breite));
      EXPECT_TRUE(endeteMit(lauf, 0)) << lauf.fehler;
    }
  }
}

// On a terminal the histogram is as wide as the terminal, whatever COLUMNS says.
TEST(Messreihe, DrawsTheHistogramAsWideAsTheTerminal) {
  const Ordner ordner;
  const std::string datei = ordner.datei("werte.txt", "1 7 3.2 1.5");
  Start start;
  start.argumente = {"-qec",
                     std::string("stty cols 50 && exec ") + kProgramm + " -k --histogramm " + datei,
                     "/dev/null"};
  start.umgebung = {"COLUMNS=70"};
  const Lauf lauf = starte("/usr/bin/script", start);
  std::string ausgabe = lauf.ausgabe;
  ausgabe.erase(std::remove(ausgabe.begin(), ausgabe.end(), '\r'), ausgabe.end());
  EXPECT_EQ(ausgabe, kKurz + histogrammDerVierWerte(50));
  EXPECT_TRUE(endeteMit(lauf, 0)) << lauf.fehler;
}

TEST(Messreihe, RefusesAWrongNumberOfClasses) {
  for (const char* klassen : {"0", "1001", "abc", "", "-3", "2x"}) {
    SCOPED_TRACE(klassen);
    pruefe({"a wrong count",
            {std::string("--histogramm=") + klassen},
            "1 2",
            "",
            std::string("messreihe: ungültige Anzahl der Klassen „") + klassen +
                "“: erlaubt sind 1 bis 1000\n" + kHinweis,
            2});
  }
  const Lauf tausend = laufe({"-k", "--histogramm=1000"}, "1 2");
  EXPECT_NE(tausend.ausgabe.find("\nHistogramm: 2 Werte in 1000 Klassen\n"), std::string::npos);
  EXPECT_TRUE(endeteMit(tausend, 0));
}

}  // namespace
