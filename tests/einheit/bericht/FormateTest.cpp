// The rows for scripts and spreadsheets: which formats there are, and a row of each as the
// program's own figures give it.

#include <bericht/Formate.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

TEST(Formate, KnowsTsvCsvJsonAndJsonLinesOnly) {
  messreihe::Format format = messreihe::Format::Bericht;
  EXPECT_TRUE(messreihe::leseFormat("tsv", format));
  EXPECT_EQ(format, messreihe::Format::Tsv);
  EXPECT_TRUE(messreihe::leseFormat("csv", format));
  EXPECT_EQ(format, messreihe::Format::Csv);
  EXPECT_TRUE(messreihe::leseFormat("json", format));
  EXPECT_EQ(format, messreihe::Format::Json);
  EXPECT_TRUE(messreihe::leseFormat("jsonl", format));
  EXPECT_EQ(format, messreihe::Format::Jsonl);
  for (const char* falsch : {"", "xml", "TSV", "json ", "ndjson"}) {
    SCOPED_TRACE(falsch);
    EXPECT_FALSE(messreihe::leseFormat(falsch, format));
  }
}

// The mean 2 and spread 0.707107 of 1 and 3, worked by hand: sqrt(2) / 2.
TEST(Formate, WritesARowASeries) {
  messreihe::Ausgabezeile zeile;
  zeile.nummer = 1;
  zeile.name = "Spalte 2: T; \"x\"";
  zeile.anzahl = 2;
  zeile.fehlend = 1;
  zeile.mittelwert = 2;
  zeile.streuung = 0.70710678118654757;
  const std::vector<messreihe::Ausgabezeile> zeilen = {zeile};
  EXPECT_EQ(messreihe::tabelle(messreihe::Format::Csv, zeilen, {}, 6),
            "\xef\xbb\xbfnummer;name;anzahl;fehlend;mittelwert;streuung\r\n"
            "1;\"Spalte 2: T; \"\"x\"\"\";2;1;2;0,707107\r\n");
  EXPECT_EQ(messreihe::tabelle(messreihe::Format::Json, zeilen, {}, 6),
            "[\n{\"nummer\": 1, \"name\": \"Spalte 2: T; \\\"x\\\"\", \"anzahl\": 2, "
            "\"fehlend\": 1, \"mittelwert\": 2, \"streuung\": 0.7071067811865476}\n]\n");
}

// Two columns of one file, the second without a name in the header: the file, the column's
// number and its name each in a field; numbers exact unless digits are asked for (0.1 + 0.2 is
// 0.30000000000000004, as Python's repr has it); a figure without meaning empty, or null; and a
// field a further quantile, named by its probability.
TEST(Formate, WritesFileColumnAndNameApartAndNumbersExactly) {
  messreihe::Kennzahlen k;
  k.quantile = {0.30000000000000004};
  k.variationskoeffizient = std::numeric_limits<double>::quiet_NaN();
  messreihe::Ausgabezeile erste;
  erste.nummer = 1;
  erste.datei = "a.csv";
  erste.spalte = 3;
  erste.name = "-Temp";
  erste.anzahl = 2;
  erste.mittelwert = 0.30000000000000004;
  erste.streuung = 1e-300;
  erste.kennzahlen = &k;
  messreihe::Ausgabezeile zweite = erste;
  zweite.nummer = 2;
  zweite.spalte = 0;
  zweite.name = "";
  const std::vector<messreihe::Ausgabezeile> zeilen = {erste, zweite};
  const std::vector<double> p = {0.9};
  messreihe::Ausgabespalten spalten;
  spalten.datei = true;
  spalten.spalte = true;
  const std::string zahlen = "0.30000000000000004\t1e-300\n";
  EXPECT_EQ(messreihe::tabelle(messreihe::Format::Tsv, zeilen, spalten, messreihe::kGenau),
            "nummer\tdatei\tspalte\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n"
            "1\ta.csv\t3\t-Temp\t2\t0\t" +
                zahlen + "2\ta.csv\t\t\t2\t0\t" + zahlen);
  EXPECT_EQ(messreihe::tabelle(messreihe::Format::Csv, {erste}, spalten, messreihe::kGenau),
            "\xef\xbb\xbfnummer;datei;spalte;name;anzahl;fehlend;mittelwert;streuung\r\n"
            "1;a.csv;3;'-Temp;2;0;0,30000000000000004;1e-300\r\n");
  EXPECT_EQ(
      messreihe::tabelle(messreihe::Format::Jsonl, zeilen, spalten, 3),
      "{\"nummer\": 1, \"datei\": \"a.csv\", \"spalte\": 3, \"name\": \"-Temp\", "
      "\"anzahl\": 2, \"fehlend\": 0, \"mittelwert\": 0.30000000000000004, \"streuung\": 1e-300}\n"
      "{\"nummer\": 2, \"datei\": \"a.csv\", \"spalte\": null, \"name\": \"\", "
      "\"anzahl\": 2, \"fehlend\": 0, \"mittelwert\": 0.30000000000000004, \"streuung\": "
      "1e-300}\n");
  spalten = {};
  spalten.statistik = true;
  spalten.quantile = &p;
  const std::string tsv =
      messreihe::tabelle(messreihe::Format::Tsv, {erste}, spalten, messreihe::kGenau);
  EXPECT_NE(tsv.find("\tq3\tquantil_0.9\tstandardabweichung_n\t"), std::string::npos) << tsv;
  EXPECT_NE(tsv.find("\t0\t0.30000000000000004\t0\t"), std::string::npos) << tsv;
  EXPECT_NE(tsv.find("\tsumme\tvariationskoeffizient\tschiefe\texzess\n"), std::string::npos)
      << tsv;
  EXPECT_EQ(tsv.substr(tsv.size() - 6), "\t0\t\t\t\n") << tsv;  // the sum; no cv, no shape
  EXPECT_EQ(messreihe::tabelle(messreihe::Format::Tsv, {erste}, {}, 2),
            "nummer\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n1\t-Temp\t2\t0\t0.3\t1e-300\n");
}

}  // namespace
