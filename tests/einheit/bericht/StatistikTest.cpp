// The statistics of a series against figures worked by hand.

#include <basis/Helfer.h>
#include <bericht/Rangwahl.h>
#include <bericht/Statistik.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Statistikhilfe.h"

namespace {

using namespace statistikhilfe;  // NOLINT(google-build-using-namespace): the shared helpers

TEST(Statistik, GivesTheFiguresOfTheFourValuesWorkedByHand) {
  // Sorted 1, 1.5, 3.2, 7; mean 3.175; squared deviations sum to 22.1675.
  const std::vector<double> werte = {1, 7, 3.2, 1.5};
  const messreihe::Kennzahlen k = messreihe::kennzahlen(helferschar(), werte, 3.175, 3);
  EXPECT_EQ(k.minimum, 1);
  EXPECT_EQ(k.maximum, 7);
  EXPECT_EQ(k.spannweite, 6);
  EXPECT_DOUBLE_EQ(k.erstesQuartil, 1.375);  // h = 0.75: 1 + 0.75 * 0.5
  EXPECT_DOUBLE_EQ(k.median, 2.35);          // h = 1.5: 1.5 + 0.5 * 1.7
  EXPECT_DOUBLE_EQ(k.drittesQuartil, 4.15);  // h = 2.25: 3.2 + 0.25 * 3.8
  EXPECT_DOUBLE_EQ(k.quadratsumme, 22.1675);
  EXPECT_DOUBLE_EQ(k.abweichungN, std::sqrt(22.1675 / 4));
  EXPECT_DOUBLE_EQ(k.abweichungN1, std::sqrt(22.1675 / 3));
  EXPECT_DOUBLE_EQ(k.unsicherheit, std::sqrt(22.1675 / 3) / 2);
  // t(0.975, 3) = 3.18244630528371 (R: qt(0.975, 3)).
  nahe(k.vertrauenUnten, 3.175 - 3.1824463052837078 * std::sqrt(22.1675 / 3) / 2, 1e-14, "unten");
  nahe(k.vertrauenOben, 3.175 + 3.1824463052837078 * std::sqrt(22.1675 / 3) / 2, 1e-14, "oben");
  EXPECT_DOUBLE_EQ(k.summe, 12.7);
  nahe(k.variationskoeffizient, 0.85615816257682908, 1e-15, "cv");  // R: sd(x) / mean(x)
  nahe(k.schiefe, 1.3599405880084494, 1e-14, "skewness");           // datamash sskew
  nahe(k.exzess, 1.4149266895884267, 1e-14, "kurtosis");            // datamash skurt
}

// The report's sum of squared deviations, set on another thread while the quantiles are found:
// the figures wait for it and take it as it is. 30 is not these values' sum (22.1675), so a sum
// taken again would show.
TEST(Statistik, WaitsForTheReportsSumOfSquaresAndTakesIt) {
  const std::vector<double> werte = {1, 7, 3.2, 1.5};
  messreihe::Quadratsumme quadratsumme;
  std::thread summierer([&quadratsumme] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    quadratsumme.setze(30);
  });
  const messreihe::Kennzahlen k =
      messreihe::kennzahlen(helferschar(), werte, 3.175, 3, {}, &quadratsumme);
  summierer.join();
  EXPECT_EQ(k.quadratsumme, 30);
  EXPECT_EQ(k.abweichungN, std::sqrt(7.5));    // 30 / 4
  EXPECT_EQ(k.abweichungN1, std::sqrt(10.0));  // 30 / 3
  EXPECT_DOUBLE_EQ(k.median, 2.35);
  EXPECT_DOUBLE_EQ(k.summe, 12.7);
}

TEST(Statistik, LeavesWhatNeedsTwoValuesUndefinedForOne) {
  const messreihe::Kennzahlen k = messreihe::kennzahlen(helferschar(), {-2.5}, -2.5, 0);
  EXPECT_EQ(k.minimum, -2.5);
  EXPECT_EQ(k.maximum, -2.5);
  EXPECT_EQ(k.median, -2.5);
  EXPECT_EQ(k.erstesQuartil, -2.5);
  EXPECT_EQ(k.abweichungN, 0);
  EXPECT_TRUE(std::isnan(k.abweichungN1));
  EXPECT_TRUE(std::isnan(k.unsicherheit));
  EXPECT_TRUE(std::isnan(k.vertrauenUnten));
  EXPECT_EQ(k.summe, -2.5);
  EXPECT_TRUE(std::isnan(k.variationskoeffizient));
  EXPECT_TRUE(std::isnan(k.schiefe));
  EXPECT_TRUE(std::isnan(k.exzess));
  EXPECT_FALSE(messreihe::vergleiche(k, k).bestimmt);
}

// Variances near 1e300, whose squares would overflow: 1e150 3e150 has the squared uncertainty of
// its mean 2e300 / 1 / 2 = 1e300, 2e150 6e150 has 8e300 / 2 = 4e300; shares 0.2 and 0.8 give
// 1 / (0.04 + 0.64) = 25 / 17 degrees of freedom.
TEST(Statistik, ComparesSeriesWhoseVariancesSquareBeyondDouble) {
  const messreihe::Kennzahlen a = messreihe::kennzahlen(helferschar(), {1e150, 3e150}, 2e150, 0);
  const messreihe::Kennzahlen b = messreihe::kennzahlen(helferschar(), {2e150, 6e150}, 4e150, 0);
  const messreihe::Vergleich v = messreihe::vergleiche(a, b);
  ASSERT_TRUE(v.bestimmt);
  EXPECT_DOUBLE_EQ(v.differenz, 2e150);
  nahe(v.freiheitsgrade, 25.0 / 17, 1e-14, "df");
  EXPECT_FALSE(v.unterschied);
}

TEST(Statistik, TakesStudentsTFromRsFigures) {
  // R: qt(0.975, c(1, 3, 5.5, 1000)).
  nahe(messreihe::tQuantil(1), 12.706204736174694, 1e-13, "1");
  nahe(messreihe::tQuantil(3), 3.1824463052837078, 1e-13, "3");
  nahe(messreihe::tQuantil(5.5), 2.5018586175892397, 1e-13, "5.5");
  nahe(messreihe::tQuantil(1000), 1.9623390808264076, 1e-13, "1000");
}

// Exact ranks (h an integer) against a sorted copy, on values that put many into one class, span
// the whole range of double, or are all equal; with and without helpers.
TEST(Statistik, SelectsTheRanksASortWouldGive) {
  std::mt19937_64 zufall(20261223);
  std::vector<std::vector<double>> reihen;
  std::normal_distribution<double> normal(20, 3);
  std::vector<double> viele(200001);
  for (double& wert : viele) {
    wert = std::round(normal(zufall) * 100) / 100;  // many ties
  }
  reihen.push_back(viele);
  viele.push_back(1e300);  // one far value: nearly all others share a class
  viele.push_back(-1e300);
  reihen.push_back(viele);
  reihen.push_back(
      {-0.0, 0.0, -1e-320, 5e-324, -1.7976931348623157e308, 1.7976931348623157e308, 3, -3, 1e-310});
  reihen.emplace_back(70001, 4.25);
  for (const std::vector<double>& werte : reihen) {
    std::vector<double> sortiert = werte;
    std::sort(sortiert.begin(), sortiert.end());
    const std::size_t n = werte.size();
    // p such that (n - 1) p is a whole rank: 0, 1/2 (n odd), 1, and a rank near the top.
    const std::vector<double> p = {0, 0.5, 1,
                                   static_cast<double>(n - 2) / static_cast<double>(n - 1)};
    for (const std::size_t helfer : {std::size_t{0}, std::size_t{7}}) {
      const std::vector<double> q = messreihe::quantile(helferschar(), werte, p, helfer);
      EXPECT_EQ(q[0], sortiert.front());
      EXPECT_EQ(q[1], sortiert[(n - 1) / 2]);
      EXPECT_EQ(q[2], sortiert.back());
      EXPECT_EQ(q[3], sortiert[n - 2]);
    }
  }
}

}  // namespace
