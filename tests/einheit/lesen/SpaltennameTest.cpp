// A selected column as a message names it and as a report is headed with it.

#include <gtest/gtest.h>
#include <lesen/Spaltenname.h>

namespace {

TEST(Spaltenname, NamesAColumnInAMessageAndAboveItsReport) {
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {1, 2};
  wahl.namen = {"Temperatur", ""};
  EXPECT_EQ(messreihe::spaltenName(wahl, 0), "Spalte 2 („Temperatur“)");
  EXPECT_EQ(messreihe::spaltenName(wahl, 1), "Spalte 3");
  EXPECT_EQ(messreihe::spaltenUeberschrift(wahl, 0), "Spalte 2: Temperatur");
  EXPECT_EQ(messreihe::spaltenUeberschrift(wahl, 1), "Spalte 3");
}

// A name that no header has given a field yet is named alone; a heading for --ausgabe keeps a
// name's bytes as given, where a message and the report make them visible.
TEST(Spaltenname, NamesAColumnWithoutItsFieldAndKeepsANameAsGiven) {
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {messreihe::Spaltenwahl::kUngenannt, 0};
  wahl.namen = {"Druck", "T\x01"};
  EXPECT_EQ(messreihe::spaltenName(wahl, 0), "Spalte „Druck“");
  EXPECT_EQ(messreihe::spaltenName(wahl, 1), "Spalte 1 („T\\x01“)");
  EXPECT_EQ(messreihe::spaltenUeberschrift(wahl, 1), "Spalte 1: T\\x01");
  EXPECT_EQ(messreihe::spaltenUeberschrift(wahl, 1, false), "Spalte 1: T\x01");
}

}  // namespace
