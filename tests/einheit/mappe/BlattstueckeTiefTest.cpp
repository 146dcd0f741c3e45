#include <gtest/gtest.h>

#include <string>

#include "Blattprobe.h"
#include "Mappentext.h"

namespace {

using namespace blattprobe;  // NOLINT(google-build-using-namespace): the made sheet's helpers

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
