// The options' arguments on their own: what each holds, and what it refuses.

#include <gtest/gtest.h>
#include <kommando/Argumente.h>

#include <string>
#include <vector>

namespace {

TEST(Argumente, ReadADecimalCountInRangeOnly) {
  int zahl = 0;
  EXPECT_TRUE(messreihe::leseZahl("17", 17, zahl));
  EXPECT_EQ(zahl, 17);
  for (const char* falsch : {"", "0", "18", "+5", "-1", " 5", "5x", "0x10", "9999999999"}) {
    SCOPED_TRACE(falsch);
    EXPECT_FALSE(messreihe::leseZahl(falsch, 17, zahl));
  }
}

// A separator is one byte, or \t; one that numbers are written with is named as such.
TEST(Argumente, ReadASeparatorAndSayWhyNumbersForbidIt) {
  char trenner = 0;
  EXPECT_TRUE(messreihe::leseTrenner("\\t", trenner));
  EXPECT_EQ(trenner, '\t');
  EXPECT_FALSE(messreihe::leseTrenner("ab", trenner));
  EXPECT_FALSE(messreihe::leseTrenner("\"", trenner));
  EXPECT_EQ(messreihe::trennerInZahlen(';', false), "");
  EXPECT_EQ(messreihe::trennerInZahlen('.', true), "");
  EXPECT_EQ(messreihe::trennerInZahlen('.', false),
            "Zahlen werden mit Dezimalpunkt geschrieben (mit --dezimalkomma ist er frei)");
  EXPECT_EQ(messreihe::trennerInZahlen('7', false), "Zahlen werden mit Ziffern geschrieben");
}

// A mark that groups thousands is one byte that stands in no number, or a no-break space, which
// groups them anyway.
TEST(Argumente, ReadAThousandsMark) {
  struct Fall {
    const char* text;
    bool gut;
    char zeichen;
  };
  const Fall faelle[] = {
      {"'", true, '\''},
      {"_", true, '_'},
      {" ", true, ' '},
      {"\xc2\xa0", true, '\0'},
      {"\xe2\x80\xaf", true, '\0'},
      {"", false, 0},
      {"''", false, 0},
      {"5", false, 0},
      {"-", false, 0},
      {"e", false, 0},
      {"\"", false, 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    char zeichen = 'x';
    EXPECT_EQ(messreihe::leseTausender(fall.text, zeichen), fall.gut);
    if (fall.gut) {
      EXPECT_EQ(zeichen, fall.zeichen);
    }
  }
}

// A marker that is a number matches by value; any other is text; blanks are never one.
TEST(Argumente, ReadAMissingValueMarker) {
  messreihe::Fehlwerte fehlwerte;
  EXPECT_TRUE(messreihe::leseFehlwert("-999", fehlwerte));
  EXPECT_TRUE(messreihe::leseFehlwert("NaN", fehlwerte));
  EXPECT_FALSE(messreihe::leseFehlwert("", fehlwerte));
  EXPECT_FALSE(messreihe::leseFehlwert("n a", fehlwerte));
  EXPECT_EQ(fehlwerte.zahlen, std::vector<double>{-999});
  EXPECT_EQ(fehlwerte.texte, std::vector<std::string>{"NaN"});
  // Read as the values are, with the options they have: each form of the number matches.
  struct Fall {
    const char* text;
    char dezimalzeichen;
    char tausender;
    std::vector<double> zahlen;
    std::vector<std::string> texte;
  };
  const Fall faelle[] = {
      {"-9.999,0", ',', '.', {-9999}, {}},    {"9.999", ',', '.', {9999}, {}},
      {"9.999", '.', 0, {9.999}, {}},         {"1,011.6", '.', ',', {1011.6}, {}},
      {"-999.0", ',', 0, {-999}, {"-999.0"}},  // no value under -d: as before, and its text
      {"-999,0", '.', 0, {-999}, {"-999,0"}}, {"NaN", ',', '.', {}, {"NaN"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    messreihe::Fehlwerte marker;
    EXPECT_TRUE(messreihe::leseFehlwert(fall.text, marker, fall.dezimalzeichen, fall.tausender));
    EXPECT_EQ(marker.zahlen, fall.zahlen);
    EXPECT_EQ(marker.texte, fall.texte);
  }
  // Typed before -d --tausender, read after them.
  messreihe::Lesart lesart;
  EXPECT_TRUE(messreihe::leseFehlwert("-9.999,0", lesart.fehlwerte));
  lesart.dezimalkomma = true;
  lesart.tausender = true;
  messreihe::leseFehlwerteWieWerte(lesart);
  EXPECT_EQ(lesart.fehlwerte.zahlen, std::vector<double>{-9999});
  EXPECT_TRUE(lesart.fehlwerte.texte.empty());
  std::size_t zeile = 0;
  EXPECT_EQ(messreihe::leseZeile("5", "--ab", zeile), "");
  EXPECT_EQ(zeile, 5U);
  EXPECT_NE(messreihe::leseZeile("0", "--ab", zeile), "");
}

}  // namespace
