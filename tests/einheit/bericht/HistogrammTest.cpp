// messreihe's histogram: classes, bounds and bars, each case worked out by hand.

#include <basis/Helfer.h>
#include <bericht/Histogramm.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

std::string balken(std::size_t laenge) {
  std::string text(laenge, '#');
  return text;
}

std::vector<double> hundertNullenUndEins() {
  std::vector<double> werte(100, 0.0);
  werte.push_back(1);
  return werte;
}

TEST(Histogramm, DrawsWholeHistogramsWorkedByHand) {
  struct Fall {
    const char* name;
    std::vector<double> werte;
    int klassen;
    std::size_t breite;
    std::string bild;
  };
  // The report's values, 1, 7, 3.2 and 1.5, in classes of width 2 from 1 to 7, 80 columns wide.
  const std::string berichtswerteInDreiKlassen =
      "Histogramm: 4 Werte in 3 Klassen\n"
      "[1, 3) 2 " +
      balken(71) +
      "\n"  // 80 - 9 columns
      "[3, 5) 1 " +
      balken(36) +
      "\n"  // 35.5, rounded up
      "[5, 7] 1 " +
      balken(36) + "\n";
  // Each line is the bounds, padded to the widest, a space, the count right-aligned, a space and
  // the bar; the fullest class's line is as wide as asked, and a bar rounds halves up.
  const Fall faelle[] = {
      {"the report's values: width 2 from 1 to 7",
       {1, 7, 3.2, 1.5},
       3,
       80,
       berichtswerteInDreiKlassen},
      {"40 columns",
       {1, 7, 3.2, 1.5},
       3,
       40,
       "Histogramm: 4 Werte in 3 Klassen\n"
       "[1, 3) 2 " +
           balken(31) +
           "\n"
           "[3, 5) 1 " +
           balken(16) +
           "\n"
           "[5, 7] 1 " +
           balken(16) + "\n"},
      {"Sturges: ceil(log2 4) + 1 = 3 classes",
       {1, 7, 3.2, 1.5},
       0,
       80,
       berichtswerteInDreiKlassen},
      {"a value on the inner bound 2 counts above it",
       {0, 1, 2, 3, 4},
       2,
       80,
       "Histogramm: 5 Werte in 2 Klassen\n"
       "[0, 2) 2 " +
           balken(47) +
           "\n"  // 2 * 71 / 3 = 47.3
           "[2, 4] 3 " +
           balken(71) + "\n"},
      {"all values equal: one class, whatever was asked",
       {5, 5, 5},
       4,
       80,
       "Histogramm: 3 Werte in 1 Klasse\n"
       "[5, 5] 3 " +
           balken(71) + "\n"},
      {"one class",
       {1, 2},
       1,
       80,
       "Histogramm: 2 Werte in 1 Klasse\n"
       "[1, 2] 2 " +
           balken(71) + "\n"},
      {"one value",
       {-0.5},
       0,
       20,
       "Histogramm: 1 Wert in 1 Klasse\n"
       "[-0.5, -0.5] 1 " +
           balken(5) + "\n"},
      // Width 10/3: the bounds 3.33333 and 6.66667 as the report prints numbers.
      {"an empty class shows no bar",
       {0, 0, 10},
       3,
       50,
       "Histogramm: 3 Werte in 3 Klassen\n"
       "[0, 3.33333)       2 " +
           balken(29) +
           "\n"
           "[3.33333, 6.66667) 0\n"
           "[6.66667, 10]      1 " +
           balken(15) + "\n"},
      {"a bar never shorter than one: 17 / 100 rounds to 0", hundertNullenUndEins(), 2, 30,
       "Histogramm: 101 Werte in 2 Klassen\n"
       "[0, 0.5) 100 " +
           balken(17) +
           "\n"
           "[0.5, 1]   1 " +
           balken(1) + "\n"},
  };
  messreihe::Helferschar helferschar(2);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(
        messreihe::Histogramm(helferschar, 2, fall.werte, fall.klassen).zeichne({fall.breite, 6}),
        fall.bild);
  }
}

// A class found by division alone can disagree with the bounds printed for it: 0.1 steps are
// not exact in binary, so some value would sit just below its class's printed lower bound.
TEST(Histogramm, PutsEveryValueBetweenTheBoundsOfItsClass) {
  std::vector<double> werte;
  for (int i = 0; i <= 1000; ++i) {
    werte.push_back(0.1 * i - 7.3);
  }
  werte.push_back(-1.5e308);  // a range beyond the largest double
  werte.push_back(1.5e308);
  messreihe::Helferschar helferschar(3);
  for (const std::vector<double>& reihe :
       {std::vector<double>(werte.begin(), werte.end() - 2), werte}) {
    for (const int klassen : {3, 7, 10, 1000}) {
      SCOPED_TRACE(klassen);
      const messreihe::Histogramm histogramm(helferschar, 3, reihe, klassen);
      long gezaehlt = 0;
      for (int k = 0; k < klassen; ++k) {
        gezaehlt += histogramm.anzahl(k);
      }
      EXPECT_EQ(gezaehlt, static_cast<long>(reihe.size()));
      for (const double wert : reihe) {
        const int k = histogramm.klasseVon(wert);
        EXPECT_LE(histogramm.grenze(k), wert);
        if (k + 1 < klassen) {
          EXPECT_LT(wert, histogramm.grenze(k + 1));
        } else {
          EXPECT_LE(wert, histogramm.grenze(k + 1));
        }
      }
    }
  }
}

}  // namespace
