#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Mappentext.h"
#include "mappe/Zipquelle.h"
#include "mappe/Zipteile.h"

namespace {

// Each part's name and size as a source gives them, up to its end or its refusal.
std::vector<std::string> teileVon(messreihe::Zipquelle& quelle, std::string& fehler) {
  std::vector<std::string> teile;
  messreihe::Zipeintrag eintrag;
  while (quelle.naechster(eintrag, fehler) == 1) {
    teile.push_back(eintrag.name + " " + std::to_string(eintrag.groesse));
  }
  return teile;
}

// libarchive and libzip name the same parts with the same sizes.
TEST(ZipquelleArchiv, NamesThePartsAsLibzipDoes) {
  const Offen datei("Messung.xlsx");
  std::string fehler;
  const auto archiv = messreihe::archivQuelle(datei.nummer, fehler);
  ASSERT_EQ(fehler, "");
  const std::vector<std::string> vonArchiv = teileVon(*archiv, fehler);
  EXPECT_EQ(fehler, "");
  ASSERT_EQ(vonArchiv.size(), 10U);
  EXPECT_EQ(vonArchiv[0], "_rels/.rels 571");
  EXPECT_EQ(vonArchiv[6], "xl/sharedStrings.xml 614");
  const auto libzip = messreihe::libzipQuelle(datei.nummer, messreihe::Zipbibliothek::beste);
  if (libzip != nullptr) {
    EXPECT_EQ(teileVon(*libzip, fehler), vonArchiv);
    EXPECT_EQ(fehler, "");
  }
}

// A zip cut off, with no directory, libzip does not open; libarchive reads its parts from the
// start, as far as they go, and then refuses it (abgeschnitten.xlsx: the first 3086 bytes of
// Messung.xlsx, five local headers, the fifth at 2836 cut short).
TEST(ZipquelleArchiv, ReadsAZipCutOffAsFarAsItGoes) {
  const Offen datei("abgeschnitten.xlsx");
  EXPECT_EQ(messreihe::libzipQuelle(datei.nummer, messreihe::Zipbibliothek::beste), nullptr);
  messreihe::Zipteile teile(datei.nummer);
  std::string name;
  std::vector<std::string> namen;
  while (teile.naechster(name)) {
    namen.push_back(name);
  }
  EXPECT_EQ(namen,
            (std::vector<std::string>{"_rels/.rels", "xl/workbook.xml", "xl/styles.xml",
                                      "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}));
  EXPECT_EQ(teile.fehler(), "ein beschädigtes Zip-Archiv (ZIP decompression failed (-5))");
}

}  // namespace
