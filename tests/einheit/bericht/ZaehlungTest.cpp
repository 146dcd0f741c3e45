// The counting passes of the selection: the integer form keeps the order of the doubles, and a
// pass counts each value into the class of its range or gathers it.

#include <basis/Helfer.h>
#include <bericht/Zaehlung.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Doubles in ascending order, by hand; -0 before +0.
TEST(Zaehlung, KeepsTheOrderOfTheDoublesInTheIntegerForm) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::vector<double> aufsteigend = {-kInf,  -1e308, -1, -5e-324, -0.0, 0.0,
                                           5e-324, 1e-310, 1,  1e308,   kInf};
  for (std::size_t i = 0; i < aufsteigend.size(); ++i) {
    SCOPED_TRACE(aufsteigend[i]);
    if (i > 0) {
      EXPECT_LT(messreihe::schluessel(aufsteigend[i - 1]), messreihe::schluessel(aufsteigend[i]));
    }
    // Back bit for bit: the sign of a zero too.
    const double zurueck = messreihe::ausSchluessel(messreihe::schluessel(aufsteigend[i]));
    EXPECT_EQ(zurueck, aufsteigend[i]);
    EXPECT_EQ(std::signbit(zurueck), std::signbit(aufsteigend[i]));
  }
  EXPECT_EQ(messreihe::schluessel(1.0), 0xBFF0000000000000U);  // 1.0 is 0x3FF0..., sign bit set
}

// One range counted in classes of 2^52 forms, from the form of 1: 1 is in class 0, 2 and 3
// (0x4000... and 0x4008... with the sign bit set) in class 1; one range of 5 to 6 gathered; 7 in
// neither. The forms gathered keep the order of the values.
TEST(Zaehlung, CountsOrGathersEachValueOfItsRange) {
  std::vector<messreihe::Fenster> fenster(2);
  fenster[0].von = messreihe::schluessel(1);
  fenster[0].bis = messreihe::schluessel(3);
  fenster[0].verschiebung = 52;
  fenster[0].klassen = 2;
  fenster[1].von = messreihe::schluessel(5);
  fenster[1].bis = messreihe::schluessel(6);
  fenster[1].sammeln = true;
  const std::vector<double> werte = {3, 1, 6, 7, 2, 5, 2, 0.5};
  for (const std::size_t helfer : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(helfer);
    messreihe::Helferschar schar(helfer);
    messreihe::Durchlaeufe durchlaufe(schar, werte.size(), helfer);
    std::vector<std::uint64_t> anzahlen(2, 0);
    std::vector<std::vector<std::uint64_t>> gesammelt(1);
    messreihe::sieh(durchlaufe, werte, fenster, anzahlen, gesammelt);
    EXPECT_EQ(anzahlen, (std::vector<std::uint64_t>{1, 3}));
    EXPECT_EQ(gesammelt[0],
              (std::vector<std::uint64_t>{messreihe::schluessel(6), messreihe::schluessel(5)}));
  }
}

}  // namespace
