// The one number grammar of messreihe: which tokens are values, what they are worth, and which
// beginnings can still become one.

#include <gtest/gtest.h>
#include <lesen/Zahl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <string_view>

#include "Bloecke.h"

namespace {

TEST(Zahl, ReadsEachFormOfADecimalNumber) {
  struct Fall {
    const char* token;
    double wert;
  };
  // The expected values are the compiler's own reading of the same literals.
  const Fall faelle[] = {
      {"7", 7.0},
      {"-3.25", -3.25},
      {"+1.5", 1.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e-3", 1e-3},
      {"6.02E23", 6.02E23},
      {"-0", -0.0},
      {"0.1", 0.1},
      {"00012.50", 12.5},
      {"1E+2", 100.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9e-324", 4.9e-324},  // the least subnormal: tiny, but a double holds it
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"0.000000000000000000000000000123", 0.000000000000000000000000000123},
      {"9007199254740993", 9007199254740993.0},  // 2^53 + 1: a tie, rounded to even
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.token);
    double wert = 1234.5;
    ASSERT_TRUE(messreihe::alsZahl(fall.token, '.', wert));
    EXPECT_EQ(std::signbit(wert), std::signbit(fall.wert));
    EXPECT_EQ(wert, fall.wert);
  }
}

// A plain value ([-]digits[.digits]) takes a short way of its own; its figure must be, to the
// bit, what std::from_chars reads, on both sides of where the short way ends: 15 significant
// digits, 22 after the point, leading zeros that do not count.
TEST(Zahl, ReadsAPlainValueToTheBitAsFromCharsDoes) {
  const char* const faelle[] = {
      "123456789012345",
      "1234567890123456",
      "999999999999999.5",
      "0.0000000000000000000001",
      "0.00000000000000000000001",
      "-0.0",
      "000000000000000000000000000001.5",
      "2.675",
      "0.1234567890123456789012",
      "9007199254740993",
      "4503599627370497.5",
      "5.",
      ".5",
      "-.25",
  };
  const auto vergleiche = [](const std::string& token) {
    SCOPED_TRACE(token);
    double erwartet = 0;
    const auto [stelle, fehler] =
        std::from_chars(token.data(), token.data() + token.size(), erwartet);
    ASSERT_TRUE(fehler == std::errc() && stelle == token.data() + token.size());
    double wert = 1234.5;
    ASSERT_TRUE(messreihe::alsZahl(token, '.', wert));
    EXPECT_EQ(bits(wert), bits(erwartet));
    std::string mitKomma = token;
    if (const auto punkt = mitKomma.find('.'); punkt != std::string::npos) {
      mitKomma[punkt] = ',';
    }
    wert = 1234.5;
    ASSERT_TRUE(messreihe::alsZahl(mitKomma, ',', wert));
    EXPECT_EQ(bits(wert), bits(erwartet));
    // The reader's form, with no thousands grouped, takes the short way before the call.
    std::string puffer;
    wert = 1234.5;
    ASSERT_TRUE(messreihe::alsZahl(mitKomma, ',', 0, puffer, wert));
    EXPECT_EQ(bits(wert), bits(erwartet));
  };
  for (const char* fall : faelle) {
    vergleiche(fall);
  }
  // Drawn with a fixed seed: up to 18 digits before the point and 25 after, leading zeros
  // included, so that both ways are taken about equally.
  std::mt19937 zufall(20261226);
  std::uniform_int_distribution<int> ziffer(0, 9);
  std::uniform_int_distribution<int> laenge(0, 25);
  for (int i = 0; i < 20000; ++i) {
    std::string token = zufall() % 2 == 0 ? "-" : "";
    const int vorne = laenge(zufall) % 19;
    const int hinten = laenge(zufall);
    for (int k = 0; k < vorne; ++k) {
      token += static_cast<char>('0' + ziffer(zufall));
    }
    if (vorne == 0 || zufall() % 4 != 0) {
      token += '.';
      for (int k = 0; k < std::max(hinten, vorne == 0 ? 1 : 0); ++k) {
        token += static_cast<char>('0' + ziffer(zufall));
      }
    }
    vergleiche(token);
  }
}

TEST(Zahl, RefusesWhatIsNotADecimalNumberInRange) {
  const char* const faelle[] = {
      "nan",    "NaN",    "inf",    "-Inf",  "infinity", "INFINITY", "0x10",
      "0x1p3",  "--1",    "+-1",    "1.2.3", "1,5",      "1e",       "1e+",
      ".",      "+",      "-",      "e5",    "1e5.0",    "1 ",       "1e999",
      "-1e999", "1e-400", "2e-324", "1x",    "",         "٣",        "1e5e5",
  };
  for (const char* token : faelle) {
    SCOPED_TRACE(token);
    double wert = 0;
    EXPECT_FALSE(messreihe::alsZahl(token, '.', wert));
  }
  double wert = 0;
  EXPECT_FALSE(messreihe::alsZahl(std::string_view("1\0", 2), '.', wert));
  // Longer than a value may be, though its few digits would fit the short way; in the reader's
  // form too.
  const std::string lang = std::string(120, '0') + "1,5";
  std::string puffer;
  EXPECT_FALSE(messreihe::alsZahl(lang, ',', wert));
  EXPECT_FALSE(messreihe::alsZahl(lang, ',', 0, puffer, wert));
  EXPECT_FALSE(messreihe::alsZahl("1,5;", ',', 0, puffer, wert));
}

TEST(Zahl, DecimalCommaTakesThePlaceOfThePoint) {
  double wert = 0;
  ASSERT_TRUE(messreihe::alsZahl("3,25", ',', wert));
  EXPECT_EQ(wert, 3.25);
  ASSERT_TRUE(messreihe::alsZahl("-1,5e3", ',', wert));
  EXPECT_EQ(wert, -1500.0);
  EXPECT_FALSE(messreihe::alsZahl("3.25", ',', wert));
  EXPECT_FALSE(messreihe::alsZahl("3,25", '.', wert));
}

// U+2212 MINUS SIGN (E2 88 92), as some locales' spreadsheets write a negative value, is a '-'.
TEST(Zahl, ReadsTheMinusSignAsAMinus) {
  struct Fall {
    const char* token;
    char dezimalzeichen;
    bool zahl;
    double wert;
  };
  const Fall faelle[] = {
      {"\xe2\x88\x92"
       "5",
       '.', true, -5.0},
      {"\xe2\x88\x92"
       "3,25",
       ',', true, -3.25},
      {"1e\xe2\x88\x92"
       "3",
       '.', true, 1e-3},
      // Past the fast path: 17 digits go to from_chars.
      {"\xe2\x88\x92"
       "12345678901234567",
       '.', true, -12345678901234567.0},
      {"\xe2\x88\x92", '.', false, 0},
      {"\xe2\x88\x92\xe2\x88\x92"
       "5",
       '.', false, 0},
      {"-\xe2\x88\x92"
       "5",
       '.', false, 0},
      {"\xe2\x88"
       "5",
       '.', false, 0},  // a cut sign
      {"\xe2\x80\x93"
       "5",
       '.', false, 0},  // U+2013 EN DASH is no minus
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.token);
    double wert = 0;
    EXPECT_EQ(messreihe::alsZahl(fall.token, fall.dezimalzeichen, wert), fall.zahl);
    if (fall.zahl) {
      EXPECT_EQ(wert, fall.wert);
    }
  }
  // Its first bytes may still become one; the cut one followed by a digit may not.
  EXPECT_TRUE(messreihe::kannZahlWerden("\xe2", '.'));
  EXPECT_TRUE(messreihe::kannZahlWerden("\xe2\x88", '.'));
  EXPECT_TRUE(
      messreihe::kannZahlWerden("\xe2\x88\x92"
                                "1",
                                '.'));
  EXPECT_FALSE(
      messreihe::kannZahlWerden("\xe2\x88"
                                "1",
                                '.'));
  EXPECT_FALSE(messreihe::kannZahlWerden("\xe2\x80", '.'));
}

TEST(Zahl, KnowsWhenABeginningCanStillBecomeAValue) {
  for (const char* anfang :
       {"", "+", "-", ".", "-.", "12", "1.", "1.5", ".5e", "1e", "1E+", "1e-3"}) {
    SCOPED_TRACE(anfang);
    EXPECT_TRUE(messreihe::kannZahlWerden(anfang, '.'));
  }
  for (const char* anfang :
       {"e", ".e", "+-", "--", "1.2.", "1e5.", "1e+-", "1x", "1,", "0x", "n"}) {
    SCOPED_TRACE(anfang);
    EXPECT_FALSE(messreihe::kannZahlWerden(anfang, '.'));
  }
  EXPECT_TRUE(messreihe::kannZahlWerden("1,", ','));
  EXPECT_FALSE(messreihe::kannZahlWerden(std::string_view("\0", 1), '.'));
}

// Thousands grouped: groups of exactly three digits, all before the decimal separator.
TEST(Zahl, ReadsThousandsGroupedInThrees) {
  struct Fall {
    const char* token;
    char dezimalzeichen;
    char tausender;
    bool zahl;
    double wert;
  };
  const Fall faelle[] = {
      {"1.011,6", ',', '.', true, 1011.6},
      {"-12.345.678", ',', '.', true, -12345678},
      {"1,011.6", '.', ',', true, 1011.6},
      {"999", '.', ',', true, 999},
      {"10.16,4", ',', '.', false, 0},
      {"1.0111", ',', '.', false, 0},
      {".011", ',', '.', false, 0},
      {"1234.567", ',', '.', false, 0},
      {"1,011.6,5", '.', ',', false, 0},
      {"1..011", ',', '.', false, 0},
      // The no-break spaces U+00A0 (LibreOffice, fr_FR) and U+202F (newer locales) group as
      // well; ' for Swiss exports when given.
      {"1\xc2\xa0"
       "011,6",
       ',', '.', true, 1011.6},
      {"\xe2\x88\x92"
       "12\xe2\x80\xaf"
       "345\xe2\x80\xaf"
       "678",
       ',', '.', true, -12345678},
      {"1\xc2\xa0"
       "01,6",
       ',', '.', false, 0},
      {"1'011.6", '.', '\'', true, 1011.6},
      {"-1'016'400", '.', '\'', true, -1016400},
      {"1'0116", '.', '\'', false, 0},
      {"1\xc2\xa0"
       "011,6",
       ',', '\0', false, 0},  // without --tausender: no value
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.token);
    std::string puffer;
    double wert = 0;
    EXPECT_EQ(messreihe::alsZahl(fall.token, fall.dezimalzeichen, fall.tausender, puffer, wert),
              fall.zahl);
    if (fall.zahl) {
      EXPECT_EQ(wert, fall.wert);
    }
  }
}

}  // namespace
