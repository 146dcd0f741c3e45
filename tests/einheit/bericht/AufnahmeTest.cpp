// Adding batches of values to the series, one a column, on helpers or without: every value in
// its own series, in the order read.

#include <basis/Helfer.h>
#include <bericht/Aufnahme.h>
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

namespace {

std::vector<double> inhalt(messreihe::Reihe& reihe) { return reihe.alleWerte(); }

TEST(Aufnahme, AddsEachColumnToItsSeriesInOrderWhateverTheHelpers) {
  for (const std::size_t helfer : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
    SCOPED_TRACE(std::to_string(helfer) + " helpers");
    messreihe::Helferschar schar(helfer);
    std::deque<messreihe::Reihe> reihen(3);
    {
      messreihe::Aufnahme aufnahme(reihen, {0, 3}, schar);
      aufnahme.nimm({{1, 2}, {10, 20}, {100}});
      aufnahme.nimm({{3}, {}, {200, 300}});
    }
    EXPECT_EQ(inhalt(reihen[0]), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(inhalt(reihen[1]), (std::vector<double>{10, 20}));
    EXPECT_EQ(inhalt(reihen[2]), (std::vector<double>{100, 200, 300}));
  }
}

// More columns than go to helpers one by one: they go in groups, and a group boundary that is
// off by one drops a column or adds one twice. The series start at the third.
TEST(Aufnahme, AddsEveryColumnOfAWideBatchOnce) {
  constexpr std::size_t kSpalten = 100;
  for (const std::size_t helfer : {std::size_t{0}, std::size_t{3}}) {
    SCOPED_TRACE(std::to_string(helfer) + " helpers");
    messreihe::Helferschar schar(helfer);
    std::deque<messreihe::Reihe> reihen(kSpalten + 2);
    std::vector<std::vector<double>> stapel(kSpalten);
    for (std::size_t k = 0; k < kSpalten; ++k) {
      stapel[k] = {static_cast<double>(k), static_cast<double>(k) + 0.5};
    }
    {
      messreihe::Aufnahme aufnahme(reihen, {2, kSpalten}, schar);
      aufnahme.nimm(stapel);
      aufnahme.nimm(stapel);
    }
    EXPECT_TRUE(reihen[0].alleWerte().empty());
    EXPECT_TRUE(reihen[1].alleWerte().empty());
    for (std::size_t k = 0; k < kSpalten; ++k) {
      SCOPED_TRACE(k);
      const auto wert = static_cast<double>(k);
      EXPECT_EQ(inhalt(reihen[k + 2]), (std::vector<double>{wert, wert + 0.5, wert, wert + 0.5}));
    }
  }
}

// The mean is summed as batches are added, and the values added otherwise (add, platzFuer) when
// it is asked for: the same additions in the same order as the library's, which these values
// tell apart from any other order (1e16 + 1 is 1e16 again). Expected: Python's float sum, one
// value after the other, of 1e16, 1, 1, 1, -1e16, 3.5, 0.1, 0.2: 3.8000000000000003, by 8. A
// copy taken halfway sums on from where the series stood.
TEST(Aufnahme, SumsTheMeanAsTheLibraryDoesWhileValuesCome) {
  for (const std::size_t helfer : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(std::to_string(helfer) + " helpers");
    messreihe::Helferschar schar(helfer);
    std::deque<messreihe::Reihe> reihen(2);
    messreihe::Aufnahme aufnahme(reihen, {0, 2}, schar);
    aufnahme.nimm({{1e16, 1}, {1e16}});
    aufnahme.nimm({{1, 1}, {1, 1, 1}});
    for (messreihe::Reihe& reihe : reihen) {
      reihe.add(-1e16);
    }
    messreihe::Reihe kopie = reihen[0];
    EXPECT_EQ(kopie.mittelwert(), 0.0);
    aufnahme.nimm({{3.5, 0.1}, {3.5, 0.1}});
    for (messreihe::Reihe& reihe : reihen) {
      *reihe.platzFuer({1, 0}) = 0.2;
      EXPECT_EQ(reihe.mittelwert(), 0.47500000000000003);
      EXPECT_EQ(reihe.mittelwert(), reihe.berechneMittelwert());
    }
    kopie.add(7);
    EXPECT_EQ(kopie.mittelwert(), 1.1666666666666667);  // 7 / 6
  }
}

TEST(Aufnahme, MakesRoomAsToldWithoutChangingTheSeries) {
  std::deque<messreihe::Reihe> reihen(1);
  reihen[0].add(1);
  reihen[0].erwarte(1000);
  EXPECT_GE(reihen[0].alleWerte().capacity(), 1001U);
  EXPECT_EQ(inhalt(reihen[0]), (std::vector<double>{1}));
}

// A batch that would take a series past the most it counts is refused whole, before any column
// of it is added, with the helpers as without them.
TEST(Aufnahme, RefusesABatchThatWouldPassTheCount) {
  for (const std::size_t helfer : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(std::to_string(helfer) + " helpers");
    messreihe::Helferschar schar(helfer);
    std::deque<messreihe::Reihe> reihen(2);
    messreihe::Aufnahme aufnahme(reihen, {0, 2}, schar, 5);
    aufnahme.nimm({{1, 2}, {10, 20, 30}});
    aufnahme.nimm({{3}, {40, 50}});  // the second series is full, not past it
    EXPECT_THROW(aufnahme.nimm({{4}, {60}}), std::length_error);
    EXPECT_THROW(aufnahme.nimm({{4, 5, 6}, {}}), std::length_error);
    EXPECT_EQ(inhalt(reihen[0]), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(inhalt(reihen[1]), (std::vector<double>{10, 20, 30, 40, 50}));
    aufnahme.nimm({{4, 5}, {}});
    EXPECT_EQ(inhalt(reihen[0]).size(), 5U);
  }
}

}  // namespace
