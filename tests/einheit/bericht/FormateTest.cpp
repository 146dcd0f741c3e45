// The rows for scripts and spreadsheets: which formats there are, and a row of each as the
// program's own figures give it.

#include <bericht/Formate.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

TEST(Formate, KnowsTsvCsvAndJsonOnly) {
  messreihe::Format format = messreihe::Format::Bericht;
  EXPECT_TRUE(messreihe::leseFormat("tsv", format));
  EXPECT_EQ(format, messreihe::Format::Tsv);
  EXPECT_TRUE(messreihe::leseFormat("csv", format));
  EXPECT_EQ(format, messreihe::Format::Csv);
  EXPECT_TRUE(messreihe::leseFormat("json", format));
  EXPECT_EQ(format, messreihe::Format::Json);
  for (const char* falsch : {"", "xml", "TSV", "json "}) {
    SCOPED_TRACE(falsch);
    EXPECT_FALSE(messreihe::leseFormat(falsch, format));
  }
}

// The mean 2 and spread 0.707107 of 1 and 3, worked by hand: sqrt(2) / 2.
TEST(Formate, WritesARowASeries) {
  messreihe::Zeile zeile;
  zeile.nummer = 1;
  zeile.name = "Spalte 2: T; \"x\"";
  zeile.anzahl = 2;
  zeile.fehlend = 1;
  zeile.mittelwert = 2;
  zeile.streuung = 0.70710678118654757;
  const std::vector<messreihe::Zeile> zeilen = {zeile};
  EXPECT_EQ(messreihe::tabelle(messreihe::Format::Csv, zeilen, {}, 6),
            "\xef\xbb\xbfnummer;name;anzahl;fehlend;mittelwert;streuung\r\n"
            "1;\"Spalte 2: T; \"\"x\"\"\";2;1;2;0,707107\r\n");
  EXPECT_EQ(messreihe::tabelle(messreihe::Format::Json, zeilen, {}, 6),
            "[\n{\"nummer\": 1, \"name\": \"Spalte 2: T; \\\"x\\\"\", \"anzahl\": 2, "
            "\"fehlend\": 1, \"mittelwert\": 2, \"streuung\": 0.7071067811865476}\n]\n");
}

}  // namespace
