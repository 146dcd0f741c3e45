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

// A sheet it does not have: the refusal names those it has (wiederholt.ods, see von-hand.py).
TEST(Ods, RefusesASheetItDoesNotHave) {
  EXPECT_EQ(blattText(odsLeser, "wiederholt.ods", "3"),
            "FEHLER: kein Blatt 3 (die Mappe hat 1 „Leer“, 2 „Wiederholt“; Option --blatt)");
}

}  // namespace
