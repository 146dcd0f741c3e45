// messreihe end to end: fields in quotes, line ends in them, and what a field with a separator or
// bytes of another character set in it is refused as. Expected figures worked by hand.

#include <gtest/gtest.h>

#include <string>

#include "Programm.h"

namespace {

const std::string m = "messreihe: -:";
// Count, mean and spread of 5.0, 5.2 and 5.3.
const char* const temperatur =
    "AnzahlA=3\nMittelwert der Messwerte: 5.16667\nStreuung der Messwerte: 0.0720082\n";

// Quoted line ends go on with the record, and a fault after one names its own line; a stray or
// unclosed quote, which would join records, is refused.
TEST(Messreihe, ReadsQuotedLineEndsAndRefusesStrayQuotes) {
  const Fall faelle[] = {
      // Alt+Enter in an Excel cell: a quoted line end, the record goes on.
      {"a quoted line end in a text cell",
       {"-d", "-K", "-k", "-s", "Wert"},
       "Zeit;Notiz;Wert\r\n1;\"Sensor\r\ngetauscht\";5,0\r\n2;\"\";5,2\r\n"
       "3;\"a\"\"\nb\"\"\nc\";5,3\r\n",
       temperatur,
       "",
       0},
      {"a fault after a quoted line end names its own line",
       {"-d", "-K", "-s", "Wert"},
       "Zeit;Notiz;Wert\n1;\"zwei\nZeilen\";warm\n",
       "",
       m + "3: Spalte 3 („Wert“): kein Messwert: „warm“ (fehlender Wert? Option --fehlwert=warm)\n",
       1},
      {"a fault in a field with \"\" after a quoted line end names its own line",
       {"-K", "-k", "-s", "T"},
       "Name;T\n\"a\nb\";\"1\"\"x\"\n",
       "",
       m + "3: Spalte 2 („T“): kein Messwert: „1\"x“\n",
       1},
      // A stray quote in the header would swallow the records after it into the header.
      {"a stray quote in the header",
       {"-K", "-k", "-s", "d"},
       "a;b\"c;d\n1;2;3\n4;5\"x;6\n7;8;9\n",
       "",
       m + "1: Kopfzeile: ein Anführungszeichen mitten in einem Feld ohne Anführungszeichen "
           "verbindet zwei Zeilen (ein Feld mit „\"“ gehört ganz in Anführungszeichen, „\"\"“ für "
           "eines darin)\n",
       1},
      {"a quoted line end in the header",
       {"-K", "-k", "-s", "d"},
       "a;\"b\nc\";d\n1;2;5.0\n3;4;5.2\n5;6;5.3\n",
       temperatur,
       "",
       0},
      {"a quote never closed",
       {"-K", "-s", "2"},
       "a;b\n1;2\n3;\"x\n4;5\n",
       "",
       m + "3: ein Feld in Anführungszeichen wird nicht geschlossen\n",
       1},
      {"a stray quote joins two lines",
       {"-K", "-s", "2"},
       "Rohr;Preis\n12\" Stahl;5\n14\" Stahl;6\n",
       "",
       m + "2: ein Anführungszeichen mitten in einem Feld ohne Anführungszeichen verbindet zwei "
           "Zeilen (ein Feld mit „\"“ gehört ganz in Anführungszeichen, „\"\"“ für eines darin)\n",
       1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// What an export cannot mean is refused with the hint that names the fix: a column shifted by a
// separator in a field, bytes of another character set, a name two columns begin with.
TEST(Messreihe, RefusesWhatAnExportCannotMean) {
  const Fall faelle[] = {
      // Split by blanks, as the first line shows: a later ';' shifts no column, it is a byte.
      {"a ';' in a record of a table split by blanks",
       {"-K", "-k", "-s", "c"},
       "a b c\n1 2 3\n4;5 6\n",
       "",
       m + "3: 2 Felder, die Kopfzeile hat 3 (eine leere Zelle zwischen Leerzeichen? Option "
           "--luecken überspringt solche Datensätze)\n",
       1},
      {"a ';' in a value of a table split by blanks",
       {"-s", "2"},
       "a 1\nb 2;3\n",
       "",
       m + "2: Spalte 2: kein Messwert: „2;3“\n",
       1},
      {"a time split off its date by blanks",
       {"-d", "-s", "2"},
       "22.12.2026 00:00 5,0\n",
       "",
       m + "1: Spalte 2: kein Messwert: „00:00“ (ein Feld mit Leerzeichen? Option --trenner, etwa "
           "-t \";\")\n",
       1},
      {"Windows-1252 bytes in a value",
       {"-K", "-s", "2"},
       "t;x\n1;3\xb0\n",
       "",
       m + "2: Spalte 2 („x“): kein Messwert: „3\xc2\xb0“ (als Windows-1252 gelesen; ein anderer "
           "Zeichensatz? Option --zeichensatz)\n",
       1},
      {"bytes Windows-1252 has no character for",
       {"-K", "-s", "x"},
       "t;x\n1;\x81\xe4\x01\x9d\n",
       "",
       m + "2: Spalte 2 („x“): kein Messwert: „\\x81\xc3\xa4\\x01\\x9d“ (als Windows-1252 gelesen; "
           "ein anderer Zeichensatz? Option --zeichensatz)\n",
       1},
      {"a value in CP850, with its set named",
       {"-K", "-s", "x", "--zeichensatz=CP850"},
       "t;x\n1;3\xf8\n",
       "",
       m + "2: Spalte 2 („x“): kein Messwert: „3\xc2\xb0“ (eine Einheit im Feld? die Tabelle "
           "ohne Zahlenformate speichern)\n",
       1},
      {"a short name that two fields begin with",
       {"-K", "-s", "Temp"},
       "Temp innen;Temp au\xc3\x9f"
       "en;Tempo\n1;2;3\n",
       "",
       m + "1: Spalte „Temp“ ist mehrdeutig: „Temp innen“ (Spalte 1) und „Temp au\xc3\x9f"
           "en“ (Spalte 2); der ganze Name oder eine Nummer wählt eine davon\n",
       1},
      {"NaN refused without --fehlwert",
       {"-K", "-s", "2"},
       "t;x\n1;NaN\n",
       "",
       m + "2: Spalte 2 („x“): kein Messwert: „NaN“ (fehlender Wert? Option --fehlwert=NaN)\n",
       1},
      {"more fields than the header",
       {"-K", "-s", "3"},
       "Zeit;Wert;Druck\na;1;2\nb;Text; mit Semikolon;3\n",
       "",
       m + "3: 4 Felder, die Kopfzeile hat 3 („;“ in einem Feld? Felder mit dem Trenner gehören "
           "in Anführungszeichen)\n",
       1},
      {"a decimal comma without quotes in a comma table",
       {"-d", "-K", "-s", "2"},
       "Zeit,Wert\na,\"5,0\"\nb,5,2\n",
       "",
       m + "3: 3 Felder, die Kopfzeile hat 2 (Dezimalkomma ohne Anführungszeichen? Felder mit "
           "„,“ gehören in Anführungszeichen)\n",
       1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

}  // namespace
