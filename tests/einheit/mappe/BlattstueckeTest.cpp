#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Mappentext.h"
#include "Xlsxbau.h"
#include "basis/Helfer.h"
#include "mappe/Mappe.h"

namespace {

using messreihe::Helferschar;
using messreihe::Mappenhilfe;

// The text of a workbook's sheet as a Mappe gives it, read as hilfe says, and after it
// "FEHLER: " and why it stopped.
std::string mappenText(int datei, const Mappenhilfe& hilfe, const std::string& wahl = "",
                       bool komma = false) {
  lseek(datei, 0, SEEK_SET);
  messreihe::Mappe mappe(messreihe::Mappenart::Xlsx, datei, "", wahl, komma, hilfe);
  std::string text;
  std::vector<char> block(std::size_t{1} << 16U);
  for (ssize_t n = 1; n > 0;) {
    n = mappe.lies(block.data(), block.size());
    if (n < 0) {
      return text + "FEHLER: " + mappe.fehler();
    }
    text.append(block.data(), static_cast<std::size_t>(n));
  }
  return text;
}

// Read in pieces of stueck bytes on helfer helpers (none: all on the calling thread).
std::string inStuecken(int datei, std::size_t stueck, std::size_t helfer,
                       const std::string& wahl = "", bool komma = false) {
  Helferschar schar(helfer);
  return mappenText(datei, Mappenhilfe{&schar, helfer, stueck}, wahl, komma);
}

std::string inEinem(int datei, const std::string& wahl = "", bool komma = false) {
  return mappenText(datei, Mappenhilfe{}, wahl, komma);
}

// Long texts compared, a failure shown where they part.
testing::AssertionResult gleich(const std::string& text, const std::string& erwartet) {
  if (text == erwartet) {
    return testing::AssertionSuccess();
  }
  const auto [hier, dort] =
      std::mismatch(text.begin(), text.end(), erwartet.begin(), erwartet.end());
  const auto stelle = static_cast<std::size_t>(hier - text.begin());
  const std::size_t von = stelle > 40 ? stelle - 40 : 0;
  return testing::AssertionFailure() << "the texts part at byte " << stelle << " of " << text.size()
                                     << " and " << erwartet.size() << ": '" << text.substr(von, 120)
                                     << "' against '" << erwartet.substr(von, 120) << "'";
}

// Row i of the made sheet, from 2 on: its number, a quarter of it written with a zero too
// many, a shared string by its parity, and an inline string.
std::string zeile(std::size_t i, const std::string& nummer) {
  const std::string r = std::to_string(i);
  const std::string viertel = std::to_string(i / 4) + (i % 4 == 1   ? ".250"
                                                       : i % 4 == 2 ? ".50"
                                                       : i % 4 == 3 ? ".750"
                                                                    : ".0");
  return "<row r='" + nummer + "' spans='1:4'><c r='A" + r + "' t='n'><v>" + r + "</v></c><c r='B" +
         r + "' s='0'><v>" + viertel + "</v></c><c r='C" + r + "' t='s'><v>" +
         std::to_string(i % 2) + "</v></c><c r='D" + r +
         "' t='inlineStr'><is><t>eine Bemerkung zur Messung mit der Nummer " + r +
         "</t></is></c></row>";
}

// What the reader is to write of that row, worked out by hand.
std::string zeilenText(std::size_t i) {
  const char* const viertel[] = {"", ".25", ".5", ".75"};
  return std::to_string(i) + "\t" + std::to_string(i / 4) + viertel[i % 4] + "\t" +
         (i % 2 == 0 ? "gerade" : "ungerade") + "\teine Bemerkung zur Messung mit der Nummer " +
         std::to_string(i) + "\n";
}

constexpr std::size_t kZeilen = 20000;  // some 1.3 MB of text: more than one step writes
constexpr const char* kTexte = "<si><t>gerade</t></si><si><t>ungerade</t></si>";

// A sheet of kZeilen rows, a header first; row bei (from 2) replaced by anders where given,
// einschub before it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the row, then what goes in its place
std::string gemachtesBlatt(std::size_t bei = 0, const std::string& anders = "",
                           const std::string& einschub = "") {
  std::string zeilen =
      "<row r='1'><c r='A1' t='inlineStr'><is><t>Nummer</t></is></c><c r='B1' "
      "t='inlineStr'><is><t>Viertel</t></is></c></row>";
  for (std::size_t i = 2; i <= kZeilen; ++i) {
    if (i == bei) {
      zeilen += einschub;
    }
    zeilen += i == bei && !anders.empty() ? anders : zeile(i, std::to_string(i));
  }
  return blattAus(zeilen);
}

std::string gemachterText(std::size_t bis = kZeilen) {
  std::string text = "Nummer\tViertel\n";
  for (std::size_t i = 2; i <= bis; ++i) {
    text += zeilenText(i);
  }
  return text;
}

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

// Where a "<row" need not be a tag, or a piece cannot place its rows, the part is read in one,
// past the text written already: the same text, deep in the sheet as at its start.
TEST(Blattstuecke, ReadsInOneWhatPiecesCannotShow) {
  struct Fall {
    const char* was;
    std::string blatt;
  };
  std::string vorn = gemachtesBlatt();
  vorn.insert(vorn.find("?>") + 2, "<!-- vorn -->");
  const Fall faelle[] = {
      {"a comment before the root", vorn},
      {"a comment in the first rows",
       gemachtesBlatt(2, "", "<!-- <row r='2'><c r='A2'><v>7</v></c></row> -->")},
      {"a comment deep in the rows",
       gemachtesBlatt(15000, "", "<!-- <row r='3'><c r='A3'><v>7</v></c></row> -->")},
      {"a processing instruction", gemachtesBlatt(15000, "", "<?messreihe <row r='3'?>")},
      {"rows without their number", gemachtesBlatt(15000, zeile(15000, "").replace(5, 4, ""))},
  };
  const std::string erwartet = gemachterText();
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    const Speicherdatei datei(xlsxAus(fall.blatt, kTexte));
    EXPECT_TRUE(gleich(inStuecken(datei.nummer, 4096, 4), erwartet));
  }
  // A CDATA section's text is a cell's text, as read in one.
  const std::string cdata =
      "<row r='15000'><c r='A15000' t='inlineStr'><is><t><![CDATA[<row "
      "r='1'>]]></t></is></c></row>";
  const Speicherdatei datei(xlsxAus(gemachtesBlatt(15000, cdata), kTexte));
  const std::string text = inStuecken(datei.nummer, 4096, 4);
  EXPECT_TRUE(gleich(text, inEinem(datei.nummer)));
  EXPECT_NE(text.find("\n<row r='1'>\n"), std::string::npos);
}

// A piece amid the sheet is parsed without namespaces where it needs none: a prefix or a
// namespace declared deep in the rows sends the part to the parser with them, which reads a
// bound prefix as read in one and refuses an unbound one as read in one.
TEST(Blattstuecke, ReadsPrefixesDeepInTheSheetWithNamespaces) {
  struct Fall {
    const char* was;
    std::string zeile;
    const char* inEinem;  // in the text read in one
  };
  std::string gebunden = zeile(15000, "15000");
  for (std::size_t stelle = gebunden.find("<c "); stelle != std::string::npos;
       stelle = gebunden.find("<c ", stelle)) {
    gebunden.replace(stelle, 3, "<x:c ");
  }
  for (std::size_t stelle = gebunden.find("</c>"); stelle != std::string::npos;
       stelle = gebunden.find("</c>", stelle)) {
    gebunden.replace(stelle, 4, "</x:c>");
  }
  std::string ungebunden = gebunden;
  ungebunden.replace(ungebunden.find("x:c"), 3, "y:c");
  ungebunden.replace(ungebunden.find("x:c>"), 3, "y:c");
  std::string anderer = zeile(15000, "15000");
  anderer.insert(4, " xmlns='urn:anders'");
  std::string attribut = zeile(15000, "15000");
  attribut.replace(attribut.find("t='n'"), 5, "y:t='n'");
  const Fall faelle[] = {
      {"a prefix bound at the root", gebunden, "\n15000\t3750\tgerade\t"},
      {"a prefix bound nowhere", ungebunden, "FEHLER: xl/worksheets/sheet1.xml: beschädigtes XML"},
      {"a row in a namespace of its own", anderer, "\n15000\t3750\tgerade\t"},
      {"an attribute's prefix bound nowhere", attribut, "beschädigtes XML (unbound prefix"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    std::string blatt = gemachtesBlatt(15000, fall.zeile);
    blatt.insert(blatt.find("<worksheet ") + 11,
                 "xmlns:x='http://schemas.openxmlformats.org/spreadsheetml/2006/main' ");
    const Speicherdatei datei(xlsxAus(blatt, kTexte));
    const std::string erwartet = inEinem(datei.nummer);
    EXPECT_NE(erwartet.find(fall.inEinem), std::string::npos);
    EXPECT_TRUE(gleich(inStuecken(datei.nummer, 4096, 4), erwartet));
    EXPECT_TRUE(gleich(inStuecken(datei.nummer, 4096, 0), erwartet));
  }
}

// A cell refused deep in a later piece is refused as read in one, named by its cell, after the
// text of the rows before it.
TEST(Blattstuecke, RefusesACellDeepInTheSheetAsReadInOne) {
  std::string keineZahl = zeile(15000, "15000");
  keineZahl.replace(keineZahl.find("3750.0"), 6, "abc");
  const Speicherdatei falsch(xlsxAus(gemachtesBlatt(15000, keineZahl), kTexte));
  const std::string erwartet =
      gemachterText(14999) +
      "15000FEHLER: xl/worksheets/sheet1.xml: Zelle B15000: keine Zahl „abc“";
  EXPECT_TRUE(gleich(inEinem(falsch.nummer), erwartet));
  EXPECT_TRUE(gleich(inStuecken(falsch.nummer, 4096, 4), erwartet));
  EXPECT_TRUE(gleich(inStuecken(falsch.nummer, 4096, 0), erwartet));

  // A row before the one written, across the pieces: the order is checked where they join.
  const Speicherdatei zurueck(xlsxAus(gemachtesBlatt(15000, zeile(15000, "14000")), kTexte));
  std::string zurueckErwartet = gemachterText(14999);
  zurueckErwartet.pop_back();  // a row's line ends where the next begins
  zurueckErwartet +=
      "FEHLER: xl/worksheets/sheet1.xml: Zelle A14000: die Zellen stehen nicht in ihrer "
      "Reihenfolge";
  EXPECT_TRUE(gleich(inEinem(zurueck.nummer), zurueckErwartet));
  EXPECT_TRUE(gleich(inStuecken(zurueck.nummer, 4096, 4), zurueckErwartet));
}

}  // namespace
