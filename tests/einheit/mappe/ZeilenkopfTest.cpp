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
       R"(<row r="2"><c r="A2"><v>0</v></c></row>)"},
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
    messreihe::kuerzeZeilenkoepfe(fall.xml, "<row", gekuerzt);
    EXPECT_EQ(gekuerzt, fall.erwartet);
  }
  std::string gekuerzt;
  messreihe::kuerzeZeilenkoepfe(R"(<x:row r="4" ht="2"><x:c r="A4"/></x:row><row a="1">)", "<x:row",
                                gekuerzt);
  EXPECT_EQ(gekuerzt, R"(<x:row r="4"><x:c r="A4"/></x:row><row a="1">)");
}

}  // namespace
