#include <Messwerte.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Reihen.h"

namespace {

// Makes visible the flag that toArray and add keep and that no operation reads.
class OffeneMesswerte : public Messwerte {
 public:
  using Messwerte::arrayAusgegeben;
};

TEST(Messwerte, NewSeriesIsEmpty) {
  Messwerte reihe;
  EXPECT_EQ(reihe.getSize(), 0);
  // Even with no values the caller gets a real array it can delete[].
  const std::unique_ptr<double[]> array(reihe.toArray());
  EXPECT_NE(array.get(), nullptr);
}

TEST(Messwerte, KeepsValuesInInsertionOrder) {
  auto reihe = reiheAus<Messwerte>({1, 7, 3.2, 1.5});
  EXPECT_EQ(reihe.getSize(), 4);
  EXPECT_EQ(inhalt(reihe), (std::vector<double>{1, 7, 3.2, 1.5}));
}

TEST(Messwerte, KeepsEqualValuesAsSeparateEntries) {
  // Guards against a store that merges duplicates, as a set would.
  auto reihe = reiheAus<Messwerte>({2.5, 2.5, -1, 2.5});
  EXPECT_EQ(reihe.getSize(), 4);
  EXPECT_EQ(inhalt(reihe), (std::vector<double>{2.5, 2.5, -1, 2.5}));
}

TEST(Messwerte, ToArrayHandsOutASnapshot) {
  auto reihe = reiheAus<Messwerte>({1, 7});
  const std::unique_ptr<double[]> vorher(reihe.toArray());
  reihe.add(3.2);
  const std::unique_ptr<double[]> nachher(reihe.toArray());

  // A later add must not show in an array already handed out, nor a write to it in the series.
  // cppcheck-suppress mismatchingContainers ; two arrays' addresses, compared on purpose
  EXPECT_NE(vorher.get(), nachher.get());
  EXPECT_EQ(vorher[0], 1);
  EXPECT_EQ(vorher[1], 7);
  vorher[0] = 99;
  EXPECT_EQ(std::vector<double>(nachher.get(), nachher.get() + 3),
            (std::vector<double>{1, 7, 3.2}));
  EXPECT_EQ(inhalt(reihe), (std::vector<double>{1, 7, 3.2}));
}

TEST(Messwerte, ArrayAusgegebenTellsWhetherTheLastArrayIsCurrent) {
  OffeneMesswerte reihe;
  EXPECT_FALSE(reihe.arrayAusgegeben);
  delete[] reihe.toArray();
  EXPECT_TRUE(reihe.arrayAusgegeben);
  reihe.add(1);
  EXPECT_FALSE(reihe.arrayAusgegeben);
  delete[] reihe.toArray();
  EXPECT_TRUE(reihe.arrayAusgegeben);
  reihe.add(2);
  reihe.add(3);
  EXPECT_FALSE(reihe.arrayAusgegeben);
}

TEST(Messwerte, CopiesKeepValuesOfTheirOwn) {
  // A copy that shared the store would show the other's values, and free it twice.
  auto original = reiheAus<Messwerte>({1, 7});
  Messwerte kopie(original);
  auto zugewiesen = reiheAus<Messwerte>({5, 6, 8});
  zugewiesen = original;

  original.add(-1);
  kopie.add(3.2);
  zugewiesen.add(1.5);

  EXPECT_EQ(inhalt(original), (std::vector<double>{1, 7, -1}));
  EXPECT_EQ(inhalt(kopie), (std::vector<double>{1, 7, 3.2}));
  EXPECT_EQ(inhalt(zugewiesen), (std::vector<double>{1, 7, 1.5}));
}

TEST(Messwerte, SelfAssignmentKeepsTheValues) {
  auto reihe = reiheAus<Messwerte>({1, 7});
  const Messwerte& dieselbe = reihe;
  reihe = dieselbe;
  EXPECT_EQ(inhalt(reihe), (std::vector<double>{1, 7}));
}

}  // namespace
