/*
 * Compares what blattText returns through xlsLeser, a sheet's text or "FEHLER: " and the refusal,
 * with the expected string.
 */
#include <gtest/gtest.h>

#include <string>

#include "Mappentext.h"

namespace {

using messreihe::xlsLeser;

// LibreOffice's xls, cell by cell in the order of its rows.
TEST(Xls, WritesLibreOfficesSheetsCellByCell) {
  EXPECT_EQ(blattText(xlsLeser, "Messung.xls"), kMessungText);
  EXPECT_EQ(blattText(xlsLeser, "Messung.xls", "2"), "Länge\n1.5\n1.5\n4\n");
}

TEST(Xls, RefusesAnEncryptedWorkbookAndOneItDoesNotRead) {
  const std::string verschluesselt = blattText(xlsLeser, "verschluesselt.xlsx");
  // rfind from position 0 matches only a prefix, so the message's ending stays open.
  EXPECT_EQ(verschluesselt.rfind("FEHLER: eine verschlüsselte Arbeitsmappe", 0), 0U)
      << verschluesselt;
  // A zip, so its start is no OLE2 header.
  EXPECT_EQ(blattText(xlsLeser, "Messung.xlsx"), "FEHLER: eine beschädigte OLE2-Datei (ihr Kopf)");
}

}  // namespace
