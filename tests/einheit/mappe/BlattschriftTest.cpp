#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "mappe/Blattschrift.h"

namespace {

using messreihe::Blattschrift;
using Zellart = Blattschrift::Zellart;

struct Zelle {
  std::size_t zeile;
  std::size_t spalte;
  Zellart art;
  const char* text;
};

// Rows and cells left out are empty lines and fields; a text is quoted where a tab, a quote or
// a '#' would change what the line is, or blanks around it would be lost; its line ends are
// blanks, so that line n stays row n; with the decimal comma a number's point is a comma.
TEST(Blattschrift, WritesLineNForRowNAndQuotesWhatWouldChangeTheLine) {
  struct Fall {
    const char* name;
    std::vector<Zelle> zellen;
    bool komma;
    const char* text;
  };
  const Fall faelle[] = {
      {"sparse",
       {{1, 2, Zellart::Zahl, "1.5"}, {1, 4, Zellart::Zahl, "2"}, {3, 0, Zellart::Text, "x"}},
       false,
       "\n\t\t1.5\t\t2\n\nx\n"},
      {"quoted",
       {{0, 0, Zellart::Text, "#1"}, {0, 1, Zellart::Text, "a\tb"}, {0, 2, Zellart::Text, "x\"y"}},
       false,
       "\"#1\"\t\"a\tb\"\t\"x\"\"y\"\n"},
      {"blanks kept",
       {{0, 0, Zellart::Text, " 12"}, {0, 1, Zellart::Text, "1 2"}},
       false,
       "\" 12\"\t1 2\n"},
      {"line ends",
       {{0, 0, Zellart::Text, "a\nb\r\nc"}, {1, 0, Zellart::Zahl, "3"}},
       false,
       "a b  c\n3\n"},
      {"comma",
       {{0, 0, Zellart::Zahl, "-1.25e-05"}, {0, 1, Zellart::Text, "1.5"}},
       true,
       "-1,25e-05\t1.5\n"},
      {"empty texts",
       {{0, 3, Zellart::Text, ""}, {2, 1, Zellart::Fehler, "#NV"}},
       false,
       "\n\n\t\"#NV\"\n"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Blattschrift schrift(fall.komma);
    for (const Zelle& zelle : fall.zellen) {
      ASSERT_TRUE(schrift.zelle(zelle.zeile, zelle.spalte, zelle.art, zelle.text));
    }
    schrift.ende();
    EXPECT_EQ(schrift.text(), fall.text);
  }
}

// Cells written in up to three pieces, cut anywhere, joined in order: the text of the cells
// written in one, a row going on across a cut as one that begins there.
TEST(Blattschrift, JoinsPiecesCutAnywhereAsTheCellsWrittenInOne) {
  const std::vector<Zelle> zellen = {{0, 0, Zellart::Text, "a"}, {0, 2, Zellart::Zahl, "1.5"},
                                     {0, 3, Zellart::Text, ""},  {0, 5, Zellart::Text, "c"},
                                     {2, 1, Zellart::Zahl, "2"}, {2, 2, Zellart::Text, ""},
                                     {4, 0, Zellart::Text, "e"}};
  const std::string erwartet = "a\t\t1,5\t\t\tc\n\n\t2\n\ne\n";
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the cells from von up to bis
  const auto schreibe = [&zellen](Blattschrift& schrift, std::size_t von, std::size_t bis) {
    for (std::size_t i = von; i < bis; ++i) {
      ASSERT_TRUE(schrift.zelle(zellen[i].zeile, zellen[i].spalte, zellen[i].art, zellen[i].text));
    }
  };
  for (std::size_t erster = 0; erster <= zellen.size(); ++erster) {
    for (std::size_t zweiter = erster; zweiter <= zellen.size(); ++zweiter) {
      SCOPED_TRACE(std::to_string(erster) + " " + std::to_string(zweiter));
      Blattschrift schrift(true);
      Blattschrift mitte(true, true);
      Blattschrift rest(true, true);
      schreibe(schrift, 0, erster);
      schreibe(mitte, erster, zweiter);
      schreibe(rest, zweiter, zellen.size());
      ASSERT_TRUE(schrift.haengeAn(mitte));
      ASSERT_TRUE(schrift.haengeAn(rest));
      schrift.ende();
      EXPECT_EQ(schrift.text(), erwartet);
    }
  }
}

// A piece's cells, empty ones too, must not come before what was written: refused where the
// piece is joined, with the text before it left as it was.
TEST(Blattschrift, RefusesAPieceWhoseCellsComeBeforeTheTextSoFar) {
  const Zelle davor[] = {
      {1, 1, Zellart::Text, ""}, {0, 7, Zellart::Zahl, "3"}, {1, 2, Zellart::Text, "y"}};
  for (const Zelle& zelle : davor) {
    SCOPED_TRACE(std::to_string(zelle.zeile) + " " + std::to_string(zelle.spalte));
    Blattschrift schrift(false);
    ASSERT_TRUE(schrift.zelle(1, 2, Zellart::Text, "x"));
    Blattschrift stueck(false, true);
    ASSERT_TRUE(stueck.zelle(zelle.zeile, zelle.spalte, zelle.art, zelle.text));
    ASSERT_TRUE(stueck.zelle(3, 0, Zellart::Text, "z"));
    EXPECT_FALSE(schrift.haengeAn(stueck));
    EXPECT_EQ(schrift.fehler(), "die Zellen stehen nicht in ihrer Reihenfolge");
    EXPECT_EQ(schrift.text(), "\n\t\tx");
  }
  Blattschrift schrift(false);
  ASSERT_TRUE(schrift.zelle(1, 2, Zellart::Text, "x"));
  Blattschrift stueck(false, true);
  ASSERT_TRUE(stueck.zelle(1, 3, Zellart::Text, ""));
  ASSERT_TRUE(stueck.zelle(1, 4, Zellart::Text, "w"));
  EXPECT_TRUE(schrift.haengeAn(stueck));
  EXPECT_EQ(schrift.text(), "\n\t\tx\t\tw");
}

TEST(Blattschrift, RefusesCellsOutOfOrderOrPastTheSheet) {
  struct Fall {
    const char* name;
    Zelle erste;
    Zelle zweite;
    const char* fehler;
  };
  const Fall faelle[] = {
      {"an earlier row",
       {2, 0, Zellart::Zahl, "1"},
       {1, 5, Zellart::Zahl, "1"},
       "die Zellen stehen nicht in ihrer Reihenfolge"},
      {"the same cell",
       {2, 3, Zellart::Zahl, "1"},
       {2, 3, Zellart::Zahl, "1"},
       "die Zellen stehen nicht in ihrer Reihenfolge"},
      {"past the last row",
       {0, 0, Zellart::Zahl, "1"},
       {1048576, 0, Zellart::Zahl, "1"},
       "eine Zelle nach Zeile 1048576"},
      {"past the last column",
       {0, 0, Zellart::Zahl, "1"},
       {0, 16384, Zellart::Zahl, "1"},
       "eine Zelle nach Spalte 16384"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Blattschrift schrift(false);
    ASSERT_TRUE(schrift.zelle(fall.erste.zeile, fall.erste.spalte, fall.erste.art, "1"));
    EXPECT_FALSE(schrift.zelle(fall.zweite.zeile, fall.zweite.spalte, fall.zweite.art, "1"));
    EXPECT_EQ(schrift.fehler(), fall.fehler);
  }
  Blattschrift schrift(false);
  EXPECT_TRUE(schrift.zelle(1048575, 16383, Zellart::Zahl, "1"));  // the last cell a sheet has
}

// The shortest text that reads back as the double, as Python's repr has them.
TEST(Blattschrift, WritesANumberAsItsShortestExactText) {
  const std::pair<double, const char*> faelle[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e-7, "1e-07"},
      {45352, "45352"},
      {-0.0, "-0"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {123456789012345678.0, "123456789012345680"}};
  for (const auto& [wert, text] : faelle) {
    EXPECT_EQ(Blattschrift::zahl(wert), text);
  }
}

// A number's text that is as zahl() would write it needs no reading: by hand, the common ones
// are; none is taken that std::to_chars would write otherwise, over texts of every shape (signs,
// leading and trailing zeros, up to 18 digits on either side of the point).
TEST(Blattschrift, TakesANumbersTextAsItIsOnlyWhereItIsItsShortest) {
  const std::pair<const char*, bool> faelle[] = {{"24.3025", true},
                                                 {"1011.93", true},
                                                 {"0", true},
                                                 {"-0", true},
                                                 {"0.001", true},
                                                 {"-7.5", true},
                                                 {"123456789012345", true},
                                                 {"10000", true},
                                                 {"100000", false},
                                                 {"0.0001", false},
                                                 {"1e5", false},
                                                 {"0.50", false},
                                                 {"05", false},
                                                 {"5.", false},
                                                 {".5", false},
                                                 {"+5", false},
                                                 {"-", false},
                                                 {"", false},
                                                 {"1234567890123456", false},
                                                 {"0.1234567890123456", false},
                                                 {"1.5 ", false}};
  for (const auto& [text, erwartet] : faelle) {
    EXPECT_EQ(Blattschrift::istKuerzeste(text), erwartet) << text;
  }
  std::mt19937_64 zufall(20261226);
  const auto ziffern = [&zufall](std::size_t anzahl, bool null) {
    std::string text;
    for (std::size_t i = 0; i < anzahl; ++i) {
      text += null && zufall() % 3 == 0 ? '0' : static_cast<char>('0' + zufall() % 10);
    }
    return text;
  };
  std::size_t genommen = 0;
  for (int runde = 0; runde < 200000; ++runde) {
    std::string text = zufall() % 4 == 0 ? "-" : "";
    text += ziffern(zufall() % 19, zufall() % 2 == 0);
    if (zufall() % 3 != 0) {
      text += "." + ziffern(zufall() % 19, zufall() % 2 == 0);
    }
    if (!Blattschrift::istKuerzeste(text)) {
      continue;
    }
    ++genommen;
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    ASSERT_TRUE(fehler == std::errc() && ende == text.data() + text.size()) << text;
    std::array<char, 32> geschrieben{};
    const auto aus =
        std::to_chars(geschrieben.data(), geschrieben.data() + geschrieben.size(), wert);
    ASSERT_EQ(std::string(geschrieben.data(), aus.ptr), text);
  }
  EXPECT_GT(genommen, 10000U);  // the texts taken are many, not a corner
}

// Serial numbers of days as Excel and LibreOffice count them, worked out with Python's
// datetime from 1899-12-30 and 1904-01-01.
TEST(Blattschrift, WritesASerialNumberAsItsDate) {
  struct Fall {
    double serie;
    bool basis1904;
    const char* datum;
  };
  const Fall faelle[] = {{45352, false, "2024-03-01"},
                         {45352.5, false, "2024-03-01T12:00:00"},
                         {61, false, "1900-03-01"},
                         {1, false, "1899-12-31"},
                         {0.999999, false, "1899-12-31"},  // rounds to the next day
                         {36526.0416666667, false, "2000-01-01T01:00:00"},
                         {0, true, "1904-01-01"},
                         {43890, true, "2024-03-01"}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.serie);
    EXPECT_EQ(Blattschrift::datum(fall.serie, fall.basis1904), fall.datum);
  }
}

TEST(Blattschrift, WritesAnOdsTimeAsASheetShowsIt) {
  EXPECT_EQ(Blattschrift::uhrzeit("PT12H30M00S"), "12:30:00");
  EXPECT_EQ(Blattschrift::uhrzeit("PT07H05M09.5S"), "07:05:09");
  EXPECT_EQ(Blattschrift::uhrzeit("PT36H00M00S"), "36:00:00");  // an elapsed time
  EXPECT_EQ(Blattschrift::uhrzeit("P1DT2H"), "P1DT2H");
}

}  // namespace
