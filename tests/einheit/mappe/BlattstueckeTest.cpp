#include <gtest/gtest.h>

#include <string>

#include "Blattprobe.h"
#include "Mappentext.h"

namespace {

using namespace blattprobe;  // NOLINT(google-build-using-namespace): the made sheet's helpers

// The workbooks of tests/daten/mappen, hostile and broken ones too, give the same text or the
// same refusal in pieces of any size, on helpers or not.
TEST(Blattstuecke, ReadsEveryWorkbookAsReadInOne) {
  struct Fall {
    const char* name;
    const char* blatt;
    bool komma;
  };
  const Fall faelle[] = {{"Messung.xlsx", "", false},    {"Messung.xlsx", "Zweites Blatt", false},
                         {"typen.xlsx", "", true},       {"punkte.xlsx", "", false},
                         {"entitaeten.xlsx", "", false}, {"abgeschnitten.xlsx", "", false},
                         {"ohne-mappe.xlsx", "", false}};
  for (const Fall& fall : faelle) {
    const Offen datei(fall.name);
    const std::string erwartet = inEinem(datei.nummer, fall.blatt, fall.komma);
    for (const std::size_t stueck : {std::size_t{1}, std::size_t{64}, std::size_t{1} << 20U}) {
      for (const std::size_t helfer : {std::size_t{0}, std::size_t{3}}) {
        SCOPED_TRACE(std::string(fall.name) + " " + fall.blatt + " in pieces of " +
                     std::to_string(stueck) + " on " + std::to_string(helfer));
        EXPECT_TRUE(
            gleich(inStuecken(datei.nummer, stueck, helfer, fall.blatt, fall.komma), erwartet));
      }
    }
  }
  const Offen messung("Messung.xlsx");
  EXPECT_TRUE(gleich(inStuecken(messung.nummer, 64, 3), kMessungText));
}

// A sheet cut into hundreds of pieces is the text worked out row by row.
TEST(Blattstuecke, JoinsManyPiecesInTheirOrder) {
  const Speicherdatei datei(xlsxAus(gemachtesBlatt(), kTexte));
  const std::string erwartet = gemachterText();
  EXPECT_TRUE(gleich(inEinem(datei.nummer), erwartet));
  EXPECT_TRUE(gleich(inStuecken(datei.nummer, 4096, 4), erwartet));
  EXPECT_TRUE(gleich(inStuecken(datei.nummer, 100000, 0), erwartet));
}

// LibreOffice's rows, whose tags are cut (each cell's r too where it names the next column),
// with gaps, cells without r, empty ones and ones not cut among them, give in pieces the text
// read in one, worked out by hand.
TEST(Blattstuecke, CutsLibreOfficeRowsAsReadInOne) {
  std::string zeilen;
  std::string erwartet;
  for (std::size_t i = 1; i <= kZeilen; ++i) {
    const std::string r = std::to_string(i);
    const auto zelle = [&r](const char* spalte, const std::string& rest) {
      std::string tag = R"(<c r=")";
      tag.append(spalte).append(r).append("\"").append(rest);
      return tag;
    };
    zeilen.append(R"(<row r=")")
        .append(r)
        .append(R"(" customFormat="false" ht="12.8" hidden="false">)")
        .append(zelle("A", R"( s="0" t="n"><v>)" + r + "</v></c>"));
    erwartet += r;
    switch (i % 4) {
      case 0:
        zeilen.append(zelle("B", R"( s="0" t="n"><v>0.50</v></c>)"))
            .append(zelle("C", R"( s="0" t="s"><v>1</v></c>)"));
        erwartet += "\t0.5\tungerade";
        break;
      case 1:
        zeilen += zelle("C", "><v>2</v></c>");
        erwartet += "\t\t2";
        break;
      case 2:
        zeilen.append("<c><v>3</v></c><c r='D")
            .append(r)
            .append("'><v>4</v></c>")
            .append(zelle("E", "><v>5</v></c>"));
        erwartet += "\t3\t\t4\t5";
        break;
      default:
        zeilen.append(zelle("B", R"( s="0"/>)")).append(zelle("C", "><v>6</v></c>"));
        erwartet += "\t\t6";
        break;
    }
    zeilen += "</row>";
    erwartet += "\n";
  }
  const Speicherdatei datei(xlsxAus(blattAus(zeilen), kTexte));
  EXPECT_TRUE(gleich(inEinem(datei.nummer), erwartet));
  EXPECT_TRUE(gleich(inStuecken(datei.nummer, 4096, 4), erwartet));
  EXPECT_TRUE(gleich(inStuecken(datei.nummer, 64, 0), erwartet));
}

// After a sheet's first text, its Mappe tells about how much text the whole sheet comes to, by
// the size of its part in the zip's directory: the text worked out row by row, within a tenth,
// read in pieces or in one (the zip, stored, is more than three times as long).
TEST(Blattstuecke, TellsTheSheetsTextFromItsFirstText) {
  const Speicherdatei datei(xlsxAus(gemachtesBlatt(), kTexte));
  const auto text = static_cast<double>(gemachterText().size());
  Helferschar schar(4);
  for (const Mappenhilfe& hilfe : {Mappenhilfe{}, Mappenhilfe{&schar, 4, 4096}}) {
    SCOPED_TRACE(hilfe.faeden);
    lseek(datei.nummer, 0, SEEK_SET);
    messreihe::Mappe mappe(messreihe::Mappenart::Xlsx, datei.nummer, "", "", false, hilfe);
    EXPECT_EQ(mappe.textGroesse(), 0U);
    std::vector<char> block(std::size_t{1} << 16U);
    ASSERT_GT(mappe.lies(block.data(), block.size()), 0);
    EXPECT_NEAR(static_cast<double>(mappe.textGroesse()) / text, 1.0, 0.1);
  }
  EXPECT_GT(static_cast<double>(lseek(datei.nummer, 0, SEEK_END)), 3 * text);
}

}  // namespace
