#include <gtest/gtest.h>

#include <string>

#include "Mappentext.h"
#include "mappe/Biff.h"

namespace {

using messreihe::formelSchluessel;
using Art = messreihe::Blattschrift::Art;

// The formulas of quelle.fods, by their cells (from 0), as LibreOffice's xls caches them: the
// products of column C, a division, an error.
TEST(Biff, ReadsTheCachedResultsOfTheFormulas) {
  const Offen datei("Messung.xls");
  messreihe::Formelwerte werte;
  std::string fehler;
  ASSERT_TRUE(messreihe::leseFormelwerte(datei.nummer, 0, werte, fehler)) << fehler;
  struct Fall {
    std::size_t zeile;
    std::size_t spalte;
    Art art;
    const char* text;
  };
  const Fall faelle[] = {{1, 3, Art::Zahl, "41"},
                         {2, 3, Art::Zahl, "42.5"},
                         {2, 4, Art::Zahl, "5.3125"},
                         {3, 3, Art::Fehler, "#DIV/0!"},
                         {4, 3, Art::Zahl, "38.25"}};
  EXPECT_EQ(werte.size(), std::size(faelle));
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    const auto wert = werte.find(formelSchluessel(fall.zeile, fall.spalte));
    ASSERT_NE(wert, werte.end());
    EXPECT_EQ(wert->second.art, fall.art);
    EXPECT_EQ(wert->second.text, fall.text);
  }
  messreihe::Formelwerte zweites;
  ASSERT_TRUE(messreihe::leseFormelwerte(datei.nummer, 1, zweites, fehler)) << fehler;
  EXPECT_TRUE(zweites.empty());
}

TEST(Biff, RefusesAFileWithoutAWorkbook) {
  const Offen datei("verschluesselt.xlsx");
  messreihe::Formelwerte werte;
  std::string fehler;
  EXPECT_FALSE(messreihe::leseFormelwerte(datei.nummer, 0, werte, fehler));
  EXPECT_EQ(fehler, "eine OLE2-Datei ohne Workbook: keine Excel-Arbeitsmappe");
  const Offen zip("Messung.xlsx");
  EXPECT_FALSE(messreihe::leseFormelwerte(zip.nummer, 0, werte, fehler));
  EXPECT_EQ(fehler, "eine beschädigte OLE2-Datei (ihr Kopf)");
}

}  // namespace
