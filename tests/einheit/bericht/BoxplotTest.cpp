// The box plot line: each column worked out by hand as round((x - minimum) / range * (width - 1)).

#include <bericht/Boxplot.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

std::string mal(std::size_t anzahl, char zeichen) {
  std::string text(anzahl, zeichen);
  return text;
}

// The report's values 1, 7, 3.2, 1.5: quartiles 1.375 and 4.15, median 2.35 (R, type 7), mean
// 3.175. At 40 columns: 0.375 / 6 * 39 = 2.44 for the first quartile, 8.78 for the median, 14.14
// for the mean, 20.48 for the third quartile; at 80: 4.94, 17.78, 28.64, 41.48; at 200: 12.44,
// 44.78, 72.14, 104.48.
TEST(Boxplot, DrawsTheLineAtTheWidthAsked) {
  const messreihe::Lage lage{1, 1.375, 2.35, 4.15, 7, 3.175};
  struct Fall {
    std::size_t breite;
    std::string linie;
  };
  const Fall faelle[] = {
      {40, "|-[" + mal(6, '_') + 'M' + mal(4, '_') + 'A' + mal(5, '_') + ']' + mal(18, '-') + '|'},
      {80, '|' + mal(4, '-') + '[' + mal(12, '_') + 'M' + mal(10, '_') + 'A' + mal(11, '_') + ']' +
               mal(37, '-') + '|'},
      {200, '|' + mal(11, '-') + '[' + mal(32, '_') + 'M' + mal(26, '_') + 'A' + mal(31, '_') +
                ']' + mal(94, '-') + '|'},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.breite);
    ASSERT_EQ(fall.linie.size(), fall.breite);
    EXPECT_EQ(messreihe::zeichneBoxplot(lage, fall.breite, 6),
              "Boxplot: M Median, A Mittelwert\n" + fall.linie + "\n1" + mal(fall.breite - 2, ' ') +
                  "7\n");
  }
}

TEST(Boxplot, DrawsMarksThatFallTogether) {
  struct Fall {
    const char* name;
    messreihe::Lage lage;
    std::size_t breite;
    int stellen;
    std::string linien;  // under the heading
  };
  const Fall faelle[] = {
      {"all values equal: one column", {5, 5, 5, 5, 5, 5}, 40, 6, "A\n5\n"},
      {"mean on the median: A wins", {0, 1, 2, 3, 4, 2}, 9, 6, "|-[_A_]-|\n0       4\n"},
      {"quartiles on the ends, the median on the first",
       {0, 0, 0, 10, 10, 2},
       11,
       6,
       "M_A_______]\n0        10\n"},
      {"numbers wider than the line, with -p 3",
       {-1.23456, -1, -0.5, 0.25, 2000.5, 1500},  // 1501.23 / 2001.73 * 7 = 5.25
       8,
       3,
       "M----A-|\n-1.23 2e+03\n"},
      // The range exceeds the largest double: the shares are taken of halves.
      {"a range beyond the largest double",
       {-1.5e308, -1.5e308, 0, 1.5e308, 1.5e308, 0},
       5,
       2,
       "[_A_]\n-1.5e+308 1.5e+308\n"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(messreihe::zeichneBoxplot(fall.lage, fall.breite, fall.stellen),
              "Boxplot: M Median, A Mittelwert\n" + fall.linien);
  }
}

}  // namespace
