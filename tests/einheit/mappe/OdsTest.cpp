#include <gtest/gtest.h>

#include <string>

#include "Mappentext.h"

namespace {

using messreihe::odsLeser;

// LibreOffice's ods: typed cells, office:value, a date, an error of a formula.
TEST(Ods, WritesLibreOfficesSheetsCellByCell) {
  EXPECT_EQ(blattText(odsLeser, "Messung.ods"), kMessungText);
  EXPECT_EQ(blattText(odsLeser, "Messung.ods", "Zweites Blatt"), "Länge\n1.5\n1.5\n4\n");
}

// Rows and columns repeated with content, each written as often as it says; covered cells;
// paragraphs and runs of blanks; a time; and the empty rows repeated to the sheet's end, which
// write nothing (wiederholt.ods, see von-hand.py).
TEST(Ods, RepeatsRowsAndCellsAsTheySay) {
  EXPECT_EQ(blattText(odsLeser, "wiederholt.ods", "Wiederholt"),
            "A  B zwei\t7\t7\n\t\t0.25\n\t\t0.25\n\t\t0.25\n\n\n\tWAHR\t12:30:00\n3\n5\n");
  EXPECT_EQ(blattText(odsLeser, "wiederholt.ods"), "");  // the first sheet is empty
  EXPECT_EQ(blattText(odsLeser, "wiederholt.ods", "3"),
            "FEHLER: kein Blatt 3 (die Mappe hat 1 „Leer“, 2 „Wiederholt“; Option --blatt)");
}

}  // namespace
