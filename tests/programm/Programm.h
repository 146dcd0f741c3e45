#ifndef MESSWERTE_TESTS_PROGRAMM_H
#define MESSWERTE_TESTS_PROGRAMM_H

// What the end-to-end tests of messreihe share: running the built program as a user would, input
// and options in, every byte of standard output and standard error and the exit status out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kind.h"

inline const char* const kProgramm = MESSREIHE_PROGRAM;

inline std::string erwarteterBericht() { return dateiInhalt(MESSWERTE_EXPECTED_REPORT); }

struct Fall {
  const char* name;
  std::vector<std::string> argumente;
  std::string eingabe;
  std::string ausgabe;
  std::string fehler;
  int status;
};

inline Lauf laufe(const std::vector<std::string>& argumente, const std::string& eingabe = "",
                  Ausgabe ausgabe = Ausgabe::Gelesen) {
  Start start;
  start.argumente = argumente;
  start.eingabe = Eingabe::Daten;
  start.daten = eingabe;
  start.ausgabe = ausgabe;
  // The system's reasons as std::strerror gives them here, whatever language the caller has.
  start.umgebung = {"LC_ALL=C"};
  return starte(kProgramm, start);
}

inline const std::string kHinweis = "„messreihe --hilfe“ gibt weitere Informationen.\n";

inline void pruefe(const Fall& fall) {
  SCOPED_TRACE(fall.name);
  const Lauf lauf = laufe(fall.argumente, fall.eingabe);
  EXPECT_EQ(lauf.ausgabe, fall.ausgabe);
  EXPECT_EQ(lauf.fehler, fall.fehler);
  EXPECT_TRUE(endeteMit(lauf, fall.status)) << "wait status " << lauf.status;
}

inline const char* const kKurz =
    "AnzahlA=4\nMittelwert der Messwerte: 3.175\nStreuung der Messwerte: 1.17706\n";

#endif  // MESSWERTE_TESTS_PROGRAMM_H
