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
  const std::string leer = ordner.datei("leer.csv", "");
  const std::string kommentar = ordner.datei("kommentar.csv", "# noch nichts\n");
  const std::string abc = ordner.datei("abc.csv", "a;b;c\n1;2;3\n4;5;6\n");
  const std::string bericht =
      "Spalte 3: c\nAnzahlA=2\nMittelwert der Messwerte: 4.5\nStreuung der Messwerte: 1.06066\n"
      "\nSpalte 2: b\nAnzahlA=2\nMittelwert der Messwerte: 3.5\nStreuung der Messwerte: "
      "1.06066\n";
  for (const std::vector<std::string>& vorher :
       {std::vector<std::string>{leer}, {kommentar}, {"-"}, {leer, kommentar}}) {
    std::vector<std::string> argumente = {"-k", "-K", "-s", "c,b"};
    argumente.insert(argumente.end(), vorher.begin(), vorher.end());
    argumente.push_back(abc);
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

TEST(Messreihe, ReadsTheColumnsOfATable) {
  const std::string bericht = erwarteterBericht();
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
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// Each header is its own input's: a name may stand in another column in the next file.
TEST(Messreihe, LooksUpANameInEachInputsOwnHeader) {
  const Ordner ordner;
  const std::string erste = ordner.datei("erste.csv", "Zeit;Temperatur\na;1\nb;7\n");
  const std::string zweite = ordner.datei("zweite.csv", "# neu\nTemperatur;Zeit\n3.2;c\n1.5;d\n");
  const std::string ohne = ordner.datei("ohne.csv", "Zeit;Druck\na;1013\n");
  pruefe({"two headers", {"-k", "-K", "-s", "Temperatur", erste, zweite}, "", kKurz, "", 0});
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
  const std::string ganz = ordner.datei("ganz.csv", "x,y;x;y\n1;2;3\n4;5;6\n");
  const std::string liste = ordner.datei("liste.csv", "x;y\n20;30\n");
  const std::string leer = ordner.datei("leer.csv", "");
  // x,y: 1 and 4 (sqrt(4.5) / 2); x: 20, 2, 5 (sqrt(186) / 3); y: 30, 3, 6 (sqrt(438) / 3).
  const std::string einName =
      "AnzahlA=2\nMittelwert der Messwerte: 2.5\nStreuung der Messwerte: 1.06066\n";
  const std::string zweiSpalten =
      "Spalte 1: x\nAnzahlA=3\nMittelwert der Messwerte: 9\nStreuung der Messwerte: 4.54606\n"
      "\nSpalte 2: y\nAnzahlA=3\nMittelwert der Messwerte: 13\nStreuung der Messwerte: "
      "6.97615\n";
  const std::string ohneGanzes =
      "messreihe: " + liste +
      ":1: keine Spalte „x,y“ in der Kopfzeile; sie hat „x“, „y“ (steht die Kopfzeile in einer "
      "anderen Zeile? Option --kopf=ZEILE)\n";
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

TEST(Messreihe, RefusesWhatIsWrongInATable) {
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

// Files as the programs that make them write them, byte for byte, with the command a user would
// type. Expected figures worked by hand.
TEST(Messreihe, ReadsRealExportsWhole) {
  const std::string m = "messreihe: -:";
  // A header name with a blank must not shift the columns after it: ';' is the separator.
  const std::string iso =
      "Zeit;Temperatur [\xc2\xb0"
      "C];Luftdruck [hPa];Luftfeuchte [%]\r\n"
      "2026-12-22T00:00;3,6;1011,6;71\r\n2026-12-22T01:00;3,8;1016,4;80\r\n"
      "2026-12-22T02:00;4,0;1020,4;82\r\n";
  const char* const luftdruck =
      "AnzahlA=3\nMittelwert der Messwerte: 1016.13\nStreuung der Messwerte: 2.07703\n";
  // The weather service's hourly product: padded fields, -999 for a missing reading.
  const std::string wetter =
      "STATIONS_ID;MESS_DATUM;  QN_9;TT_TU;RF_TU;eor\r\n"
      "       3987;2026122200;    3;   5.0;  88.0;eor\r\n"
      "       3987;2026122201;    3;-999;-999;eor\r\n"
      "       3987;2026122202;    3;   5.2;  90.0;eor\r\n"
      "       3987;2026122203;    3;   5.3;  91.0;eor\r\n";
  const char* const temperatur =
      "AnzahlA=3\nMittelwert der Messwerte: 5.16667\nStreuung der Messwerte: 0.0720082\n";
  // A Campbell logger's TOA5 file: a line above the header, two of units below it.
  const std::string toa5 =
      "\"TOA5\",\"CR1000\",\"CR1000\",\"12345\",\"CR1000.Std.32\",\"CPU:wetter.CR1\",\"4711\","
      "\"Stunde\"\r\n"
      "\"TIMESTAMP\",\"RECORD\",\"AirTC_Avg\",\"RH\"\r\n"
      "\"TS\",\"RN\",\"Deg C\",\"%\"\r\n"
      "\"\",\"\",\"Avg\",\"Smp\"\r\n"
      "\"2026-12-22 00:00:00\",0,3.6,71\r\n"
      "\"2026-12-22 01:00:00\",1,3.8,80\r\n"
      "\"2026-12-22 02:00:00\",2,4,82\r\n";
  const char* const lufttemperatur =
      "AnzahlA=3\nMittelwert der Messwerte: 3.8\nStreuung der Messwerte: 0.0942809\n";
  // A HOBO logger's export: a title line, names with commas.
  const std::string hobo =
      "\"Plot Title: 20512345\"\n"
      "\"#\",\"Date Time, GMT+01:00\",\"Temp, \xc2\xb0"
      "C (LGR S/N: 20512345, SEN S/N: 20512345)\",\"RH, % (LGR S/N: 20512345, SEN S/N: "
      "20512345)\"\n"
      "1,12/22/26 12:00:00 AM,3.6,71\n2,12/22/26 01:00:00 AM,3.8,80\n"
      "3,12/22/26 02:00:00 AM,4.0,82\n";
  // A multimeter's tab-separated export: five lines of metadata above the header.
  const std::string multimeter =
      "Gerät:\tDMM 4020\r\nSeriennummer:\t0815\r\nDatum:\t22.12.2026\r\nFunktion:\tDCV\r\n"
      "Bereich:\t10 V\r\nNr.\tZeit\tWert\tEinheit\r\n1\t00:00:00\t3.6\tV\r\n"
      "2\t01:00:00\t3.8\tV\r\n3\t02:00:00\t4.0\tV\r\n";
  // Excel's default CSV is Windows-1252: ° is one byte, \xb0.
  const std::string excel1252 =
      "Zeit;Temperatur [\xb0"
      "C];Luftdruck [hPa]\r\n22.12.2026 00:00;3,6;1011,6\r\n22.12.2026 01:00;3,8;1016,4\r\n"
      "22.12.2026 02:00;4,0;1020,4\r\n";
  // Excel's "Unicode-Text": UTF-16LE with a byte order mark, tabs between, CRLF.
  std::string unicodeText = "\xff\xfe";
  for (const char zeichen : std::string("Zeit\tTemperatur [\xb0"
                                        "C]\r\n1\t3,6\r\n2\t3,8\r\n3\t4,0\r\n")) {
    unicodeText += zeichen;
    unicodeText += '\0';
  }
  // gzip -n of a German table of 5,0, 5,2 and 5,3.
  const std::string gzip(
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x8b\x4a\xcd\x2c\xb1\x0e\x4f\x2d\x2a\xe1\xe5"
      "\x32\xb4\x36\xd5\x31\xe0\xe5\x32\x02\x52\x46\xbc\x5c\xc6\x40\xca\x98\x97\x0b\x00\x89"
      "\x47\x44\xa7\x20\x00\x00\x00",
      49);
  const Fall faelle[] = {
      {"a header name with blanks", {"-d", "-K", "-k", "-s", "3"}, iso, luftdruck, "", 0},
      {"Excel's Windows-1252",
       {"-d", "-K", "-k", "-s", std::string("Temperatur [\xc2\xb0") + "C]", "-s", "3"},
       excel1252,
       "Spalte 2: Temperatur [\xc2\xb0"
       "C]\n" +
           std::string(lufttemperatur) + "\nSpalte 3: Luftdruck [hPa]\n" + luftdruck,
       "",
       0},
      {"Excel's CSV UTF-8",
       {"-d", "-K", "-k", "-s", "Luftdruck"},
       "\xef\xbb\xbf" + iso,
       luftdruck,
       "",
       0},
      {"Excel's Unicode-Text",
       {"-d", "-K", "-k", "-s", "Temperatur"},
       unicodeText,
       lufttemperatur,
       "",
       0},
      {"a named character set",
       {"--zeichensatz=CP1252", "-d", "-K", "-k", "-s", "Temperatur"},
       excel1252,
       lufttemperatur,
       "",
       0},
      {"a gzip file", {"-d", "-K", "-k", "-s", "Wert"}, gzip, temperatur, "", 0},
      {"a ZIP archive cut off in its first header",
       {"-K", "-s", "2"},
       std::string("PK\x03\x04\x14\x00\x00\x00", 8),
       "",
       "messreihe: -: das ZIP-Archiv ist beschädigt oder endet zu früh (Truncated ZIP file "
       "header); „unzip -p ARCHIV NAME | messreihe …“ liest, was davon zu lesen ist\n",
       1},
      {"a name as people type it",
       {"-d", "-K", "-k", "-s", "Luftdruck", "-s", "Temperatur"},
       iso,
       std::string("Spalte 3: Luftdruck [hPa]\n") + luftdruck +
           "\nSpalte 2: Temperatur [\xc2\xb0"
           "C]\n" +
           lufttemperatur,
       "",
       0},
      {"a TOA5 file", {"--kopf=2", "--ab=5", "-k", "-s", "AirTC_Avg"}, toa5, lufttemperatur, "", 0},
      {"a HOBO export, the name short",
       {"--kopf=2", "-k", "-s", "Temp"},
       hobo,
       lufttemperatur,
       "",
       0},
      {"a HOBO export, the name whole",
       {"--kopf=2", "-k", "-s",
        "Temp, \xc2\xb0"
        "C (LGR S/N: 20512345, SEN S/N: 20512345)"},
       hobo,
       lufttemperatur,
       "",
       0},
      {"an instrument's export with metadata lines",
       {"--kopf=6", "-k", "-s", "Wert"},
       multimeter,
       lufttemperatur,
       "",
       0},
      {"metadata lines skipped without a header",
       {"--ab=7", "-k", "-s", "3"},
       multimeter,
       lufttemperatur,
       "",
       0},
      {"thousands, German",
       {"-d", "--tausender", "-k", "-s", "2"},
       "a;1.011,6\nb;1.016,4\nc;1.020,4\n",
       luftdruck,
       "",
       0},
      {"thousands, English",
       {"--tausender", "-k"},
       "1,011.6\n1,016.4\n1,020.4\n",
       luftdruck,
       "",
       0},
      {"thousands in groups of three only",
       {"-d", "--tausender", "-s", "2"},
       "a;1.011,6\nb;10.16,4\n",
       "",
       m + "2: Spalte 2: kein Messwert: „10.16,4“ (Tausender falsch gruppiert? mit --tausender "
           "stehen zwischen zwei Trennzeichen und nach dem letzten genau drei Ziffern)\n",
       1},
      {"thousands without --tausender",
       {"-d", "-s", "2"},
       "a;1.011,6\n",
       "",
       m + "1: Spalte 2: kein Messwert: „1.011,6“ (Tausendertrennzeichen? Option --tausender)\n",
       1},
      // LibreOffice with ',' between fields quotes decimal commas.
      {"a comma table with quoted decimal commas",
       {"-d", "-t", ",", "-K", "-k", "-s", "2"},
       "Zeit,Wert\n1,\"5,0\"\n2,\"5,2\"\n3,\"5,3\"\n",
       temperatur,
       "",
       0},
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
      {"a header name with blanks, by name",
       {"-d", "-K", "-k", "-s", "Luftdruck [hPa]"},
       iso,
       luftdruck,
       "",
       0},
      {"the weather service's -999",
       {"-K", "-k", "-s", "TT_TU", "--fehlwert=-999"},
       wetter,
       temperatur,
       "",
       0},
      {"a marker matches by value, padded",
       {"-K", "-k", "-s", "4", "--fehlwert=-999.0"},
       wetter,
       temperatur,
       "",
       0},
      {"an empty used-range row and NaN cells",
       {"-K", "-k", "-s", "2", "--fehlwert=NaN", "--fehlwert=NA"},
       "t,x\n1,5.0\n,\n2,NAN\n3,5.2\n4,na\n5,5.3\n",
       temperatur,
       "",
       0},
      // Were blanks to split them, field 2 would be the time.
      {"tabs, a time with a blank in a field",
       {"-k", "-s", "2"},
       "Mo 00:00\t5.0\nMo 01:00\t5.2\nMo 02:00\t5.3\n",
       temperatur,
       "",
       0},
      {"a pipe", {"-k", "-s", "2"}, "a|5.0\nb|5.2\nc|5.3\n", temperatur, "", 0},
      {"a comma that is a decimal comma, not a separator",
       {"-d", "-k", "-s", "2"},
       "a 5,0\nb 5,2\nc 5,3\n",
       temperatur,
       "",
       0},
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
  // Each input finds its own separator.
  const Ordner ordner;
  const std::string semikolon = ordner.datei("semikolon.csv", "t;x\n1;5.0\n");
  const std::string komma = ordner.datei("komma.csv", "t,x\n2,5.2\n3,5.3\n");
  pruefe({"a separator for each input",
          {"-K", "-k", "-s", "x", semikolon, komma},
          "",
          temperatur,
          "",
          0});
}

}  // namespace
