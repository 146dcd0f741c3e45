// Round bounds: the steps, first and last bounds R 4.2.2 gives with pretty(c(lo, hi), n, min.n =
// 1), which are hist()'s breaks, and the text of a decimal worked out by hand.

#include <bericht/Raster.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Raster, ChoosesTheBoundsOfR) {
  struct Fall {
    double kleinster;
    double groesster;
    int klassen;
    int anzahl;           // of R's classes
    const char* schritt;  // as R prints diff(breaks), rounded to 15 digits
    const char* erste;
    const char* letzte;
  };
  const Fall faelle[] = {
      {0, 1, 10, 10, "0.1", "0", "1"},
      {1, 7, 3, 4, "2", "0", "8"},  // 2 beats 1 by the bias to the larger step
      {1, 7, 4, 4, "2", "0", "8"},
      {0, 1, 3, 2, "0.5", "0", "1"},
      {0, 1, 4, 5, "0.2", "0", "1"},
      {0, 1, 7, 5, "0.2", "0", "1"},
      {-3.7, 12.2, 5, 4, "5", "-5", "15"},
      {-1234.5, -17.25, 8, 7, "200", "-1400", "0"},
      {1000000.1, 1000000.9, 4, 5, "0.2", "1000000", "1000001"},
      {0.00012, 0.00047, 6, 8, "5e-05", "0.0001", "0.0005"},
      {1e20, 3.5e20, 5, 5, "5e+19", "1e+20", "3.5e+20"},
      {2.5, 97.3, 14, 20, "5", "0", "100"},
      {0, 28, 2, 3, "10", "0", "30"},
      {0, 14, 2, 3, "5", "0", "15"},
      {1e-300, 3e-300, 4, 4, "5e-301", "1e-300", "3e-300"},
      {1, 2, 1000, 1000, "0.001", "1", "2"},
      // One value, or all alike: a share of its size, and one class away from zero.
      {5, 5, 2, 1, "5", "0", "5"},
      {0, 0, 2, 1, "1", "-1", "0"},
      {-0.5, -0.5, 1, 1, "0.5", "-0.5", "0"},
      {123.456, 123.456, 4, 1, "20", "120", "140"},
      {-7, -7, 3, 1, "5", "-10", "-5"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::to_string(fall.kleinster) + " to " + std::to_string(fall.groesster));
    const messreihe::Raster raster =
        messreihe::rundesRaster(fall.kleinster, fall.groesster, fall.klassen);
    EXPECT_EQ(messreihe::dezimalText(raster.stufe, raster.exponent, 17), fall.schritt);
    EXPECT_EQ(raster.text(0, 17), fall.erste);
    EXPECT_EQ(raster.text(raster.klassen(), 17), fall.letzte);
    EXPECT_EQ(raster.klassen(), fall.anzahl);
  }
}

// R's own bounds may miss a value by up to 1e-10 steps, and its hist() counts it with a
// tolerance; here the bounds take it in: R's first break for 0.29999999999999 is 0.3 (then
// replaced by the value itself), these bounds begin at 0.2. The doubles of the first and last
// bound never lie inside the range, also beyond R's reach (R gives 2 classes of 1.5e308).
TEST(Raster, TakesInTheSmallestAndTheLargestValue) {
  struct Fall {
    double kleinster;
    double groesster;
    int klassen;
    const char* erste;
    const char* letzte;
  };
  const Fall faelle[] = {
      {0.29999999999999, 0.7, 4, "0.2", "0.7"},
      {0.3, 0.70000000000001, 4, "0.3", "0.8"},
      {-1.5e308, 1.5e308, 3, "-1.6e+308", "1.6e+308"},
      {1.7976931348623157e308, 1.7976931348623157e308, 1, "1.7e+308", "1.8e+308"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.erste);
    const messreihe::Raster raster =
        messreihe::rundesRaster(fall.kleinster, fall.groesster, fall.klassen);
    EXPECT_EQ(raster.text(0, 6), fall.erste);
    EXPECT_EQ(raster.text(raster.klassen(), 6), fall.letzte);
    EXPECT_LE(raster.grenze(0), fall.kleinster);
    EXPECT_GE(raster.grenze(raster.klassen()), fall.groesster);
  }
}

// Each text worked out by hand from %g's rule: no exponent where -4 <= exponent < digits.
TEST(Raster, WritesADecimalAsPrintfsGDoes) {
  struct Fall {
    long long ziffern;
    int exponent;
    int stellen;
    const char* text;
  };
  const Fall faelle[] = {
      {0, 5, 6, "0"},
      {3, -1, 6, "0.3"},
      {-25, -2, 6, "-0.25"},
      {1200, -3, 6, "1.2"},  // trailing zeros left out
      {1, 6, 6, "1e+06"},
      {1, 5, 6, "100000"},
      {10000002, -1, 6, "1000000.2"},  // more digits than asked: all of them
      {1, 6, 8, "1000000"},
      {5, -5, 6, "5e-05"},
      {1, -4, 6, "0.0001"},
      {-16, 307, 6, "-1.6e+308"},
      {35, 19, 17, "3.5e+20"},
      {123456789012345, -10, 6, "12345.6789012345"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    EXPECT_EQ(messreihe::dezimalText(fall.ziffern, fall.exponent, fall.stellen), fall.text);
  }
}

}  // namespace
