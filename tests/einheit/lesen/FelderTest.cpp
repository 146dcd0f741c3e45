// The walk over a line's fields: blanks or a separator of its own between them, and quotes as
// RFC 4180 has them.

#include <gtest/gtest.h>
#include <lesen/Felder.h>

#include <string>
#include <vector>

namespace {

TEST(Felder, SplitsALineIntoItsFields) {
  struct Fall {
    const char* zeile;
    char trenner;
    std::vector<std::string> felder;
  };
  const Fall faelle[] = {
      {"a b\t c", 0, {"a", "b", "c"}},
      // Fields split by blanks: ';' is a byte like any other, and no field is empty.
      {"  a;b ; c  ", 0, {"a;b", ";", "c"}},
      {"1;;3", 0, {"1;;3"}},
      {"1;;3", ';', {"1", "", "3"}},
      {"1; ;3;", ';', {"1", "", "3", ""}},
      {"\"a;b\";\"c \"\"d\"\"\"\r", ';', {"a;b", "c \"d\""}},
      {"\"\" x", 0, {"", "x"}},
      {" a , b ,", ',', {"a", "b", ""}},
      {"a b,c", ',', {"a b", "c"}},
      {"a  b", ' ', {"a", "", "b"}},
      {"\ta\t\tb", '\t', {"", "a", "", "b"}},
      {"a;\"b\r\nc\";d", ';', {"a", "b\r\nc", "d"}},  // a line end inside quotes
      {"", 0, {}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.zeile);
    std::vector<std::string> felder;
    messreihe::Ablehnung grund;
    ASSERT_TRUE(
        messreihe::teileZeile(fall.zeile, messreihe::Trennung{fall.trenner}, felder, grund));
    EXPECT_EQ(felder, fall.felder);
  }
  struct Falsch {
    const char* zeile;
    char trenner;
  };
  const Falsch falsche[] = {
      {R"(a;"b)", ';'},       {R"("a"b;c)", ';'}, {R"("a"")", ';'},
      {R"(x;"a"b)", ';'},     {R"("a";b)", 0},  // without a separator, blanks follow a quote
      {"a;b\"c\nd\";e", ';'},                   // a stray quote joined the lines
  };
  for (const Falsch& falsch : falsche) {
    SCOPED_TRACE(falsch.zeile);
    std::vector<std::string> felder;
    messreihe::Ablehnung grund;
    EXPECT_FALSE(
        messreihe::teileZeile(falsch.zeile, messreihe::Trennung{falsch.trenner}, felder, grund));
    EXPECT_EQ(grund.fall, messreihe::Ablehnung::Fall::Anfuehrung);
    EXPECT_FALSE(grund.grund.empty());
  }
}

// The separator a table's first line shows: ';', tab and '|' before ',', none inside quotes.
TEST(Felder, FindsTheSeparatorOnTheFirstLine) {
  struct Fall {
    const char* zeile;
    bool komma;
    char trenner;
  };
  const Fall faelle[] = {
      {"Zeit;Temperatur [C];Luftdruck [hPa]", true, ';'},
      {"Zeit\tWert", true, '\t'},
      {"a|b", true, '|'},
      {"a,b;c", true, ';'},  // a ';' goes first wherever it stands
      {"a\tb|c", true, '\t'},
      {"a,b", true, ','},
      {"3,6 1011,6", false, 0},   // a decimal comma
      {R"("a;b",c)", true, ','},  // inside quotes it belongs to the field
      {R"("a "";"" b" c)", true, 0},
      {"Zeit Wert", true, 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.zeile);
    EXPECT_EQ(messreihe::erkenneTrenner(fall.zeile, fall.komma), fall.trenner);
  }
}

}  // namespace
