#include <gtest/gtest.h>

#include <string>

#include "mappe/Starttag.h"

namespace {

// Where a tag ends, whether it closes itself, what is kept of it and how many names it has,
// counted by hand; the cutter relies on each to write a tag no longer than it came.
TEST(Starttag, ReadsAPlainTagsEndAndTheAttributesKept) {
  struct Fall {
    const char* was;
    const char* text;
    std::size_t ende;
    std::size_t behalten;
    std::size_t namen;
    bool zelle;
    bool selbst;
  };
  const Fall faelle[] = {
      {"a row keeps its r", R"( r="2" ht="1">x)", 13, 1, 2, false, false},
      {"a cell without s=0 and t=n", R"( r="A1" s="0" t="n"/>)", 20, 1, 3, true, true},
      {"a cell's other style and type", R"( s="3" t="s">)", 12, 2, 2, true, false},
      {"no attribute", ">", 0, 0, 0, false, false},
      {"blanks before the end", R"(  r="7"   />)", 11, 1, 1, false, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    messreihe::Starttag kopf;
    ASSERT_TRUE(messreihe::liesStarttag(fall.text, 0, fall.zelle, kopf));
    EXPECT_EQ(kopf.ende, fall.ende);
    EXPECT_EQ(kopf.selbst, fall.selbst);
    EXPECT_EQ(kopf.anzahl, fall.behalten);
    EXPECT_EQ(kopf.gelesen, fall.namen);
  }
}

// A tag the cutter cannot judge is left to the parser: cut off, a '/' alone, more names than it
// keeps room for.
TEST(Starttag, RefusesWhatItCannotHold) {
  std::string sechzehn;
  for (char name = 'a'; name < 'a' + 16; ++name) {
    sechzehn += std::string(" ") + name + "=\"1\"";
  }
  messreihe::Starttag kopf;
  EXPECT_TRUE(messreihe::liesStarttag(sechzehn + ">", 0, false, kopf));
  EXPECT_EQ(kopf.gelesen, 16U);
  EXPECT_FALSE(messreihe::liesStarttag(sechzehn + " q=\"1\">", 0, false, kopf));
  EXPECT_FALSE(messreihe::liesStarttag(R"( r="1")", 0, false, kopf));
  EXPECT_FALSE(messreihe::liesStarttag(R"( r="1" / >)", 0, false, kopf));
  EXPECT_FALSE(messreihe::liesStarttag(R"( r="1"/)", 0, false, kopf));
}

TEST(Starttag, KnowsTheTagsThatMoveTheColumn) {
  struct Fall {
    const char* name;
    bool rueckt;
  };
  const Fall faelle[] = {
      {"c r=\"A1\">", true},     {"row>", true}, {"x:c/>", true},
      {"x:row ", true},          {"c", true},  // cut off: it may be one
      {"col min=\"1\">", false}, {"cx>", false}, {"v>", false},
      {"x:v>", false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(messreihe::ruecktSpalte(fall.name, 0), fall.rueckt);
  }
}

}  // namespace
