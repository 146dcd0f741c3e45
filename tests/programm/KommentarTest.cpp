// messreihe end to end: where '#' starts a comment in a table, and where it is a record's or a
// header's first byte, on files as exporters write them.

#include <gtest/gtest.h>

#include <string>

#include "Programm.h"

namespace {

// Excel writes #NV (#N/A) where a formula failed: a record like any, its other fields read.
const std::string kExcelNv = "Kennung;Wert\r\nA1;10\r\n#NV;20\r\nA3;14\r\n";
// A row-number column headed "#".
const std::string kNummern = "#;Temperatur\n1;20\n2;21\n3;22\n4;23\n";
// A note between the records, with an inch sign in it.
const std::string kRohr = "Zeit;Wert\n1;10\n2;20\n# Rohr 1/2\" ab hier\n3;30\n4;40\n";
// numpy's savetxt(f, a, header="t U I"): the header commented out, '%.18e', blanks between.
const std::string kNumpy =
    "# t U I\n"
    "0.000000000000000000e+00 1.500000000000000000e+00 5.000000000000000000e-01\n"
    "1.000000000000000000e+00 2.500000000000000000e+00 7.500000000000000000e-01\n"
    "2.000000000000000000e+00 3.250000000000000000e+00 1.000000000000000000e+00\n";
// gnuplot's "set table": comments above, the last of them names the columns.
const std::string kGnuplot = "# Curve 0 of 1, 2 points\n# x y type\n 1  10  i\n 2  20  i\n";
// A logger that writes its events among the records, one with a quote.
const std::string kLogger =
    "Zeit;Wert\r\n12:00;10\r\n# Sensor 1/2\" getauscht\r\n12:01;20\r\n  # Pause\r\n12:02;14\r\n"
    "#\r\n12:03;12\r\n";

// The reports, worked out by hand and checked with Python: count, mean, and the spread
// sqrt(sum of squared deviations) / n.
const char* const kNv =
    "AnzahlA=3\nMittelwert der Messwerte: 14.6667\nStreuung der Messwerte: "
    "2.37268\n";  // 10, 20, 14
const char* const kTemperatur =
    "AnzahlA=4\nMittelwert der Messwerte: 21.5\nStreuung der Messwerte: 0.559017\n";  // 20..23
const char* const kZehnBisVierzig =
    "AnzahlA=4\nMittelwert der Messwerte: 25\nStreuung der Messwerte: 5.59017\n";
const char* const kSpannung =  // 1.5, 2.5, 3.25
    "AnzahlA=3\nMittelwert der Messwerte: 2.41667\nStreuung der Messwerte: 0.41388\n";
const char* const kZehnZwanzig =
    "AnzahlA=2\nMittelwert der Messwerte: 15\nStreuung der Messwerte: 3.53553\n";
const std::string kRohrHinweis = "eine Kommentarzeile? Option --kommentar='#'";

TEST(Messreihe, ReadsCommentsOnlyAboveTheHeaderUnlessDeclared) {
  const std::string m = "messreihe: -:";
  const Fall faelle[] = {
      {"Excel's #NV is a record", {"-K", "-k", "-s", "Wert"}, kExcelNv, kNv, "", 0},
      {"samples numbered #1, #2",
       {"-K", "-k", "-s", "Wert"},
       "Probe;Wert\n#1;10\n#2;20\n",
       kZehnZwanzig,
       "",
       0},
      // Its fault gets its own hint: a record that begins so is no comment.
      {"a sample's fault",
       {"-K", "-s", "Wert"},
       "Probe;Wert\n#1;10\n#2;1,5\n",
       "",
       m + "3: Spalte 2 („Wert“): kein Messwert: „1,5“ (Dezimalkomma? Option --dezimalkomma)\n",
       1},
      {"a header's first name \"#\"", {"-K", "-k", "-s", "2"}, kNummern, kTemperatur, "", 0},
      {"the column \"#\" by name",
       {"--kopf=1", "-k", "-s", "#"},
       kNummern,
       "AnzahlA=4\nMittelwert der Messwerte: 2.5\nStreuung der Messwerte: 0.559017\n",
       "",
       0},
      // A line after the header is a record: the quote in it is a stray one, refused at its
      // line, not joined with the records after it.
      {"a note with a quote among the records",
       {"-K", "-k", "-s", "Wert"},
       kRohr,
       "",
       m +
           "4: ein Anführungszeichen mitten in einem Feld ohne Anführungszeichen verbindet zwei "
           "Zeilen (ein Feld mit „\"“ gehört ganz in Anführungszeichen, „\"\"“ für eines darin); " +
           kRohrHinweis + "\n",
       1},
      {"declared a comment",
       {"-K", "-k", "-s", "Wert", "--kommentar=#"},
       kRohr,
       kZehnBisVierzig,
       "",
       0},
      {"a note without a quote, no header",
       {"-s", "2"},
       "2026-12-22T12:00:01 1 1013\n# Pause\n2026-12-22T12:00:05 1.5 1013\n",
       "",
       m + "2: Spalte 2: kein Messwert: „Pause“ (" + kRohrHinweis + ")\n",
       1},
      {"a note without the column",
       {"-K", "-s", "Wert"},
       "Zeit;Wert\n1;10\n# Ende\n",
       "",
       m + "3: 1 Feld, die Kopfzeile hat 2 (" + kRohrHinweis + ")\n",
       1},
      {"comments above the header, a quote in one",
       {"-K", "-k", "-s", "Wert"},
       "# Messung 1/2\"\n\n  # Rohr\nZeit;Wert\n1;10\n2;20\n",
       kZehnZwanzig,
       "",
       0},
      {"a logger's events declared",
       {"-K", "-k", "-s", "Wert", "--kommentar=#"},
       kLogger,
       "AnzahlA=4\nMittelwert der Messwerte: 14\nStreuung der Messwerte: 1.87083\n",
       "",
       0},
      // Another comment byte: '#' is then a record's byte also above the first record.
      {"--kommentar=% beside #NV",
       {"-K", "-k", "-s", "Wert", "--kommentar=%"},
       "% Export\nKennung;Wert\n% Block \"A\nA1;10\n#NV;20\n% Ende\nA3;14\n",
       kNv,
       "",
       0},
      {"a line in a quoted field is no comment",
       {"-K", "-k", "-s", "Wert", "--kommentar=#"},
       "Zeit;Notiz;Wert\n1;\"Zeile\n# zwei\";10\n2;ok;20\n",
       kZehnZwanzig,
       "",
       0},
      {"-t '#': an empty first field",
       {"-t", "#", "-K", "-k", "-s", "Wert"},
       "Zeit#Wert\n1#10\n#20\n",
       kZehnZwanzig,
       "",
       0},
      {"-t '#': a header that begins with it",
       {"-t", "#", "-K", "-k", "-s", "Wert"},
       "#Zeit#Wert\n#1#10\n#2#20\n",
       kZehnZwanzig,
       "",
       0},
      // The header as numpy and gnuplot comment it out: read without its '#' where its line is
      // given; with -K the first record would be the header, refused with that line.
      {"numpy's header by its line", {"--kopf=1", "-k", "-s", "U"}, kNumpy, kSpannung, "", 0},
      {"numpy's header with -K",
       {"-K", "-k", "-s", "U"},
       kNumpy,
       "",
       m + "2: die Kopfzeile hat nur Zahlen; steht sie als Kommentar in Zeile 1? Option --kopf=1\n",
       1},
      // A logger's time stamps beside numbers: the comment above has as many names.
      {"a logger's header commented out, with -K",
       {"-K", "-k", "-s", "2"},
       "# Zeit Temp\n2026-12-22T12:00 20.5\n2026-12-22T12:01 21.5\n",
       "",
       m + "2: die Kopfzeile hat Zahlen, der Kommentar in Zeile 1 ebenso viele Namen; steht sie "
           "dort? Option --kopf=1\n",
       1},
      {"a comment of as many words above a header",
       {"-K", "-k", "-s", "2"},
       "# Messung 3\nZeit Temp\n12:00 10\n12:01 20\n",
       kZehnZwanzig,
       "",
       0},
      {"gnuplot's header by its line",
       {"--kopf=2", "-k", "-s", "y"},
       kGnuplot,
       kZehnZwanzig,
       "",
       0},
      {"numbers as a header",
       {"-k", "-K"},
       "10\n1\n7\n3.2\n1.5\n",
       "",
       m + "1: die Kopfzeile hat nur Zahlen: die Eingabe hat wohl keine (ohne --kopf lesen; eine "
           "Kopfzeile aus Zahlen mit --kopf=ZEILE)\n",
       1},
      {"numbers as a table's header",
       {"-K", "-s", "2"},
       "\n1;10\n2;20\n",
       "",
       m + "2: die Kopfzeile hat nur Zahlen: die Eingabe hat wohl keine (ohne --kopf lesen; eine "
           "Kopfzeile aus Zahlen mit --kopf=ZEILE)\n",
       1},
      {"numbers as a header by its line", {"-k", "--kopf=1"}, "10\n1\n7\n3.2\n1.5\n", kKurz, "", 0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

TEST(Messreihe, RefusesACommentByteThatCannotBeOne) {
  const std::string m = "messreihe: ";
  const std::string ungueltig =
      "“: ein Zeichen wie # oder %, kein Leerzeichen, kein Anführungszeichen und keines, mit dem "
      "eine Zahl beginnt\n";
  const Fall faelle[] = {
      {"without --spalte",
       {"--kommentar=#"},
       "1\n",
       "",
       m + "--kommentar gilt nur mit --spalte\n" + kHinweis,
       2},
      {"the separator",
       {"-s", "1", "-t", ";", "--kommentar=;"},
       "1\n",
       "",
       m + "--kommentar und --trenner mit demselben Zeichen „;“\n" + kHinweis,
       2},
      {"a quote",
       {"-s", "1", "--kommentar=\""},
       "1\n",
       "",
       m + "ungültiges Kommentarzeichen „\"" + ungueltig + kHinweis,
       2},
      {"a minus sign",
       {"-s", "1", "--kommentar=-"},
       "1\n",
       "",
       m + "ungültiges Kommentarzeichen „-" + ungueltig + kHinweis,
       2},
      {"two bytes",
       {"-s", "1", "--kommentar=//"},
       "1\n",
       "",
       m + "ungültiges Kommentarzeichen „//" + ungueltig + kHinweis,
       2},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

}  // namespace
