// messreihe's histogram: classes, bounds and bars, each case worked out by hand.

#include <basis/Helfer.h>
#include <bericht/Histogramm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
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
  // The report's values, 1, 7, 3.2 and 1.5, in classes of width 2 from 0 to 8 (R's hist() breaks
  // 0 2 4 6 8 and counts 2 1 0 1), 80 columns wide.
  const std::string berichtswerte =
      "Histogramm: 4 Werte in 4 Klassen\n"
      "[0, 2) 2 " +
      balken(71) +
      "\n"  // 80 - 9 columns
      "[2, 4) 1 " +
      balken(36) +
      "\n"  // 35.5, rounded up
      "[4, 6) 0\n"
      "[6, 8] 1 " +
      balken(36) + "\n";
  // 0.0, 0.1, ... 1.0 as a reader gets them from text. R: breaks 0 0.1 ... 1, counts 1 1 1 1 1 1 1
  // 1 1 2; 0.3, whose double lies below 3/10, still counts in [0.3, 0.4). 50 - 13 columns for the
  // fullest bar, 18.5 rounded up for the others.
  std::vector<double> zehntel;
  for (const double wert : {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}) {
    zehntel.push_back(wert);
  }
  std::string zehnKlassen = "Histogramm: 11 Werte in 10 Klassen\n";
  for (const char* bereich : {"[0, 0.1)  ", "[0.1, 0.2)", "[0.2, 0.3)", "[0.3, 0.4)", "[0.4, 0.5)",
                              "[0.5, 0.6)", "[0.6, 0.7)", "[0.7, 0.8)", "[0.8, 0.9)"}) {
    zehnKlassen += std::string(bereich) + " 1 " + balken(19) + "\n";
  }
  zehnKlassen += "[0.9, 1]   2 " + balken(37) + "\n";
  // Each line is the bounds, padded to the widest, a space, the count right-aligned, a space and
  // the bar; the fullest class's line is as wide as asked, and a bar rounds halves up.
  const Fall faelle[] = {
      {"the report's values: width 2 from 0 to 8", {1, 7, 3.2, 1.5}, 3, 80, berichtswerte},
      {"40 columns",
       {1, 7, 3.2, 1.5},
       3,
       40,
       "Histogramm: 4 Werte in 4 Klassen\n"
       "[0, 2) 2 " +
           balken(31) +
           "\n"
           "[2, 4) 1 " +
           balken(16) +
           "\n"
           "[4, 6) 0\n"
           "[6, 8] 1 " +
           balken(16) + "\n"},
      {"Sturges: ceil(log2 4) + 1 = 3 classes asked for", {1, 7, 3.2, 1.5}, 0, 80, berichtswerte},
      {"tenths in 10 classes", zehntel, 10, 50, zehnKlassen},
      // R: breaks 0 0.2 0.4 0.6 0.8 1, counts 2 2 2 2 3.
      {"tenths by Sturges: ceil(log2 11) + 1 = 5 classes asked for", zehntel, 0, 30,
       "Histogramm: 11 Werte in 5 Klassen\n"
       "[0, 0.2)   2 " +
           balken(11) +
           "\n"  // 2 * 17 / 3 = 11.3
           "[0.2, 0.4) 2 " +
           balken(11) +
           "\n"
           "[0.4, 0.6) 2 " +
           balken(11) +
           "\n"
           "[0.6, 0.8) 2 " +
           balken(11) +
           "\n"
           "[0.8, 1]   3 " +
           balken(17) + "\n"},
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
      {"all values equal: one class from a round bound below them (R: 0 5)",
       {5, 5, 5},
       4,
       80,
       "Histogramm: 3 Werte in 1 Klasse\n"
       "[0, 5] 3 " +
           balken(71) + "\n"},
      {"one class",
       {1, 2},
       1,
       80,
       "Histogramm: 2 Werte in 1 Klasse\n"
       "[1, 2] 2 " +
           balken(71) + "\n"},
      {"one value (R: -0.5 0)",
       {-0.5},
       0,
       20,
       "Histogramm: 1 Wert in 1 Klasse\n"
       "[-0.5, 0] 1 " +
           balken(8) + "\n"},
      // R: breaks 1000000 1000000.2 ... 1000001; every bound with the digits of the longest.
      {"bounds longer than the report's six digits",
       {1000000.1, 1000000.9},
       4,
       40,
       "Histogramm: 2 Werte in 5 Klassen\n"
       "[1000000, 1000000.2)   1 " +
           balken(15) +
           "\n"
           "[1000000.2, 1000000.4) 0\n"
           "[1000000.4, 1000000.6) 0\n"
           "[1000000.6, 1000000.8) 0\n"
           "[1000000.8, 1000001]   1 " +
           balken(15) + "\n"},
      {"a bar never shorter than one: 17 / 100 rounds to 0", hundertNullenUndEins(), 2, 30,
       "Histogramm: 101 Werte in 2 Klassen\n"
       "[0, 0.5) 100 " +
           balken(17) +
           "\n"
           "[0.5, 1]   1 " +
           balken(1) + "\n"},
  };
  // Each case also with its least and greatest value given, as the box plot's quantiles give
  // them: the histogram is the same without its own pass over the values.
  messreihe::Helferschar helferschar(2);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(
        messreihe::Histogramm(helferschar, 2, fall.werte, fall.klassen).zeichne({fall.breite, 6}),
        fall.bild);
    const auto [kleinster, groesster] = std::minmax_element(fall.werte.begin(), fall.werte.end());
    EXPECT_EQ(
        messreihe::Histogramm(helferschar, 2, fall.werte, fall.klassen, {*kleinster, *groesster})
            .zeichne({fall.breite, 6}),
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
      for (int k = 0; k < histogramm.klassen(); ++k) {
        gezaehlt += histogramm.anzahl(k);
      }
      EXPECT_EQ(gezaehlt, static_cast<long>(reihe.size()));
      for (const double wert : reihe) {
        const int k = histogramm.klasseVon(wert);
        EXPECT_LE(histogramm.grenze(k), wert);
        if (k + 1 < histogramm.klassen()) {
          EXPECT_LT(wert, histogramm.grenze(k + 1));
        } else {
          EXPECT_LE(wert, histogramm.grenze(k + 1));
        }
      }
    }
  }
}

// A bound as printed, in thousandths, read digit by digit: the decimal itself, not a double.
std::int64_t tausendstel(const std::string& text) {
  const bool negativ = text[0] == '-';
  std::int64_t zahl = 0;
  int nachKomma = -1;  // digits after the point
  for (std::size_t i = negativ ? 1 : 0; i < text.size(); ++i) {
    if (text[i] == '.') {
      nachKomma = 0;
      continue;
    }
    EXPECT_TRUE(text[i] >= '0' && text[i] <= '9') << text;
    zahl = zahl * 10 + (text[i] - '0');
    nachKomma += nachKomma >= 0 ? 1 : 0;
  }
  EXPECT_LE(nachKomma, 3) << text;
  for (int i = std::max(nachKomma, 0); i < 3; ++i) {
    zahl *= 10;
  }
  return negativ ? -zahl : zahl;
}

// Random series of tenths, as a reader gets them from text ("0.3" is the double nearest 3/10):
// every printed class holds exactly the values that lie between its printed bounds, as decimals.
// With bounds of equal width as doubles, a value sat outside the bounds printed for its class in
// about every fourth such series.
TEST(Histogramm, CountsEachValueByItsPrintedBounds) {
  std::mt19937 zufall(28);
  messreihe::Helferschar helferschar(2);
  for (int reihe = 0; reihe < 6000; ++reihe) {
    SCOPED_TRACE(reihe);
    std::uniform_int_distribution<int> anzahl(1, 60);
    std::uniform_int_distribution<int> zehntel(-300, 300);
    std::vector<int> werte(static_cast<std::size_t>(anzahl(zufall)));
    std::vector<double> alsDouble;
    for (int& wert : werte) {
      wert = zehntel(zufall);
      alsDouble.push_back(std::strtod((std::to_string(wert) + "e-1").c_str(), nullptr));
    }
    const int klassen = reihe % 3 == 0 ? 0 : 1 + reihe % 17;
    std::istringstream bild(
        messreihe::Histogramm(helferschar, 1, alsDouble, klassen).zeichne({80, 6}));
    std::string zeile;
    std::getline(bild, zeile);  // the heading
    std::int64_t gezaehlt = 0;
    while (std::getline(bild, zeile)) {
      const std::size_t komma = zeile.find(", ");
      const std::size_t ende = zeile.find_first_of(")]");
      const std::int64_t unten = tausendstel(zeile.substr(1, komma - 1));
      const std::int64_t oben = tausendstel(zeile.substr(komma + 2, ende - komma - 2));
      const bool letzte = zeile[ende] == ']';
      std::int64_t darin = 0;
      for (const int wert : werte) {
        const std::int64_t w = std::int64_t{wert} * 100;
        darin += w >= unten && (w < oben || (letzte && w == oben)) ? 1 : 0;
      }
      EXPECT_EQ(std::atoll(zeile.c_str() + ende + 1), darin) << zeile;
      gezaehlt += darin;
    }
    EXPECT_EQ(gezaehlt, static_cast<std::int64_t>(werte.size()));
  }
}

}  // namespace
