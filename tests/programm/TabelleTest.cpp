// messreihe end to end: tables, their columns, separators and headers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Programm.h"

namespace {

// Headings name each column as the first input with a header has it, though inputs without one
// (empty, comments only, an empty standard input) come before it.
TEST(Messreihe, NamesTheColumnsAsTheFirstHeaderHasThem) {
  const Ordner ordner;
  // Under -K both files end before a header line is found: the first has no bytes, the second
  // nothing but a comment. The program has to go on to the next input in either case rather than
  // refuse.
  const std::string leer = ordner.datei("leer.csv", "");
  const std::string kommentar = ordner.datei("kommentar.csv", "# noch nichts\n");
  const std::string abc = ordner.datei("abc.csv", "a;b;c\n1;2;3\n4;5;6\n");
  // The columns are c (3 and 6, mean 4.5) and b (2 and 5, mean 3.5); both spreads are sqrt(1.5² +
  // 1.5²) / 2 = 1.06066. The blocks stand in the order of the argument "c,b", not in that of the
  // file, and the numbers 3 and 2 can be known only from the header of abc.csv.
  const std::string bericht =
      "Spalte 3: c\nAnzahlA=2\nMittelwert der Messwerte: 4.5\nStreuung der Messwerte: 1.06066\n"
      "\nSpalte 2: b\nAnzahlA=2\nMittelwert der Messwerte: 3.5\nStreuung der Messwerte: "
      "1.06066\n";
  // The first element spells out its type because the loop deduces the list's element type from
  // it; the bare braces after it could not supply one.
  for (const std::vector<std::string>& vorher :
       {std::vector<std::string>{leer}, {kommentar}, {"-"}, {leer, kommentar}}) {
    std::vector<std::string> argumente = {"-k", "-K", "-s", "c,b"};
    argumente.insert(argumente.end(), vorher.begin(), vorher.end());
    argumente.push_back(abc);
    // The empty input string is what "-" reads in the third round, so standard input counts there
    // as one more input without a header.
    pruefe({vorher[0].c_str(), argumente, "", bericht, "", 0});
  }
  // Where no input has a header, a name has no number to be shown with.
  pruefe({"no header anywhere",
          {"-K", "-s", "c,2", leer, kommentar},
          "",
          "",
          "messreihe: keine Messwerte in Spalte „c“\n",
          1});
}

// A German spreadsheet's CSV export: byte order mark, header, ';', decimal comma, CRLF. Its
// second column holds the report's values.
const std::string kExport =
    "\xef\xbb\xbfZeit;Temperatur;Druck\r\n"
    "2026-12-22T12:00;1;1013,1\r\n"
    "2026-12-22T12:01;7;1013,5\r\n"
    "2026-12-22T12:02;3,2;1012,9\r\n"
    "2026-12-22T12:03;1,5;1013\r\n";

// Count, mean and spread of 1013.1, 1013.5, 1012.9 and 1013: 4052.5 / 4 = 1013.125, exact in
// binary, so six digits are a tie, rounded to even; the squared deviations 0.000625, 0.140625,
// 0.050625, 0.015625 sum to 0.2075, sqrt(0.2075) / 4 = 0.113880.
const char* const kDruck =
    "AnzahlA=4\nMittelwert der Messwerte: 1013.12\nStreuung der Messwerte: 0.11388\n";

// Most cases hide the same four values, 1, 7, 3.2 and 1.5, in differently shaped tables, so a
// wrongly split field shows up as a different report. Their mean is 12.7 / 4 = 3.175; the squared
// deviations sum to 22.1675, and sqrt(22.1675) / 4 = 1.17706.
TEST(Messreihe, ReadsTheColumnsOfATable) {
  // The report with every value listed, for cases without -k; those with -k leave the listing out
  // and compare with kKurz.
  const std::string bericht = erwarteterBericht();
  // In the logger's table the "x" in column 3 does no harm, as that column is not selected. With
  // -t ' ' the line "a  1" has an empty second field, which puts its 1 in column 3. Near 1000000
  // doubles lie about 1.2e-10 apart, so 17 digits give a spread ending in 051095572 where exact
  // decimals would give about 0.0353553390593. The literal with the byte order mark is split
  // before "1" because a hex escape takes in every hex digit that follows it.
  const Fall faelle[] = {
      {"a German export by number", {"-d", "-K", "-s", "2"}, kExport, bericht, "", 0},
      {"by name", {"-d", "--kopf", "--spalte=Temperatur"}, kExport, bericht, "", 0},
      {"two columns, a report each",
       {"-d", "-K", "-k", "-s", "2", "-s", "Druck"},
       kExport,
       std::string("Spalte 2: Temperatur\n") + kKurz + "\nSpalte 3: Druck\n" + kDruck,
       "",
       0},
      {"a list of columns",
       {"-d", "-K", "-k", "-s", "3,2"},
       kExport,
       std::string("Spalte 3: Druck\n") + kDruck + "\nSpalte 2: Temperatur\n" + kKurz,
       "",
       0},
      {"two columns without a header",
       {"-k", "-s", "1,2"},
       "1;10\n7;70\n",
       // sqrt(9 + 9) / 2 and sqrt(900 + 900) / 2
       "Spalte 1\nAnzahlA=2\nMittelwert der Messwerte: 4\nStreuung der Messwerte: 2.12132\n\n"
       "Spalte 2\nAnzahlA=2\nMittelwert der Messwerte: 40\nStreuung der Messwerte: 21.2132\n",
       "",
       0},
      {"a logger's table: a time stamp, then values, blanks between",
       {"-s", "2", "--kommentar=#"},
       "2026-12-22T12:00:01 1 1013\n2026-12-22T12:00:02\t7  1013\n  2026-12-22T12:00:03 3.2 x\n"
       "# Pause\n\n2026-12-22T12:00:05 1.5 1013\n",
       bericht,
       "",
       0},
      {"an empty field between two ';'",
       {"-k", "-s", "3"},
       "x;;1\nx;;7\nx; ;3.2\nx;;1.5;\n",
       kKurz,
       "",
       0},
      {"-t , with blanks around the fields",
       {"-k", "-t", ",", "-s", "2"},
       "a, 1 ,b\na,7\na , 3.2\na,1.5,\n",
       kKurz,
       "",
       0},
      {"-t \\t", {"-k", "-t", "\\t", "-s", "2"}, "a b\t1\na b\t7\na\t3.2\na\t1.5\n", kKurz, "", 0},
      {"-t with a tab itself",
       {"-k", "-t", "\t", "-s", "2"},
       "a b\t1\na\t7\na\t3.2\na\t1.5\n",
       kKurz,
       "",
       0},
      {"-t ' ': each space ends a field",
       {"-k", "-t", " ", "-s", "3"},
       "a  1\nb c 7\nd  3.2\ne  1.5\n",
       kKurz,
       "",
       0},
      {"quoted fields",
       {"-k", "-d", "-t", ";", "-s", "2"},
       "\"a;b\";\"1\"\n\"c \"\"d\"\"\";7\nx;\"3,2\"\n\"\";1,5\n",
       kKurz,
       "",
       0},
      {"a byte order mark without options",
       {"-k"},
       "\xef\xbb\xbf"
       "1 7 3.2 1.5",
       kKurz,
       "",
       0},
      {"--kopf without --spalte skips the header",
       {"-k", "-K"},
       "# Messreihe\n\nWerte von heute\n1 7\n3.2 1.5\n",
       kKurz,
       "",
       0},
      {"gaps skipped with --luecken",
       {"-k", "-l", "-s", "2"},
       "a;1\nb\nc;\nd;7;x\ne;3.2\nf;1.5\n",
       kKurz,
       "",
       0},
      {"--stellen=17",
       {"-p", "17", "-s", "1"},
       "1000000.2\n1000000.1\n",
       "AnzahlA=2\nWertA Nr.0: 1000000.2\nWertA Nr.1: 1000000.1\n"
       "Mittelwert der Messwerte: 1000000.1499999999\n"
       "Streuung der Messwerte: 0.035355339051095572\n",
       "",
       0},
      {"--stellen=1",
       {"--stellen=1"},
       "1 7 3.2 1.5",
       "AnzahlA=4\nWertA Nr.0: 1\nWertA Nr.1: 7\nWertA Nr.2: 3\nWertA Nr.3: 2\n"
       "Mittelwert der Messwerte: 3\nStreuung der Messwerte: 1\n",
       "",
       0},
  };
  // pruefe checks with EXPECT and traces the case's name, so a failing case is named and the later
  // ones still run.
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// Each header is its own input's: a name may stand in another column in the next file.
TEST(Messreihe, LooksUpANameInEachInputsOwnHeader) {
  const Ordner ordner;
  // Temperatur is column 2 here and column 1 in zweite.csv. Keeping the number 2 for the second
  // file would read "c" and "d", which are no values; looked up anew, the name gives 1, 7, 3.2 and
  // 1.5, the values of kKurz.
  const std::string erste = ordner.datei("erste.csv", "Zeit;Temperatur\na;1\nb;7\n");
  const std::string zweite = ordner.datei("zweite.csv", "# neu\nTemperatur;Zeit\n3.2;c\n1.5;d\n");
  const std::string ohne = ordner.datei("ohne.csv", "Zeit;Druck\na;1013\n");
  pruefe({"two headers", {"-k", "-K", "-s", "Temperatur", erste, zweite}, "", kKurz, "", 0});
  // The first file is readable, yet no report of its values is expected: a refusal in a later
  // input leaves standard output empty.
  pruefe({"a header without the name",
          {"-k", "-K", "-s", "Temperatur", erste, ohne},
          "",
          "",
          "messreihe: " + ohne +
              ":1: keine Spalte „Temperatur“ in der Kopfzeile; sie hat „Zeit“, „Druck“" +
              " (steht die Kopfzeile in einer anderen Zeile? Option --kopf=ZEILE)\n",
          1});
}

// An argument with a comma beside a name is the one column the header names so, commas and all,
// or else a list; the first header decides, for every input after it, also one read from a
// pipe and files read side by side.
TEST(Messreihe, TakesAnArgumentWithCommasAsTheHeaderNamesIt) {
  const Ordner ordner;
  // The separator is ';', so "x,y" is a single name in this header. Columns x and y stand beside
  // it with other values, so the report tells which reading was taken.
  const std::string ganz = ordner.datei("ganz.csv", "x,y;x;y\n1;2;3\n4;5;6\n");
  const std::string liste = ordner.datei("liste.csv", "x;y\n20;30\n");
  const std::string leer = ordner.datei("leer.csv", "");
  // x,y: 1 and 4 (sqrt(4.5) / 2); x: 20, 2, 5 (sqrt(186) / 3); y: 30, 3, 6 (sqrt(438) / 3).
  const std::string einName =
      "AnzahlA=2\nMittelwert der Messwerte: 2.5\nStreuung der Messwerte: 1.06066\n";
  // Headings appear because two columns are selected; einName has none. They number x and y as
  // liste.csv does, 1 and 2, although the same names are columns 2 and 3 in ganz.csv.
  const std::string zweiSpalten =
      "Spalte 1: x\nAnzahlA=3\nMittelwert der Messwerte: 9\nStreuung der Messwerte: 4.54606\n"
      "\nSpalte 2: y\nAnzahlA=3\nMittelwert der Messwerte: 13\nStreuung der Messwerte: "
      "6.97615\n";
  // Once ganz.csv has settled "x,y" as one name, liste.csv is refused although it has both x and
  // y: there is no falling back to a list.
  const std::string ohneGanzes =
      "messreihe: " + liste +
      ":1: keine Spalte „x,y“ in der Kopfzeile; sie hat „x“, „y“ (steht die Kopfzeile in einer "
      "anderen Zeile? Option --kopf=ZEILE)\n";
  // Whether "x,y" is one column or two is known only from the header, so --vergleich is refused
  // with status 1. A name without --kopf is wrong in the options themselves and gives status 2,
  // with kHinweis after the message.
  const Fall faelle[] = {
      {"the header names it whole", {"-k", "-K", "-s", "x,y", ganz}, "", einName, "", 0},
      {"after an input without a header",
       {"-k", "-K", "-s", "x,y", leer, ganz},
       "",
       einName,
       "",
       0},
      {"a list after it", {"-k", "-K", "-s", "x,y", ganz, liste}, "", "", ohneGanzes, 1},
      {"a list first", {"-k", "-K", "-s", "x,y", liste, ganz}, "", zweiSpalten, "", 0},
      {"a list first, from a pipe",
       {"-k", "-K", "-s", "x,y", "-", ganz},
       "x;y\n20;30\n",
       zweiSpalten,
       "",
       0},
      {"one column has nothing to compare",
       {"-k", "-K", "-s", "x,y", "--vergleich", ganz},
       "",
       "",
       "messreihe: --vergleich braucht zwei Reihen oder mehr: mehrere Spalten (--spalte) oder "
       "mehrere Dateien mit --je-datei\n",
       1},
      {"a name needs a header",
       {"-k", "-s", "Temp, °C", ganz},
       "",
       "",
       "messreihe: Spalte „Temp, °C“: ein Name braucht eine Kopfzeile (Option --kopf)\n" + kHinweis,
       2},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// Each case expects status 1 and an empty standard output, even where good records come before the
// fault.
TEST(Messreihe, RefusesWhatIsWrongInATable) {
  // "-" stands for standard input; the cases append the line number, counted from 1 with the
  // header included. The column without values has no such prefix, as no single line is at fault.
  const std::string m = "messreihe: -:";
  const Fall faelle[] = {
      {"a record with fewer fields than its header",
       {"-K", "-s", "Druck"},
       "Zeit;Temperatur;Druck\na;1;2\nb;3\n",
       "",
       m + "3: 2 Felder, die Kopfzeile hat 3 (ein Trenner zu wenig? Option --luecken "
           "überspringt solche Datensätze)\n",
       1},
      {"an empty field",
       {"-s", "2"},
       "a;1\nb;\n",
       "",
       m + "2: Spalte 2 ist leer (Option --luecken überspringt leere Felder)\n",
       1},
      {"a field that is no value",
       {"-K", "-s", "2"},
       "Zeit;Temperatur\na;warm\n",
       "",
       m + "2: Spalte 2 („Temperatur“): kein Messwert: „warm“ (fehlender Wert? Option "
           "--fehlwert=warm)\n",
       1},
      {"a header without --kopf",
       {"-s", "2"},
       "Zeit;Temperatur\na;1\n",
       "",
       m + "1: Spalte 2: kein Messwert: „Temperatur“ (Kopfzeile? Option --kopf)\n",
       1},
      {"a quote that is never closed",
       {"-s", "1"},
       "1;\"a\n2;b\n",
       "",
       m + "1: ein Feld in Anführungszeichen wird nicht geschlossen\n",
       1},
      {"more after the closing quote",
       {"-s", "1"},
       "1;\"a\"b\n",
       "",
       m + "1: nach dem schließenden Anführungszeichen folgt mehr\n",
       1},
      // The first fault in input order wins, whichever column it is in.
      {"the first fault in input order",
       {"-s", "3", "-s", "2"},
       "a;1;1\nb;x;\nc;;1\n",
       "",
       m + "2: Spalte 2: kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)\n",
       1},
      {"a column left without values",
       {"-l", "-s", "1", "-s", "2"},
       "1;\n2;\n",
       "",
       "messreihe: keine Messwerte in Spalte 2\n",
       1},
      // Which of two columns a name means cannot be guessed.
      {"a name the header has twice",
       {"-K", "-s", "T"},
       "T;p;T\n1;2;3\n",
       "",
       m + "1: Spalte „T“ steht zweimal in der Kopfzeile, als Spalte 1 und 3; eine Nummer wählt "
           "eine davon\n",
       1},
      {"a byte order mark inside is a byte",
       {"-k"},
       "1\n\xef\xbb\xbf"
       "2\n",
       "",
       m + "2: kein Messwert: „\\xef\\xbb\\xbf2“\n",
       1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

}  // namespace
