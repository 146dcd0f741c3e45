// The walk over a line's fields: blanks or a separator of its own between them, and quotes as
// RFC 4180 has them.

#include <gtest/gtest.h>
#include <lesen/Felder.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Fields split by runs of blanks, or by a byte of their own.
constexpr messreihe::Trennung kLeer = messreihe::Trennung::leerraum();
constexpr messreihe::Trennung mit(char zeichen) { return messreihe::Trennung::mit(zeichen); }

TEST(Felder, SplitsALineIntoItsFields) {
  struct Fall {
    const char* zeile;
    messreihe::Trennung trenner;
    std::vector<std::string> felder;
  };
  const Fall faelle[] = {
      {"a b\t c", kLeer, {"a", "b", "c"}},
      // Fields split by blanks: ';' is a byte like any other, and no field is empty.
      {"  a;b ; c  ", kLeer, {"a;b", ";", "c"}},
      {"1;;3", kLeer, {"1;;3"}},
      {"1;;3", mit(';'), {"1", "", "3"}},
      {"1; ;3;", mit(';'), {"1", "", "3", ""}},
      {"\"a;b\";\"c \"\"d\"\"\"\r", mit(';'), {"a;b", "c \"d\""}},
      {"\"\" x", kLeer, {"", "x"}},
      {" a , b ,", mit(','), {"a", "b", ""}},
      {"a b,c", mit(','), {"a b", "c"}},
      {"a  b", mit(' '), {"a", "", "b"}},
      {"\ta\t\tb", mit('\t'), {"", "a", "", "b"}},
      {"a;\"b\r\nc\";d", mit(';'), {"a", "b\r\nc", "d"}},  // a line end inside quotes
      {"", kLeer, {}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.zeile);
    std::vector<std::string> felder;
    messreihe::Ablehnung grund;
    ASSERT_TRUE(messreihe::teileZeile(fall.zeile, fall.trenner, felder, grund));
    EXPECT_EQ(felder, fall.felder);
  }
  struct Falsch {
    const char* zeile;
    messreihe::Trennung trenner;
  };
  const Falsch falsche[] = {
      {R"(a;"b)", mit(';')},
      {R"("a"b;c)", mit(';')},
      {R"("a"")", mit(';')},
      {R"(x;"a"b)", mit(';')},
      {R"("a";b)", kLeer},          // without a separator, blanks follow a
                                    // quote
      {"a;b\"c\nd\";e", mit(';')},  // a stray quote joined the lines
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

// The search for a separator or a line end looks at eight bytes at a time, then hands a long
// rest to memchr: the byte must be found where it first stands, in the first word or past it,
// next to bytes with the high bit set (UTF-8), and not at all when it is not there.
TEST(Felder, FindsTheFirstByteOnEitherSideOfAWord) {
  struct Fall {
    std::string text;
    char zeichen;
    std::size_t stelle;  // the text's length when it is not there
  };
  const std::string lang(70, 'x');
  const Fall faelle[] = {
      {";", ';', 0},
      {"", ';', 0},
      {"abc", ';', 3},
      {"1234567;", ';', 7},
      {"12345678;", ';', 8},
      {"2026-12-22T12:00:00;17,697", ';', 19},
      {"\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc\xe2\x88\x92;", ';', 11},
      {"\x80\xff\x3a\x3c;;", ';', 4},  // ':' and '<' are one bit from ';'
      {"ab;cdefghijk;", ';', 2},
      {lang + ";", ';', 70},
      {lang, ';', 70},
      {std::string(64, 'y') + "\n", '\n', 64},
      {std::string(63, 'y') + "\n" + lang, '\n', 63},
      {std::string(20, '\t') + "\t", '\t', 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    const char* const ende = fall.text.data() + fall.text.size();
    EXPECT_EQ(messreihe::naechstesByte(fall.text.data(), ende, fall.zeichen) - fall.text.data(),
              static_cast<std::ptrdiff_t>(fall.stelle));
  }
}

// Fields longer than a word, blanks around them and bytes of UTF-8: split where the separator
// stands, blanks left out.
TEST(Felder, SplitsLongFieldsAtTheirSeparator) {
  std::vector<std::string> felder;
  messreihe::Ablehnung grund;
  const std::string lang(40, 'z');
  ASSERT_TRUE(
      messreihe::teileZeile(" 2026-12-22T12:00:00 ;\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f 1,5 \t;" +
                                lang + ";;  ;" + lang + "\r",
                            mit(';'), felder, grund));
  const std::vector<std::string> erwartet = {
      "2026-12-22T12:00:00", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f 1,5", lang, "", "", lang};
  EXPECT_EQ(felder, erwartet);
}

// The separator a table's first line shows: ';', tab and '|' before ',', none inside quotes.
TEST(Felder, FindsTheSeparatorOnTheFirstLine) {
  struct Fall {
    const char* zeile;
    bool komma;
    messreihe::Trennung trenner;
  };
  const Fall faelle[] = {
      {"Zeit;Temperatur [C];Luftdruck [hPa]", true, mit(';')},
      {"Zeit\tWert", true, mit('\t')},
      {"a|b", true, mit('|')},
      {"a,b;c", true, mit(';')},  // a ';' goes first wherever it stands
      {"a\tb|c", true, mit('\t')},
      {"a,b", true, mit(',')},
      {"3,6 1011,6", false, kLeer},    // a decimal comma
      {R"("a;b",c)", true, mit(',')},  // inside quotes it belongs to the field
      {R"("a "";"" b" c)", true, kLeer},
      {"Zeit Wert", true, kLeer},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.zeile);
    EXPECT_EQ(messreihe::erkenneTrenner(fall.zeile, fall.komma), fall.trenner);
  }
}

}  // namespace
