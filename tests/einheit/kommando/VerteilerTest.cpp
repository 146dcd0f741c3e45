// A column's values with groups gathered and then put in their series: each group's own, in
// the order they came, after what the series held, however many were gathered at a time.

#include <gtest/gtest.h>
#include <kommando/Verteiler.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace {

// Two batches with their own numbers for the groups; the series of the second column of two.
TEST(Verteiler, PutsEachValueInTheSeriesOfItsGroup) {
  std::deque<messreihe::Reihe> reihen(6);
  reihen[3].add(-1);  // group 1's, from before
  std::vector<messreihe::Reihe*> jeGruppe;
  jeGruppe.reserve(reihen.size());
  for (messreihe::Reihe& reihe : reihen) {
    jeGruppe.push_back(&reihe);
  }
  const messreihe::Verteiler::Ziele ziele{&jeGruppe, 2, 1};
  messreihe::Verteiler verteiler;
  verteiler.nimm({1, 2, 3}, {0, 1, 0}, {1, 0}, ziele);  // the batch's group 0 is the run's 1
  verteiler.nimm({4, 5, 6}, {0, 0, 1}, {0, 2}, ziele);
  verteiler.verteile(ziele);
  EXPECT_EQ(reihen[1].alleWerte(), (std::vector<double>{2, 4, 5}));
  EXPECT_EQ(reihen[3].alleWerte(), (std::vector<double>{-1, 1, 3}));
  EXPECT_EQ(reihen[5].alleWerte(), (std::vector<double>{6}));
  EXPECT_TRUE(reihen[0].alleWerte().empty());
  EXPECT_TRUE(reihen[2].alleWerte().empty());
  verteiler.verteile(ziele);  // nothing gathered: nothing changes
  EXPECT_EQ(reihen[1].alleWerte().size(), 3U);
}

// Three million values, value i in group i mod 7, in batches of 100000 each with the groups
// in an order of its own: more than are gathered at a time, so they go to the series in several
// turns, and group g still holds g, g + 7, g + 14, ... in order.
TEST(Verteiler, KeepsTheOrderAcrossTheTurnsItGathers) {
  constexpr std::size_t kGruppen = 7;
  constexpr std::size_t kWerte = 3000000;
  constexpr std::size_t kSchub = 100000;
  std::deque<messreihe::Reihe> reihen(kGruppen);
  std::vector<messreihe::Reihe*> jeGruppe;
  jeGruppe.reserve(reihen.size());
  for (messreihe::Reihe& reihe : reihen) {
    jeGruppe.push_back(&reihe);
  }
  const messreihe::Verteiler::Ziele ziele{&jeGruppe, 1, 0};
  messreihe::Verteiler verteiler;
  for (std::size_t von = 0; von < kWerte; von += kSchub) {
    // The batch's group j is the run's (j + versatz) mod 7.
    const std::size_t versatz = von / kSchub % kGruppen;
    std::vector<std::size_t> gruppe(kGruppen);
    for (std::size_t j = 0; j < kGruppen; ++j) {
      gruppe[j] = (j + versatz) % kGruppen;
    }
    std::vector<double> werte;
    std::vector<std::uint32_t> jeWert;
    werte.reserve(kSchub);
    jeWert.reserve(kSchub);
    for (std::size_t i = von; i < von + kSchub; ++i) {
      werte.push_back(static_cast<double>(i));
      jeWert.push_back(static_cast<std::uint32_t>((i + kGruppen - versatz) % kGruppen));
    }
    verteiler.nimm(werte, jeWert, gruppe, ziele);
  }
  verteiler.verteile(ziele);
  for (std::size_t g = 0; g < kGruppen; ++g) {
    SCOPED_TRACE(g);
    const std::vector<double>& werte = reihen[g].alleWerte();
    ASSERT_EQ(werte.size(), (kWerte - g + kGruppen - 1) / kGruppen);
    for (std::size_t n = 0; n < werte.size(); ++n) {
      ASSERT_EQ(werte[n], static_cast<double>(g + kGruppen * n));
    }
  }
}

}  // namespace
