#include <MesswerteA.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Reihen.h"

namespace {

TEST(MesswerteA, EmptySeriesGivesNaNWithoutFailing) {
  // The count of 0 divides as a double: a NaN, neither an exception nor a trap.
  MesswerteA reihe;
  EXPECT_TRUE(std::isnan(reihe.berechneMittelwert()));
  EXPECT_TRUE(std::isnan(reihe.berechneStreuung()));
}

TEST(MesswerteA, SingleValueIsItsOwnMeanWithNoSpread) {
  for (const double wert : {0.0, 3.2, -7.5, 1e300}) {
    SCOPED_TRACE(wert);
    auto reihe = reiheAus<MesswerteA>({wert});
    EXPECT_EQ(reihe.berechneMittelwert(), wert);
    EXPECT_EQ(reihe.berechneStreuung(), 0.0);
  }
}

// The spread is sqrt(sum of squared deviations) / n. Each set of data tells it apart from the
// population and the sample standard deviation, which are given for comparison.
TEST(MesswerteA, MeanAndSpreadOfWorkedExamples) {
  struct Fall {
    const char* name;
    std::vector<double> werte;
    double mittelwert;
    double streuung;
  };
  const Fall faelle[] = {
      // Sum 12.7; squared deviations 22.1675, root 4.708237; standard deviation 2.354119.
      {"report data", {1, 7, 3.2, 1.5}, 3.175, 1.1770593655376945},
      // Squared deviations 9+1+1+1+0+0+4+16 = 32, sqrt(32)/8 = sqrt(2)/2; standard deviation 2.
      {"integers", {2, 4, 4, 4, 5, 5, 7, 9}, 5, 0.70710678118654752},
      // Squared deviations 4 * 2.25 = 9, sqrt(9)/4; standard deviation 1.5.
      {"symmetric about 0", {-1.5, 1.5, -1.5, 1.5}, 0, 0.75},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    auto reihe = reiheAus<MesswerteA>(fall.werte);
    EXPECT_DOUBLE_EQ(reihe.berechneMittelwert(), fall.mittelwert);
    EXPECT_DOUBLE_EQ(reihe.berechneStreuung(), fall.streuung);
  }
}

TEST(MesswerteA, SumsFromTheFirstValueToTheLast) {
  // Left to right, 1 + 1e100 rounds to 1e100 and the sum ends at 0. Summing from the end, or
  // with compensation, would keep the 1 and give a mean of 1/3.
  auto reihe = reiheAus<MesswerteA>({1, 1e100, -1e100});
  EXPECT_EQ(reihe.berechneMittelwert(), 0.0);
}

TEST(MesswerteA, SpreadSumsFromTheFirstValueWithTwoRoundingsAStep) {
  // Replayed in binary64 (Python floats, one rounding an operation): adding (x - m) * (x - m)
  // to the sum from the first value up, the product and the sum each rounded, ends one ulp
  // above where summing from the last value, compensated (Kahan) summation or a fused
  // multiply-add (one rounding a step) end: 0x1.4a5ccaea084aap+24.
  auto reihe = reiheAus<MesswerteA>({0.7, -1e8, 1e-8, -3.2});
  EXPECT_EQ(reihe.berechneStreuung(), 0x1.4a5ccaea084abp+24);
}

TEST(MesswerteA, StatisticsNeitherCacheNorChangeTheSeries) {
  auto reihe = reiheAus<MesswerteA>({1, 7, 3.2, 1.5});
  const double streuungZuerst = reihe.berechneStreuung();
  const double mittelwertDanach = reihe.berechneMittelwert();
  EXPECT_EQ(reihe.berechneMittelwert(), mittelwertDanach);
  EXPECT_EQ(reihe.berechneStreuung(), streuungZuerst);

  EXPECT_EQ(inhalt(reihe), (std::vector<double>{1, 7, 3.2, 1.5}));

  // A cached result would miss the new value: mean 16.7 / 5, squared deviations 22.712.
  reihe.add(4);
  EXPECT_DOUBLE_EQ(reihe.berechneMittelwert(), 3.34);
  EXPECT_DOUBLE_EQ(reihe.berechneStreuung(), 0.95314217197645808);
}

}  // namespace
