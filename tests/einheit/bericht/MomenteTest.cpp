// The sum and the shape of a series against figures worked by hand and datamash's sskew and
// skurt, on the mean the report gives, which may be off by its rounding.

#include <basis/Helfer.h>
#include <bericht/Momente.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The sums of werte about mittelwert, on helfer helpers.
messreihe::Kennzahlen mit(std::size_t helfer, const std::vector<double>& werte, double mittelwert) {
  static messreihe::Helferschar schar(4);
  messreihe::Kennzahlen k;
  k.anzahl = static_cast<std::int64_t>(werte.size());
  k.mittelwert = mittelwert;
  for (const double wert : werte) {
    k.quadratsumme += (wert - mittelwert) * (wert - mittelwert);
  }
  messreihe::momente(schar, werte, k, helfer);
  return k;
}

// The shape does not depend on the scale: 1, 3, 2, 10 has sskew 1.7636326148038882 and skurt
// 3.228 (datamash), also where the fourth powers of the deviations leave the range of double
// (the squares stay in it, or the report is refused).
TEST(Momente, TakeTheShapeOfSeriesOfAnyScale) {
  for (const double faktor : {1.0, 1e-100, 1e150, -1e-150}) {
    SCOPED_TRACE(faktor);
    const messreihe::Kennzahlen k =
        mit(2, {faktor, 3 * faktor, 2 * faktor, 10 * faktor}, 4 * faktor);
    EXPECT_NEAR(k.schiefe, std::copysign(1.7636326148038882, faktor), 1e-14);
    EXPECT_NEAR(k.exzess, 3.228, 1e-14);
    EXPECT_NEAR(k.summe, 16 * faktor, 1e-15 * std::fabs(faktor));
  }
}

// -2 -1 0 1 2, by hand: m2 = 2, m4 = 6.8, g2 = 6.8 / 4 - 3 = -1.3, so G2 = (6 (-1.3) + 6) 4 /
// (3 * 2) = -1.2 (datamash's skurt too), and the skewness 0. About a mean that is off by 1e-3,
// as a rounded one may be, the figures are those about the true mean; about the given one
// the skewness would be -3e-3 / sqrt(2) and more.
TEST(Momente, TakeTheMomentsAboutTheTrueMean) {
  const std::vector<double> werte = {-2, -1, 0, 1, 2};
  for (const double mittelwert : {0.0, 1e-3, -1e-3}) {
    SCOPED_TRACE(mittelwert);
    const messreihe::Kennzahlen k = mit(2, werte, mittelwert);
    EXPECT_NEAR(k.schiefe, 0, 1e-14);
    EXPECT_NEAR(k.exzess, -1.2, 1e-14);
    EXPECT_EQ(k.summe, 0);
  }
}

// What has no shape: fewer than three values for the skewness, four for the kurtosis, or no
// spread at all.
TEST(Momente, LeaveTheShapeOfTooFewOrEqualValuesUndefined) {
  const messreihe::Kennzahlen zwei = mit(2, {1, 3}, 2);
  EXPECT_TRUE(std::isnan(zwei.schiefe));
  EXPECT_TRUE(std::isnan(zwei.exzess));
  const messreihe::Kennzahlen drei = mit(2, {1, 2, 6}, 3);
  EXPECT_NEAR(drei.schiefe, 1.4578629673213, 1e-13);  // datamash sskew
  EXPECT_TRUE(std::isnan(drei.exzess));
  const messreihe::Kennzahlen gleich = mit(2, {4, 4, 4, 4, 4}, 4);
  EXPECT_TRUE(std::isnan(gleich.schiefe));
  EXPECT_TRUE(std::isnan(gleich.exzess));
  EXPECT_EQ(gleich.summe, 20);
}

// The blocks are added in their order, so no figure depends on the number of threads: a
// million values, skewed, with every thread count the same bits.
TEST(Momente, GiveTheSameBitsOnAnyNumberOfThreads) {
  std::mt19937_64 zufall(20261226);
  std::exponential_distribution<double> verteilung(0.5);
  std::vector<double> werte(1000003);
  double summe = 0;
  for (double& wert : werte) {
    wert = verteilung(zufall);
    summe += wert;
  }
  const double mittelwert = summe / static_cast<double>(werte.size());
  const messreihe::Kennzahlen allein = mit(0, werte, mittelwert);
  EXPECT_NEAR(allein.schiefe, 2, 0.05);  // an exponential distribution's skewness and kurtosis
  EXPECT_NEAR(allein.exzess, 6, 0.5);
  for (const std::size_t helfer : {std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
    SCOPED_TRACE(helfer);
    const messreihe::Kennzahlen k = mit(helfer, werte, mittelwert);
    EXPECT_EQ(k.summe, allein.summe);
    EXPECT_EQ(k.schiefe, allein.schiefe);
    EXPECT_EQ(k.exzess, allein.exzess);
  }
}

}  // namespace
