// messreihe end to end on exports as their programs write them: line ends, signs, group marks
// and character sets.

#include <gtest/gtest.h>

#include <string>

#include "Programm.h"

namespace {

// Runs a table of cases, each pairing options and raw input bytes with the exact output, message
// and exit status expected. Most accepted cases spell the same few readings differently and share
// one expected report, so a line end, sign or group mark read wrongly shows as changed figures.
// This prefix starts the messages about a bad field; a case appends the line number, as in m + "3:
// ...".
const std::string m = "messreihe: -:";
// From 5.0, 5.2 and 5.3: the mean is 15.5 / 3, and the spread is the root of the summed squared
// deviations over the count, sqrt(0.0466667) / 3 = 0.0720082.
const char* const temperatur =
    "AnzahlA=3\nMittelwert der Messwerte: 5.16667\nStreuung der Messwerte: 0.0720082\n";
// From 1011.6, 1016.4 and 1020.4: 3048.4 / 3 = 1016.13 and sqrt(38.8267) / 3 = 2.07703.
const char* const luftdruck =
    "AnzahlA=3\nMittelwert der Messwerte: 1016.13\nStreuung der Messwerte: 2.07703\n";

TEST(Messreihe, ReadsLineEndsAndCharactersAsExportersWriteThem) {
  const Fall faelle[] = {
      {"Excel for Mac's CSV (Macintosh): a CR alone",
       {"-d", "-K", "-k", "-s", "Wert"},
       "Zeit;Wert\r1;5,0\r2;5,2\r3;5,3\r",
       temperatur,
       "",
       0},
      {"MacRoman text with a CR alone",
       {"-K", "--zeichensatz=MACINTOSH", "-k", "-s", std::string("Temp \xc2\xb0") + "C"},
       "Zeit;Temp \xa1"
       "C\r1;5.0\r2;5.2\r3;5.3\r",
       temperatur,
       "",
       0},
      {"a CR alone names the line of a fault",
       {"-K", "-s", "Wert"},
       "Zeit;Wert\r1;5\r2;5x\r",
       "",
       m + "3: Spalte 2 („Wert“): kein Messwert: „5x“ (eine Einheit im Feld? die Tabelle "
           "ohne Zahlenformate speichern)\n",
       1},
      {"a stray CR before CR LF",
       {"-d", "-K", "-k", "-s", "Wert"},
       "Zeit;Wert\r\r\n1;5,0\r\r\n2;5,2\r\r\n3;5,3\r\r\n",
       temperatur,
       "",
       0},
      {"... counts one line end",
       {"-K", "-s", "Wert"},
       "Zeit;Wert\r\r\n1;5\r\r\n2;x5\r\r\n",
       "",
       m + "3: Spalte 2 („Wert“): kein Messwert: „x5“\n",
       1},
      {"a final Ctrl-Z",
       {"-d", "-K", "-k", "-s", "Wert"},
       "Zeit;Wert\r\n1;5,0\r\n2;5,2\r\n3;5,3\r\n\x1a",
       temperatur,
       "",
       0},
      {"a final Ctrl-Z after plain values", {"-k"}, "5.0\r\n5.2\r\n5.3\x1a", temperatur, "", 0},
      // (−5.0 − 5.2 − 5.3) / 3 = −5.16667.
      {"U+2212 MINUS SIGN",
       {"-d", "-k", "-s", "2"},
       "a;\xe2\x88\x92"
       "5,0\nb;\xe2\x88\x92"
       "5,2\nc;\xe2\x88\x92"
       "5,3\n",
       "AnzahlA=3\nMittelwert der Messwerte: -5.16667\nStreuung der Messwerte: 0.0720082\n",
       "",
       0},
      {"no-break spaces group thousands",
       {"-d", "--tausender", "-k", "-s", "2"},
       "a;1\xc2\xa0"
       "011,6\nb;1\xe2\x80\xaf"
       "016,4\nc;1.020,4\n",
       luftdruck,
       "",
       0},
      {"a no-break space without --tausender",
       {"-d", "-s", "2"},
       "a;1\xc2\xa0"
       "011,6\n",
       "",
       m + "1: Spalte 2: kein Messwert: „1\xc2\xa0"
           "011,6“ (Tausendertrennzeichen? Option "
           "--tausender)\n",
       1},
      {"a Swiss export's '",
       {"--tausender='", "-k", "-s", "2"},
       "a;1'011.6\nb;1'016.4\nc;1'020.4\n",
       luftdruck,
       "",
       0},
      {"a mark that stands in numbers",
       {"--tausender=5", "-s", "2"},
       "",
       "",
       "messreihe: ungültiges Tausendertrennzeichen „5“: ein Zeichen, das in keiner Zahl steht, "
       "etwa ' oder _\n" +
           kHinweis,
       2},
      {"a mark that is the decimal separator",
       {"-d", "--tausender=,", "-s", "2"},
       "",
       "",
       "messreihe: ungültiges Tausendertrennzeichen „,“: es ist das Dezimaltrennzeichen\n" +
           kHinweis,
       2},
  };
  // Each row carries its own options, input and expectations, so rows can be added or reordered
  // without touching the loop.
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

}  // namespace
