#include <gtest/gtest.h>

#include <string>

#include "Mappentext.h"

namespace {

using messreihe::xlsxLeser;

// LibreOffice's xlsx: shared strings, a date by its cell style, formulas by their cached values,
// an error cell, an empty cell; the second sheet by name and by number.
TEST(Xlsx, WritesLibreOfficesSheetsCellByCell) {
  EXPECT_EQ(blattText(xlsxLeser, "Messung.xlsx"), kMessungText);
  const char* const zweites = "Länge\n1.5\n1.5\n4\n";
  EXPECT_EQ(blattText(xlsxLeser, "Messung.xlsx", "Zweites Blatt"), zweites);
  EXPECT_EQ(blattText(xlsxLeser, "Messung.xlsx", "2"), zweites);
}

// What other writers put in a sheet (typen.xlsx, see von-hand.py): a prefix on the names, rich
// text with phonetic runs left out, inline strings, sparse rows and cells, booleans, an error,
// a formula's text, an ISO date, a custom date format and one whose "d" is quoted, a built-in
// date format, the 1904 date system, a formula without a value; with the decimal comma.
TEST(Xlsx, ReadsTheCellsOtherWritersWrite) {
  EXPECT_EQ(blattText(xlsxLeser, "typen.xlsx", "", true),
            "Geteilt\t\t\"#inline\"\n"
            "\n"
            "\tWAHR\tFALSCH\t\"#NV\"\n"
            "Formeltext\t2024-03-01T12:00:00\n"
            "1904-01-01\t2,5\t1904-01-02T12:00:00\t\"a\tb \"\"c\"\"\"\n");
}

TEST(Xlsx, RefusesASheetItDoesNotHave) {
  EXPECT_EQ(blattText(xlsxLeser, "Messung.xlsx", "3"),
            "FEHLER: kein Blatt 3 (die Mappe hat 1 „Messung“, 2 „Zweites Blatt“; Option --blatt)");
  EXPECT_EQ(blattText(xlsxLeser, "typen.xlsx", "Messung"),
            "FEHLER: kein Blatt „Messung“ (die Mappe hat 1 „Typen“; Option --blatt)");
}

}  // namespace
