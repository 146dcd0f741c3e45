// How messreihe writes a double: as printf's %.<digits>g in the "C" locale, whichever of its two
// ways (integers for the usual numbers, std::to_chars for the rest) takes the number.

#include <bericht/Zahlschrift.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string geschrieben(double zahl, int stellen) {
  std::array<char, messreihe::kZahlPlatz> text{};
  return {text.data(), messreihe::schreibeZahl(text.data(), zahl, stellen)};
}

TEST(Ausgabe, WritesANumberAsPrintfsGeneralForm) {
  struct Fall {
    double zahl;
    int stellen;
    const char* text;
  };
  // Worked by hand from %g's rules; each tie is exact in binary and goes to the even digit.
  const Fall faelle[] = {
      {3.175, 6, "3.175"},
      {1000000.2, 6, "1e+06"},
      {1000000.2, 8, "1000000.2"},
      {999999.5, 6, "1e+06"},    // ties up to the next power of ten
      {1234.125, 6, "1234.12"},  // tie, 2 is even
      {1234.375, 6, "1234.38"},  // tie, 7 is odd
      {0.25, 1, "0.2"},          // tie
      {100, 1, "1e+02"},         // three digits need an exponent with one
      {123456789, 9, "123456789"},
      {0.0001, 6, "0.0001"},
      {0.00001, 6, "1e-05"},
      {0.000123456789, 4, "0.0001235"},
      {-20.5, 3, "-20.5"},
      {-0.5, 6, "-0.5"},
      {20, 6, "20"},
      {0, 6, "0"},
      {-0.0, 6, "-0"},
      {1.0 / 3, 17, "0.33333333333333331"},
      {1e300, 6, "1e+300"},
      // Every form of the integer way, with an odd and an even number of digits (from printf).
      {0.000123456789, 9, "0.000123456789"},
      {-0.00999999, 6, "-0.00999999"},
      {120000, 6, "120000"},
      {123456780, 9, "123456780"},
      {98765.4321, 9, "98765.4321"},
      {0.1000005, 7, "0.1000005"},
      {5, 1, "5"},
      {0.5, 1, "0.5"},
      {std::numeric_limits<double>::infinity(), 6, "inf"},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(geschrieben(fall.zahl, fall.stellen), fall.text)
        << fall.zahl << " with " << fall.stellen << " digits";
  }
}

// glibc's printf is the yardstick: numbers of every size, with every number of digits, and
// short decimals, whose last digit is where rounding goes wrong.
TEST(Ausgabe, AgreesWithPrintfForEveryNumberOfDigits) {
  std::mt19937_64 zufall(20261222);
  std::uniform_real_distribution<double> groessenordnung(-7, 12);
  int abweichungen = 0;
  for (int i = 0; i < 400000 && abweichungen < 10; ++i) {
    const int stellen = 1 + i % 17;
    double zahl = 0;
    if (i % 2 == 0) {
      zahl = std::pow(10.0, groessenordnung(zufall));
    } else {
      zahl = static_cast<double>(zufall() % 100000000) /
             std::pow(10.0, static_cast<double>(zufall() % 12));
    }
    zahl = i % 4 < 2 ? zahl : -zahl;
    std::array<char, 64> erwartet{};
    std::snprintf(erwartet.data(), erwartet.size(), "%.*g", stellen, zahl);
    const std::string text = geschrieben(zahl, stellen);
    if (text != erwartet.data()) {
      ++abweichungen;
      ADD_FAILURE() << std::hexfloat << zahl << " with " << stellen << " digits: " << text
                    << ", printf: " << erwartet.data();
    }
  }
}

// Where the integer way starts and ends, and where a number's decimal exponent changes: a few
// doubles either side of each power of ten and of each number just below one that rounds up to
// it (9.5, 99.5, ... at the digits), and doubles of random bits, subnormal ones among them,
// against glibc's printf with every number of digits the integer way takes and a few beyond.
TEST(Ausgabe, AgreesWithPrintfAtThePowersOfTenAndOnRandomBits) {
  const auto vergleiche = [](double zahl, int stellen) {
    std::array<char, 64> erwartet{};
    std::snprintf(erwartet.data(), erwartet.size(), "%.*g", stellen, zahl);
    return geschrieben(zahl, stellen) == erwartet.data();
  };
  int abweichungen = 0;
  const auto pruefe = [&](double zahl, int stellen) {
    if (abweichungen < 10 && !vergleiche(zahl, stellen)) {
      ++abweichungen;
      ADD_FAILURE() << std::hexfloat << zahl << " with " << stellen
                    << " digits: " << geschrieben(zahl, stellen);
    }
  };
  for (int stellen = 1; stellen <= 11; ++stellen) {
    for (int exponent = -6; exponent <= 11; ++exponent) {
      const double potenz = std::pow(10.0, exponent);
      const double aufgerundet = potenz * (1 - 0.5 * std::pow(10.0, -stellen));
      for (const double mitte : {potenz, aufgerundet}) {
        double zahl = mitte;
        for (int i = 0; i < 4; ++i) {
          zahl = std::nextafter(zahl, 0.0);
        }
        for (int i = 0; i < 8; ++i, zahl = std::nextafter(zahl, 1e300)) {
          pruefe(zahl, stellen);
          pruefe(-zahl, stellen);
        }
      }
    }
  }
  std::mt19937_64 zufall(20261226);
  for (int i = 0; i < 200000; ++i) {
    // Random bits with the exponent mostly where the integer way works (2^-15 to 2^31).
    std::uint64_t bits = zufall();
    if (i % 4 != 0) {
      bits =
          (bits & 0x800fffffffffffffU) | (static_cast<std::uint64_t>(1008 + zufall() % 46) << 52U);
    }
    double zahl = 0;
    std::memcpy(&zahl, &bits, sizeof zahl);
    if (std::isfinite(zahl)) {
      pruefe(zahl, 1 + i % 10);
    }
  }
}

}  // namespace
