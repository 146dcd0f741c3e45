// messreihe end to end: records with fewer fields than their header, numbers that a header also
// has as names, markers as the file writes them, and the count of what was skipped. Each
// fixture is written as its exporter writes it; the figures are worked out by hand (the spread
// is sqrt(sum of squared deviations) / n, as the report has it).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Programm.h"

namespace {

// A data logger's text export, blanks between the fields: at 12:01 the temperature sensor gave
// nothing, and the empty cell is no field at all.
const char* const kLogger =
    "Zeit   Temp   Druck\n"
    "12:00  20     1013\n"
    "12:01         1014\n"
    "12:02  22     1012\n";

// Excel's CSV of a used range wider than the table: a ';' for every column, empty ones too.
const char* const kExcel = "Zeit;Wert\r\n12:00;1,5;\r\n12:01;2,5;\r\n12:02;;\r\n";

// A Keysight oscilloscope's CSV: the channels are named by their numbers.
const char* const kKeysight =
    "x-axis,1,2\r\nsecond,Volt,Volt\r\n"
    "0.000000E+00,5.000000E-01,1.500000E+00\r\n"
    "1.000000E-03,1.500000E+00,2.500000E+00\r\n"
    "2.000000E-03,2.500000E+00,3.500000E+00\r\n";

// A German export with thousands grouped, -9.999,0 where the sensor failed.
const char* const kTausender =
    "Zeit;Luftdruck\r\n12:00;1.011,6\r\n12:01;-9.999,0\r\n12:02;1.012,4\r\n";

std::string kurz(const char* anzahl, const char* mittelwert, const char* streuung) {
  return std::string("AnzahlA=") + anzahl + "\nMittelwert der Messwerte: " + mittelwert +
         "\nStreuung der Messwerte: " + streuung + '\n';
}

const std::string kTsvKopf = "nummer\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n";
// With --spalte, the column's number in a field of its own.
const std::string kTsvKopfSpalte = "nummer\tspalte\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n";

TEST(Messreihe, RefusesOrSkipsShortRecordsAndReadsNumbersAndMarkersAsWritten) {
  const std::string m = "messreihe: -:";
  const Fall faelle[] = {
      // 20 and 22, not 20, 1014 and 22 (mean 352).
      {"a short record split by blanks is refused",
       {"-K", "-k", "-s", "Temp"},
       kLogger,
       "",
       m + "3: 2 Felder, die Kopfzeile hat 3 (eine leere Zelle zwischen Leerzeichen? Option "
           "--luecken überspringt solche Datensätze)\n",
       1},
      // 20, 22: mean 21, sqrt(2) / 2; 1013, 1012: sqrt(0.5) / 2.
      {"with --luecken it is skipped whole and counted in each column",
       {"-K", "-l", "-s", "Temp", "-s", "Druck", "--ausgabe=tsv", "-p", "6"},
       kLogger,
       kTsvKopfSpalte + "1\t2\tTemp\t2\t1\t21\t0.707107\n"
                        "2\t3\tDruck\t2\t1\t1012.5\t0.353553\n",
       "",
       0},
      {"a short record with a separator of its own",
       {"-K", "-s", "Druck"},
       "Zeit;Temp;Druck\r\n12:00;20;1013\r\n12:01;1014\r\n",
       "",
       m + "3: 2 Felder, die Kopfzeile hat 3 (ein Trenner zu wenig? Option --luecken "
           "überspringt solche Datensätze)\n",
       1},
      // 1.5 and 2.5: mean 2, sqrt(0.5) / 2.
      {"empty fields at a record's end are none too many",
       {"-d", "-K", "-k", "-s", "Wert"},
       "Zeit;Wert\r\n12:00;1,5;\r\n12:01;2,5;\r\n",
       kurz("2", "2", "0.353553"),
       "",
       0},
      {"and an empty value among them is counted",
       {"-d", "-K", "-l", "-s", "Wert", "--ausgabe=csv", "-p", "6"},
       kExcel,
       "\xef\xbb\xbfnummer;spalte;name;anzahl;fehlend;mittelwert;streuung\r\n"
       "1;2;Wert;2;1;2;0,353553\r\n",
       "",
       0},
      {"a field past the header that is not empty is still one too many",
       {"-d", "-K", "-s", "Wert"},
       "Zeit;Wert\r\n12:00;1,5;;Notiz\r\n",
       "",
       m + "2: 4 Felder, die Kopfzeile hat 2 („;“ in einem Feld? Felder mit dem Trenner gehören "
           "in Anführungszeichen)\n",
       1},
      {"a number that the header also has as a name",
       {"-K", "--ab=3", "-s", "1"},
       kKeysight,
       "",
       m + "1: „1“ ist Nummer und Name: Spalte 1 („x-axis“) oder die Spalte „1“ (Spalte 2); "
           "--spalte=#1 wählt die Nummer, --spalte='\"1\"' den Namen\n",
       1},
      {"a key column's number that the header also has as a name names its own option",
       {"-K", "--ab=3", "-s", "3", "--gruppe=1"},
       kKeysight,
       "",
       m + "1: „1“ ist Nummer und Name: Spalte 1 („x-axis“) oder die Spalte „1“ (Spalte 2); "
           "--gruppe=#1 wählt die Nummer, --gruppe='\"1\"' den Namen\n",
       1},
      // 0, 0.001, 0.002: mean 0.001, sqrt(2e-6) / 3.
      {"#1 is the number",
       {"-K", "--ab=3", "-k", "--spalte=#1"},
       kKeysight,
       kurz("3", "0.001", "0.000471405"),
       "",
       0},
      // 0.5, 1.5, 2.5: mean 1.5, sqrt(2) / 3.
      {"\"1\" is the name",
       {"-K", "--ab=3", "-k", "-s", "\"1\""},
       kKeysight,
       kurz("3", "1.5", "0.471405"),
       "",
       0},
      {"a number no other field is named",
       {"-K", "--ab=3", "-k", "-s", "3"},
       kKeysight,
       kurz("3", "2.5", "0.471405"),
       "",
       0},
      // 20, 40 and 10, 30: sqrt(200) / 2.
      {"under 2,1 each column by number",
       {"--kopf=1", "-k", "-s", "#2"},
       "2,1\n10,20\n30,40\n",
       kurz("2", "30", "7.07107"),
       "",
       0},
      {"under 2,1 each column by name",
       {"--kopf=1", "-k", "-s", "\"2\""},
       "2,1\n10,20\n30,40\n",
       kurz("2", "20", "7.07107"),
       "",
       0},
      // 1011.6 and 1012.4: mean 1012, sqrt(0.32) / 2; not -9999 among them (mean -2658.33).
      {"a marker as the file writes it, with -d --tausender",
       {"-d", "--tausender", "-K", "-s", "Luftdruck", "--fehlwert=-9.999,0", "--ausgabe=tsv", "-p",
        "6"},
       kTausender,
       kTsvKopfSpalte + "1\t2\tLuftdruck\t2\t1\t1012\t0.282843\n",
       "",
       0},
      {"the same marker by its value",
       {"-d", "--tausender", "-K", "-k", "-s", "Luftdruck", "--fehlwert=-9999"},
       kTausender,
       kurz("2", "1012", "0.282843"),
       "",
       0},
      // 9.999 is 9999 here, as the marker is: 1 and 3 stay.
      {"a marker with a thousands mark matches the token as written",
       {"-d", "--tausender", "--fehlwert=9.999", "-k"},
       "9.999\n1\n3\n",
       kurz("2", "2", "0.707107"),
       "",
       0},
      {"a text marker matches as text",
       {"-K", "-s", "2", "--fehlwert=---", "--ausgabe=tsv"},
       "t;x\n1;---\n2;4\n",
       kTsvKopfSpalte + "1\t2\tx\t1\t1\t4\t0\n",
       "",
       0},
      // 1 and 3: t(0.975, 1) = 12.7062.
      {"--statistik shows the count",
       {"-k", "--statistik", "--fehlwert=NaN"},
       "1\nNaN\n3\n",
       kurz("2", "2", "0.707107") +
           "\nMinimum: 1\nMaximum: 3\nSpannweite (Maximum − Minimum): 2\nMedian: 2\n"
           "Erstes Quartil (25 %): 1.5\nDrittes Quartil (75 %): 2.5\n"
           "Standardabweichung mit n: 1\nStandardabweichung mit n − 1 (s): 1.41421\n"
           "Standardunsicherheit des Mittelwerts (s/√n): 1\n"
           "95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): "
           "-10.7062 … 14.7062\nSumme: 4\nVariationskoeffizient (s/Mittelwert): 0.707107\n"
           "Schiefe (Stichprobe, G1): nicht bestimmt (weniger als drei Werte)\n"
           "Exzess (Kurtosis − 3, Stichprobe, G2): nicht bestimmt (weniger als vier Werte)\n"
           "Fehlende Werte (übersprungen): 1\n",
       "",
       0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// The counts of every piece and every input add up, however the input is cut and read.
TEST(Messreihe, CountsWhatItSkipsAcrossPiecesAndFiles) {
  constexpr int kPaare = 700000;  // 4.9 MB: pieces read side by side
  std::string gross;
  for (int i = 0; i < kPaare; ++i) {
    gross += "x;1\ny;\n";
  }
  const Ordner ordner;
  const std::string datei = ordner.datei("gross.csv", gross.c_str());
  const std::string a = ordner.datei("a.txt", "1 NaN\n");
  const std::string b = ordner.datei("b.txt", "NaN NaN 3\n");
  const std::string zeile = kTsvKopfSpalte + "1\t2\t\t700000\t700000\t1\t0\n";
  pruefe({"a large file", {"-l", "-s", "2", "--ausgabe=tsv", datei}, "", zeile, "", 0});
  pruefe({"a large standard input", {"-l", "-s", "2", "--ausgabe=tsv"}, gross, zeile, "", 0});
  // 1 and 3: mean 2, sqrt(2) / 2.
  pruefe({"two small files",
          {"--fehlwert=NaN", "--ausgabe=tsv", "-p", "6", a, b},
          "",
          kTsvKopf + "1\t" + a + ", " + b + "\t2\t3\t2\t0.707107\n",
          "",
          0});
}

}  // namespace
