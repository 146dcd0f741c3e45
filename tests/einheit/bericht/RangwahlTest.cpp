// The selection of ranks on the series that are hard for a selection: equal values, tight
// clusters with far values, both zeros, infinities and subnormals, an order against the
// selection. Every expected value is the series sorted by hand; each is compared bit for bit, so
// that -0 and +0 differ. A smaller bound for gathering has a small series counted class by class
// down to single values, as only a large one is otherwise.

#include <basis/Helfer.h>
#include <bericht/Rangwahl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

messreihe::Helferschar& helferschar() {
  static messreihe::Helferschar schar(4);
  return schar;
}

std::uint64_t bits(double wert) {
  std::uint64_t b = 0;
  std::memcpy(&b, &wert, sizeof b);
  return b;
}

void gleicheBits(const std::vector<double>& ist, const std::vector<double>& soll) {
  ASSERT_EQ(ist.size(), soll.size());
  for (std::size_t i = 0; i < soll.size(); ++i) {
    EXPECT_EQ(bits(ist[i]), bits(soll[i])) << "at " << i << ": " << ist[i] << " for " << soll[i];
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kEps = std::ldexp(1.0, -52);  // the step from 1 to the next double

struct Fall {
  const char* name;
  std::vector<double> werte;
  std::vector<std::size_t> raenge;
  std::vector<double> erwartet;
};

// Each case with every bound for gathering and every count of helpers given.
template <std::size_t N>
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the bounds, then the helpers
void pruefe(const Fall (&faelle)[N], std::initializer_list<std::size_t> grenzen,
            std::initializer_list<std::size_t> helferzahlen) {
  for (const Fall& fall : faelle) {
    for (const std::size_t sammelnBis : grenzen) {
      for (const std::size_t helfer : helferzahlen) {
        SCOPED_TRACE(std::string(fall.name) + ", gathered up to " + std::to_string(sammelnBis) +
                     ", " + std::to_string(helfer) + " helpers");
        gleicheBits(
            messreihe::rangwerte(helferschar(), fall.werte, fall.raenge, helfer, sammelnBis),
            fall.erwartet);
      }
    }
  }
}

TEST(Rangwahl, FindsTheRanksOfHardSeriesWorkedByHand) {
  const Fall faelle[] = {
      {"all equal", {7, 7, 7, 7, 7}, {0, 2, 4}, {7, 7, 7}},
      {"both zeros", {0.0, -0.0, 0.0, -0.0}, {0, 1, 2, 3}, {-0.0, -0.0, 0.0, 0.0}},
      {"infinities", {kInf, 1, -kInf, 2, 3}, {0, 1, 2, 3, 4}, {-kInf, 1, 2, 3, kInf}},
      {"subnormals",
       {5e-324, 1e-310, -5e-324, 0.0, 2.5e-320},
       {0, 1, 2, 3, 4},
       {-5e-324, 0.0, 5e-324, 2.5e-320, 1e-310}},
      {"a tight cluster and a far value",
       {1, 1 + kEps, 1 + 2 * kEps, 1e150, 1, 1 + kEps},
       {1, 2, 3, 4},
       {1, 1 + kEps, 1 + kEps, 1 + 2 * kEps}},
      {"two far clusters",
       {1e-300, 1e300, 2e-300, 2e300, 1e-300, 1e300},
       {0, 1, 2, 3, 4, 5},
       {1e-300, 1e-300, 2e-300, 1e300, 1e300, 2e300}},
      {"negative values and a far one", {-2, -1, -1, -3, -1e150}, {1, 2, 3}, {-3, -2, -1}},
      {"the least and the greatest only", {3, -1, 2}, {0, 2}, {-1, 3}},
  };
  pruefe(faelle, {0, 1, 3, messreihe::kSammelnBis}, {0, 3});
}

// Series larger than a class that is gathered, so that the classes are counted pass after pass:
// two equal halves and a far value amid them; and neighbouring doubles from 1 on in an order
// that is no order of theirs (position i holds 1 + (7919 i mod m) steps), and a far value last.
TEST(Rangwahl, FindsTheRanksOfLargeEqualAndNeighbouringValues) {
  std::vector<double> haelften;
  for (std::size_t i = 0; i < 299999; ++i) {
    haelften.push_back(i % 2 == 0 ? 1 + kEps : 1);  // 150000 of 1 + eps, 149999 of 1
  }
  haelften.insert(haelften.begin() + 1000, 1e150);
  constexpr std::size_t kM = 200003;  // a prime, so that 7919 i mod m runs through every rank
  std::vector<double> nachbarn;
  for (std::size_t i = 0; i < kM; ++i) {
    nachbarn.push_back(1 + static_cast<double>(i * 7919 % kM) * kEps);
  }
  nachbarn.push_back(1e150);
  const Fall faelle[] = {
      {"two equal halves",
       haelften,
       {0, 149998, 149999, 299998, 299999},
       {1, 1, 1 + kEps, 1 + kEps, 1e150}},
      {"neighbouring doubles",
       nachbarn,
       {0, 1, 100001, kM - 1, kM},
       {1, 1 + kEps, 1 + 100001 * kEps, 1 + (kM - 1) * kEps, 1e150}},
  };
  pruefe(faelle, {0, 1000, messreihe::kSammelnBis}, {0, 4});
}

// R's type 7 on both zeros (n = 4, h = 3p): at p = 1/4 and 1/2 the two values either side are
// equal as numbers, so the lower one stands, -0; from 3/4 on both are +0.
TEST(Rangwahl, KeepsTheSignOfZeroWhereNoStepIsTaken) {
  const std::vector<double> q =
      messreihe::quantile(helferschar(), {0.0, -0.0, 0.0, -0.0}, {0, 0.25, 0.5, 0.75, 1}, 2);
  gleicheBits(q, {-0.0, -0.0, -0.0, 0.0, 0.0});
}

// Many probabilities at once: the values 0 to 1024 in a scrambled order, and p = k / 128, so
// that h = 1024 p = 8k is a whole rank and the quantile is 8k; and every rank, each its value.
TEST(Rangwahl, GivesManyQuantilesAtOnce) {
  std::vector<double> werte;
  for (std::size_t i = 0; i < 1025; ++i) {
    werte.push_back(static_cast<double>(i * 613 % 1025));  // 613 and 1025 share no factor
  }
  std::vector<double> p;
  std::vector<double> erwartet;
  for (int k = 0; k <= 128; ++k) {
    p.push_back(k / 128.0);
    erwartet.push_back(8.0 * k);
  }
  for (const std::size_t helfer : {std::size_t{0}, std::size_t{4}}) {
    SCOPED_TRACE(helfer);
    gleicheBits(messreihe::quantile(helferschar(), werte, p, helfer), erwartet);
  }
  // Every rank, counted down to single values: many ranges to a cell of the passes' lookup.
  std::vector<std::size_t> alle;
  std::vector<double> sortiert;
  for (std::size_t rang = 0; rang < werte.size(); ++rang) {
    alle.push_back(rang);
    sortiert.push_back(static_cast<double>(rang));
  }
  for (const std::size_t sammelnBis : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(sammelnBis);
    gleicheBits(messreihe::rangwerte(helferschar(), werte, alle, 3, sammelnBis), sortiert);
  }
}

// Many ranks in two far clusters of neighbouring doubles, -(1 + k eps) and 1 + k eps for k from
// 0 to 599, between -1e300 and 1e300, counted down to single values: the last passes look for
// a hundred narrow ranges in one cell of their lookup, with values between and below them. The
// ranks are 4i + 2 but for 601 to 899; the cluster below holds the ranks 1 to 600, the one
// above 601 to 1200.
TEST(Rangwahl, FindsManyRanksInTwoFarClusters) {
  std::vector<double> werte;
  for (std::size_t k = 0; k < 600; ++k) {
    const auto schritte = static_cast<double>(k * 257 % 600);  // 257 and 600 share no factor
    werte.push_back(1 + schritte * kEps);
    werte.push_back(-(1 + schritte * kEps));
  }
  werte.push_back(1e300);
  werte.push_back(-1e300);
  std::vector<std::size_t> raenge;
  std::vector<double> erwartet;
  for (std::size_t rang = 2; rang < 1200; rang += 4) {
    if (rang > 600 && rang < 900) {
      continue;  // the values of these lie below the first range of their cell
    }
    raenge.push_back(rang);
    erwartet.push_back(rang <= 600 ? -(1 + static_cast<double>(600 - rang) * kEps)
                                   : 1 + static_cast<double>(rang - 601) * kEps);
  }
  for (const std::size_t helfer : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(helfer);
    gleicheBits(messreihe::rangwerte(helferschar(), werte, raenge, helfer, 0), erwartet);
  }
}

}  // namespace
