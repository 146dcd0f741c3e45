#include <gtest/gtest.h>

#include <string>

#include "Mappentext.h"
#include "mappe/Biff.h"

namespace {

using messreihe::zellSchluessel;
using Art = messreihe::Blattschrift::Zellart;

// The cells of quelle.fods's first sheet, from 0, as LibreOffice's xls holds them: shared
// strings, numbers as RK and NUMBER records, dates by their cell format, the formulas' cached
// results (products, a division, an error), and the empty cell left out.
TEST(Biff, ReadsTheCellsOfASheet) {
  const Offen datei("Messung.xls");
  const messreihe::Xlsblatt blatt = messreihe::leseXls(datei.nummer, "");
  ASSERT_EQ(blatt.fehler, "");
  EXPECT_EQ(blatt.name, "Messung");
  EXPECT_EQ(blatt.namen, (std::vector<std::string>{"Messung", "Zweites Blatt"}));
  struct Fall {
    std::size_t zeile;
    std::size_t spalte;
    Art art;
    const char* text;
  };
  const Fall faelle[] = {{0, 0, Art::Text, "Probe"},     {0, 4, Art::Text, "Wert"},
                         {1, 0, Art::Text, "#1"},        {1, 1, Art::Datum, "2024-03-01"},
                         {1, 2, Art::Zahl, "20.5"},      {1, 3, Art::Zahl, "41"},
                         {1, 4, Art::Text, "0.1"},       {2, 4, Art::Zahl, "5.3125"},
                         {3, 3, Art::Fehler, "#DIV/0!"}, {3, 4, Art::Zahl, "1e-07"},
                         {4, 2, Art::Zahl, "19.125"},    {4, 4, Art::Zahl, "-1234.5678"}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    const auto zelle = blatt.zellen.find(zellSchluessel(fall.zeile, fall.spalte));
    ASSERT_NE(zelle, blatt.zellen.end());
    EXPECT_EQ(zelle->second.art, fall.art);
    EXPECT_EQ(zelle->second.text, fall.text);
  }
  EXPECT_EQ(blatt.zellen.count(zellSchluessel(3, 2)), 0U);  // C4 is empty
  EXPECT_EQ(blatt.zellen.size(), 24U);
  const messreihe::Xlsblatt zweites = messreihe::leseXls(datei.nummer, "Zweites Blatt");
  EXPECT_EQ(zweites.zellen.size(), 4U);
}

TEST(Biff, RefusesWhatIsNoBiff8Workbook) {
  const std::pair<const char*, const char*> faelle[] = {
      {"verschluesselt.xlsx", "eine OLE2-Datei ohne Workbook: keine Excel-Arbeitsmappe"},
      {"Messung.xlsx", "eine beschädigte OLE2-Datei (ihr Kopf)"}};
  for (const auto& [name, fehler] : faelle) {
    const Offen datei(name);
    EXPECT_EQ(messreihe::leseXls(datei.nummer, "").fehler, fehler);
  }
  const Offen datei("Messung.xls");
  EXPECT_EQ(messreihe::leseXls(datei.nummer, "3").fehler,
            "kein Blatt 3 (die Mappe hat 1 „Messung“, 2 „Zweites Blatt“; Option --blatt)");
}

}  // namespace
