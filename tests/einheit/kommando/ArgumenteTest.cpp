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

// A column list, and a name whose comma is followed by a blank, which is one name.
TEST(Argumente, ReadColumnsAsAListOrOneName) {
  std::vector<messreihe::Spaltenangabe> spalten;
  std::string fehler;
  ASSERT_TRUE(messreihe::leseSpalten("2,Druck", spalten, fehler)) << fehler;
  ASSERT_EQ(spalten.size(), 2U);
  EXPECT_EQ(spalten[0].nummer, 2U);
  EXPECT_EQ(spalten[1].name, "Druck");
  spalten.clear();
  ASSERT_TRUE(messreihe::leseSpalten("Temp, °C", spalten, fehler)) << fehler;
  ASSERT_EQ(spalten.size(), 1U);
  EXPECT_EQ(spalten[0].name, "Temp, °C");
  EXPECT_FALSE(messreihe::leseSpalten("2,0", spalten, fehler));
  EXPECT_EQ(fehler, "ungültige Spalte „0“: eine Nummer ab 1 oder ein Name aus der Kopfzeile");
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

// A marker that is a number matches by value; any other is text; blanks are never one.
TEST(Argumente, ReadAMissingValueMarker) {
  messreihe::Fehlwerte fehlwerte;
  EXPECT_TRUE(messreihe::leseFehlwert("-999", fehlwerte));
  EXPECT_TRUE(messreihe::leseFehlwert("NaN", fehlwerte));
  EXPECT_FALSE(messreihe::leseFehlwert("", fehlwerte));
  EXPECT_FALSE(messreihe::leseFehlwert("n a", fehlwerte));
  EXPECT_EQ(fehlwerte.zahlen, std::vector<double>{-999});
  EXPECT_EQ(fehlwerte.texte, std::vector<std::string>{"NaN"});
  std::size_t zeile = 0;
  EXPECT_EQ(messreihe::leseZeile("5", "--ab", zeile), "");
  EXPECT_EQ(zeile, 5U);
  EXPECT_NE(messreihe::leseZeile("0", "--ab", zeile), "");
}

}  // namespace
