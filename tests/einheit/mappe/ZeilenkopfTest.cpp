#include <gtest/gtest.h>

#include <string>

#include "mappe/Zeilenkopf.h"

namespace {

// A row's start tag plainly written keeps its r alone, a cell's all but s="0" and t="n"; any
// other is left for the parser to judge: what it refuses (an attribute twice, a line end or no
// blank between them where the line would move, an entity, a reserved name, a prefix) stays as it
// came.
TEST(Zeilenkopf, CutsAPlainRowTagToItsNumberAndLeavesAnyOther) {
  struct Fall {
    const char* was;
    const char* xml;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {"LibreOffice's row",
       R"(<row r="2" customFormat="false" ht="12.8" hidden="false" customHeight="false" )"
       R"(outlineLevel="0" collapsed="false"><c r="A2" s="0" t="n"><v>0</v></c></row>)",
       R"(<row r="2"><c><v>0</v></c></row>)"},
      {"cells", R"(<c r="B2" s="3" t="s"><v>1</v></c><c r="C2" t="n" s="0"/><c s="0" t="n">)",
       R"(<c r="B2" s="3" t="s"><v>1</v></c><c r="C2"/><c>)"},
      {"a cell's attribute twice", R"(<c r="A1" s="0" s="0">)", R"(<c r="A1" s="0" s="0">)"},
      {"a cell's line end", "<c r=\"A1\"\n s=\"0\">", "<c r=\"A1\"\n s=\"0\">"},
      {"a col", R"(<col min="1" s="0"><cx s="0">)", R"(<col min="1" s="0"><cx s="0">)"},
      {"two rows, text between", R"(<row r="1" a="b"></row> <row  spans="1:3"   r="7" >x)",
       R"(<row r="1"></row> <row r="7">x)"},
      {"closing itself", R"(<row r="3" ht="-1.5e+2"/><row ht="1" />)", R"(<row r="3"/><row/>)"},
      {"no attribute", "<row></row><row/>", "<row></row><row/>"},
      {"twice", R"(<row r="1" ht="1" ht="2">)", R"(<row r="1" ht="1" ht="2">)"},
      {"a line end", "<row r=\"1\"\n ht=\"1\">", "<row r=\"1\"\n ht=\"1\">"},
      {"a tab", "<row\tr=\"1\" ht=\"1\">", "<row\tr=\"1\" ht=\"1\">"},
      {"an entity", R"(<row r="1" x="a&amp;b">)", R"(<row r="1" x="a&amp;b">)"},
      {"xmlns", R"(<row xmlns="urn" r="1">)", R"(<row xmlns="urn" r="1">)"},
      {"XmlA", R"(<row XmlA="1" r="1">)", R"(<row XmlA="1" r="1">)"},
      {"a prefix", R"(<row x:r="1" ht="1">)", R"(<row x:r="1" ht="1">)"},
      {"single quotes", "<row r='1' ht='2'>", "<row r='1' ht='2'>"},
      {"no blank between", R"(<row r="1"ht="2">)", R"(<row r="1"ht="2">)"},
      {"blanks at '='", R"(<row r = "1" ht="2">)", R"(<row r = "1" ht="2">)"},
      {"cut off", R"(<row r="1" ht=")", R"(<row r="1" ht=")"},
      {"a '/' alone", R"(<row r="1" / ht="2">)", R"(<row r="1" / ht="2">)"},
      {"another tag", R"(<rows r="1" a="b"><rowx a="b">)", R"(<rows r="1" a="b"><rowx a="b">)"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    std::string gekuerzt = "alt";
    EXPECT_TRUE(messreihe::kuerzeZeilenkoepfe(fall.xml, "<row", gekuerzt));
    EXPECT_EQ(gekuerzt, fall.erwartet);
  }
  std::string gekuerzt;
  EXPECT_TRUE(messreihe::kuerzeZeilenkoepfe(
      R"(<x:row r="4" ht="2"><x:c r="A4"/><x:c r="A4"/></x:row><row a="1">)", "<x:row", gekuerzt));
  EXPECT_EQ(gekuerzt, R"(<x:row r="4"><x:c/><x:c r="A4"/></x:row><row a="1">)");
}

// A cell's r goes where it names the column a reader is at anyway: A after a row cut, the next
// after a cell's end (</c> or />), the same after a cell without one or with one of no letters.
// Any other tag of a row or a cell (not cut, another prefix, a blank in an end tag) may move the
// column: every r is kept up to the next row cut.
TEST(Zeilenkopf, DropsACellsReferenceOnlyWhereItNamesTheColumnReached) {
  struct Fall {
    const char* was;
    const char* xml;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {"consecutive, a gap, one twice",
       R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1" t="s"><v>2</v></c><c r="D1"/>)"
       R"(<c r="E1"/><c r="E1"/></row>)",
       R"(<row r="1"><c><v>1</v></c><c t="s"><v>2</v></c><c r="D1"/><c/><c r="E1"/></row>)"},
      {"a row of another number", R"(<row r="9"><c r="A3"/><c r="B7"/>)", R"(<row r="9"><c/><c/>)"},
      {"no r, and r of no letters", R"(<row><c><v>1</v></c><c r="7"/><c r="C9"/>)",
       R"(<row><c><v>1</v></c><c r="7"/><c/>)"},
      {"letters past the last column", R"(<row r="1"><c r="AAAAAAAAAAAAAAAAAAAAAAAA1"/>)",
       R"(<row r="1"><c r="AAAAAAAAAAAAAAAAAAAAAAAA1"/>)"},
      {"a cell within a cell", R"(<row r="1"><c r="A1"><c r="B1"/></c><c r="C1"/><c r="D1"/>)",
       R"(<row r="1"><c><c r="B1"/></c><c r="C1"/><c/>)"},
      {"at a piece's start", R"(<c r="A1"/><c r="B1"/><row r="2"><c r="A2"/>)",
       R"(<c r="A1"/><c r="B1"/><row r="2"><c/>)"},
      {"a cell not cut", R"(<row r="1"><c r='C1'/><c r="A1"/></row><row r="2"><c r="A2"/>)",
       R"(<row r="1"><c r='C1'/><c r="A1"/></row><row r="2"><c/>)"},
      {"a row not cut", R"(<row r="1"><c r="A1"/></row><row r='2'><c r="A2"/><c r="B2"/>)",
       R"(<row r="1"><c/></row><row r='2'><c r="A2"/><c r="B2"/>)"},
      {"another prefix", R"(<row r="1"><x:c r="C1"/><c r="A1"/><x:row><c r="A1"/>)",
       R"(<row r="1"><x:c r="C1"/><c r="A1"/><x:row><c r="A1"/>)"},
      {"an end tag with a blank", R"(<row r="1"><c r="A1"><v>1</v></c ><c r="A1"/>)",
       R"(<row r="1"><c><v>1</v></c ><c r="A1"/>)"},
      {"other tags", R"(<row r="1"><c r="A1"><is><t>x</t></is></c><cx/></cx><c r="B1"/>)",
       R"(<row r="1"><c><is><t>x</t></is></c><cx/></cx><c/>)"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    std::string gekuerzt;
    EXPECT_TRUE(messreihe::kuerzeZeilenkoepfe(fall.xml, "<row", gekuerzt));
    EXPECT_EQ(gekuerzt, fall.erwartet);
  }
}

// Inside a comment, a CDATA section, a processing instruction or a DOCTYPE a "<row" is no tag:
// such a piece is not cut.
TEST(Zeilenkopf, RefusesAPieceWithMarkupOtherThanTags) {
  for (const char* xml :
       {R"(<row r="1"><!-- <c r="A1"> -->)", R"(<c><v><![CDATA[<row r="1">]]></v></c>)",
        R"(<row r="1"/><?pi <row?>)", "<!DOCTYPE x><row/>"}) {
    SCOPED_TRACE(xml);
    std::string gekuerzt;
    EXPECT_FALSE(messreihe::kuerzeZeilenkoepfe(xml, "<row", gekuerzt));
  }
}

}  // namespace
