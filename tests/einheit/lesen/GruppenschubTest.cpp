// A batch's groups: each key once, found by its text and hash, its first line kept; emptied for
// the next batch, it holds no key of the one before.

#include <gtest/gtest.h>
#include <lesen/Gruppen.h>

#include <string>
#include <vector>

namespace {

TEST(Gruppenschub, FindsEachKeyOnceAndForgetsThemWhenEmptied) {
  using namespace std::string_literals;
  const std::vector<std::string> keys = {"S2", "", "S1", "S\0"s, "ein langer Schlüssel"};
  messreihe::Gruppenschub schub;
  schub.leere(2);
  for (std::size_t g = 0; g < 200; ++g) {  // the table grows past its first places
    const std::string key = g < keys.size() ? keys[g] : "K" + std::to_string(g);
    ASSERT_EQ(schub.finde(key, messreihe::hashwert(key)), messreihe::Schluesseltafel::kKeine);
    ASSERT_EQ(schub.fuegeAn(key, messreihe::hashwert(key), 10 * g + 1), g);
  }
  for (std::size_t g = 0; g < keys.size(); ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(schub.finde(keys[g], messreihe::hashwert(keys[g])), g);
    EXPECT_EQ(schub.schluessel(g), keys[g]);
    EXPECT_EQ(schub.zeilen[g], 10 * g + 1);
  }
  EXPECT_EQ(schub.finde("K199", messreihe::hashwert("K199")), 199U);
  schub.leere(1);
  EXPECT_EQ(schub.anzahl(), 0U);
  EXPECT_EQ(schub.spalten, 1U);
  EXPECT_EQ(schub.finde("S2", messreihe::hashwert("S2")), messreihe::Schluesseltafel::kKeine);
  EXPECT_EQ(schub.fuegeAn("S1", messreihe::hashwert("S1"), 3), 0U);
  EXPECT_EQ(schub.finde("S1", messreihe::hashwert("S1")), 0U);
}

// A batch's values of two columns, each with its key, as one list for each key and column.
TEST(Gruppenschub, SplitsTheColumnsByKeyInInputOrder) {
  messreihe::Gruppenschub schub;
  schub.leere(2);
  schub.fuegeAn("B", messreihe::hashwert("B"), 1);
  schub.fuegeAn("A", messreihe::hashwert("A"), 2);
  schub.jeWert = {{0, 1, 0, 0}, {1, 1}};
  const messreihe::Werteschub werte = {{1, 2, 3, 4}, {20, 50}};
  EXPECT_EQ(messreihe::alleSchluessel(schub), (std::vector<std::string>{"B", "A"}));
  const messreihe::Werteschub erwartet = {{1, 3, 4}, {}, {2}, {20, 50}};
  EXPECT_EQ(messreihe::jeSchluessel(werte, schub), erwartet);
}

}  // namespace
