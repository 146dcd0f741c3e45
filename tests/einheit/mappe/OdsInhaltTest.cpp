#include <gtest/gtest.h>

#include "Mappentext.h"

namespace {

using messreihe::odsLeser;

// Rows and columns repeated with content, each written as often as it says; covered cells;
// paragraphs and runs of blanks; a time; and the empty rows repeated to the sheet's end, which
// write nothing (wiederholt.ods, see von-hand.py).
TEST(OdsInhalt, RepeatsRowsAndCellsAsTheySay) {
  EXPECT_EQ(blattText(odsLeser, "wiederholt.ods", "Wiederholt"),
            "A  B zwei\t7\t7\n\t\t0.25\n\t\t0.25\n\t\t0.25\n\n\n\tWAHR\t12:30:00\n3\n5\n");
  EXPECT_EQ(blattText(odsLeser, "wiederholt.ods"), "");  // the first sheet is empty
}

}  // namespace
