#include <gtest/gtest.h>

#include <string>

#include "mappe/XlsxBlatt.h"

namespace {

using messreihe::Blattschrift;
using messreihe::Blattteil;
using messreihe::Stueckteil;
using messreihe::Xlsxwissen;
using messreihe::Xmlleser;

// The text a piece's XML gives through a Stueckteil, or "FEHLER: " and why it stopped.
// ohneRaeume: parsed without namespaces.
std::string stueckText(const std::string& xml, bool fortsetzung, bool ohneRaeume = false) {
  const Xlsxwissen wissen;
  Blattschrift schrift(false, fortsetzung);
  Blattteil blatt(wissen, schrift, fortsetzung);
  Stueckteil teil(blatt, ohneRaeume);
  Xmlleser leser(teil, !ohneRaeume);
  blatt.setze(leser);
  teil.setze(leser);
  if (leser.nimm(xml.data(), xml.size(), true) != Xmlleser::Stand::Weiter) {
    return "FEHLER: " + leser.fehler();
  }
  return schrift.text();
}

// Only the sheetData's rows are the piece's: a cell's element before or after it is refused,
// as the piece cannot tell what the whole part would make of it; a piece after the first needs
// its first row's number.
TEST(XlsxBlatt, TakesOnlyTheSheetDatasRows) {
  const std::string kopf = "<worksheet xmlns='urn:x'><dimension ref='A1'/><sheetData>";
  const std::string zeilen = "<row r='3'><c r='B3'><v>1.50</v></c></row><row><c><v>2</v></c></row>";
  const std::string schluss = "</sheetData><pageMargins/></worksheet>";
  struct Fall {
    std::string xml;
    bool fortsetzung;
    const char* text;
  };
  const Fall faelle[] = {
      {kopf + zeilen + schluss, false, "\n\n\t1.5\n2"},
      {kopf + zeilen + schluss, true, "1.5\n2"},  // written as it follows the text before
      {kopf + "<row><c><v>2</v></c></row>" + schluss, false, "2"},  // the first row is row 1
      {kopf + "<row><c><v>1</v></c></row><row><c><v>2</v></c></row>" + schluss, false, "1\n2"},
      {kopf + "<row><c><v>2</v></c></row>" + schluss, true, "FEHLER: eine Zeile ohne ihre Nummer"},
      {"<worksheet xmlns='urn:x'><c/><sheetData>" + zeilen + schluss, false,
       "FEHLER: ein Element c außerhalb von sheetData"},
      {kopf + zeilen + "</sheetData><row/></worksheet>", false,
       "FEHLER: ein Element row außerhalb von sheetData"},
      {kopf + zeilen + "</sheetData><sheetData><row/></sheetData></worksheet>", false,
       "FEHLER: ein Element row außerhalb von sheetData"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.xml);
    EXPECT_EQ(stueckText(fall.xml, fall.fortsetzung), fall.text);
  }
}

// Parsed without namespaces, a piece takes rows whose names have no prefix but the xml of an
// attribute of neither a row nor a cell (xml:space of a text), with the root's namespaces
// declared before the sheetData; any other prefix or declaration past the sheetData's start
// stops it, to be read with namespaces.
TEST(XlsxBlatt, StopsAPieceWithoutNamespacesWhereANameNeedsThem) {
  const std::string kopf =
      "<x:worksheet xmlns='urn:x' xmlns:x='urn:x' x:a='1'><dimension ref='A1'/><sheetData>";
  const std::string schluss = "</sheetData><pageMargins/></x:worksheet>";
  const char* const halt = "FEHLER: ein Name mit Präfix im Stück";
  struct Fall {
    const char* zeilen;
    const char* text;
  };
  const Fall faelle[] = {
      {"<row r='3'><c r='B3' t='inlineStr'><is><t xml:space='preserve'> x </t></is></c></row>",
       "\" x \""},
      {"<row r='3'><c r='B3'><v>1</v></c><c xml:r='D3'><v>2</v></c></row>", halt},
      {"<row r='3' xml:space='preserve'><c r='B3'><v>1</v></c></row>", halt},
      {"<row r='3'><x:c r='B3'><v>1</v></x:c></row>", halt},
      {"<row r='3'><c r='B3' x:t='n'><v>1</v></c></row>", halt},
      {"<row r='3' xmlns='urn:y'><c r='B3'><v>1</v></c></row>", halt},
      {"<row r='3'><c r='B3'><v xmlns:y='urn:y'>1</v></c></row>", halt},
      {"<row r='3'><c r='B3'><v xml:a:b='1'>1</v></c></row>", halt},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.zeilen);
    std::string xml = kopf;
    xml.append(fall.zeilen).append(schluss);
    EXPECT_EQ(stueckText(xml, true, true), fall.text);
  }
}

}  // namespace
