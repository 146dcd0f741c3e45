#include <gtest/gtest.h>

#include <string>

#include "Mappentext.h"

namespace {

using messreihe::xlsLeser;

// LibreOffice's xls: FreeXL's cells, with the formulas' results from their records.
TEST(Xls, WritesLibreOfficesSheetsCellByCell) {
  EXPECT_EQ(blattText(xlsLeser, "Messung.xls"), kMessungText);
  EXPECT_EQ(blattText(xlsLeser, "Messung.xls", "2"), "Länge\n1.5\n1.5\n4\n");
}

TEST(Xls, RefusesAnEncryptedWorkbookAndOneItDoesNotRead) {
  const std::string verschluesselt = blattText(xlsLeser, "verschluesselt.xlsx");
  EXPECT_EQ(verschluesselt.rfind("FEHLER: eine verschlüsselte Arbeitsmappe", 0), 0U)
      << verschluesselt;
  const std::string fremd = blattText(xlsLeser, "Messung.xlsx");
  EXPECT_EQ(fremd.rfind("FEHLER: keine lesbare Excel-Arbeitsmappe", 0), 0U) << fremd;
}

}  // namespace
