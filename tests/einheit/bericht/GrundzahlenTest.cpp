// A series' mean and spread, or why they cannot be reported: the checks of the figures, and a
// long series' spread summed on a helper beside what needs only the mean.

#include <basis/Helfer.h>
#include <bericht/Grundzahlen.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../../Reihen.h"

namespace {

messreihe::Reihe reihe(const std::vector<double>& werte) {
  return reiheAus<messreihe::Reihe>(werte);
}

TEST(Grundzahlen, WorksOutTheFiguresOrSaysWhyThereAreNone) {
  messreihe::Grundzahlen grundzahlen;
  messreihe::Reihe vier = reihe({1, 7, 3.2, 1.5});
  EXPECT_EQ(messreihe::berechneGrundzahlen(vier, "", grundzahlen), "");
  EXPECT_DOUBLE_EQ(grundzahlen.mittelwert, 3.175);  // 12.7 / 4
  EXPECT_NEAR(grundzahlen.streuung, 1.17706, 1e-5);
  messreihe::Reihe leer;
  EXPECT_EQ(messreihe::berechneGrundzahlen(leer, "", grundzahlen), "keine Messwerte");
  EXPECT_EQ(messreihe::berechneGrundzahlen(leer, "Spalte 2", grundzahlen),
            "keine Messwerte in Spalte 2");
  messreihe::Reihe riesig = reihe({1e308, 1e308});
  EXPECT_EQ(messreihe::berechneGrundzahlen(riesig, "Spalte 1", grundzahlen),
            "Spalte 1: Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich "
            "von double");
}

// A long series: the figures are the same with helpers, with none to be had, and without asking
// for one. Every sum here is exact, so
// the expected figures are worked out by hand: the mean is 2 + 2^-14, the squared deviations
// sum to 64 - 2^-11.
TEST(Grundzahlen, WorksOutALongSeriesAlikeWithAndWithoutAHelper) {
  messreihe::Reihe lang;
  lang.add(10);
  for (int i = 1; i < (1 << 17); ++i) {
    lang.add(2);
  }
  messreihe::Helferschar zwei(2);
  messreihe::Helferschar keiner(0);
  for (messreihe::Helferschar* schar :
       {&zwei, &keiner, static_cast<messreihe::Helferschar*>(nullptr)}) {
    SCOPED_TRACE(schar == &zwei ? "helpers" : schar == &keiner ? "none to be had" : "none asked");
    messreihe::Grundzahlen grundzahlen;
    EXPECT_EQ(schar != nullptr
                  ? messreihe::berechneGrundzahlen(lang, "", grundzahlen, *schar, [] {})
                  : messreihe::berechneGrundzahlen(lang, "", grundzahlen),
              "");
    EXPECT_EQ(grundzahlen.mittelwert, 2.00006103515625);
    EXPECT_EQ(grundzahlen.streuung, 6.103492341891226e-05);  // sqrt(64 - 2^-11) / 2^17
  }
}

// What needs only the mean runs beside a long series' spread where no check of it can fail, and
// after the checks otherwise; where they fail, not at all. The series of the test above (mean
// 2 + 2^-14, spread sqrt(64 - 2^-11) / 2^17), one whose first value is 2e200 from the others
// (its square is past double's range), and one of values all alike (2 + 1e-200 is 2).
TEST(Grundzahlen, WorksOutTheFiguresWithWhatNeedsOnlyTheMeanBesideThem) {
  struct Fall {
    const char* name;
    double erster;  // the others are 2
    const char* fehler;
    double mittelwert;
    double streuung;
  };
  const Fall faelle[] = {
      {"ordinary", 10, "", 2.00006103515625, 6.103492341891226e-05},
      {"past the range", -2e200, "Streuung nicht endlich", 0, 0},
      {"all alike", 2 + 1e-200, "", 2, 0},
  };
  messreihe::Helferschar schar(2);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    messreihe::Reihe lang;
    lang.add(fall.erster);
    for (int i = 1; i < (1 << 17); ++i) {
      lang.add(2);
    }
    messreihe::Grundzahlen grundzahlen;
    double gesehen = -1;
    const std::string fehler = messreihe::berechneGrundzahlen(
        lang, "", grundzahlen, schar, [&] { gesehen = grundzahlen.mittelwert; });
    EXPECT_NE(fehler.find(fall.fehler), std::string::npos) << fehler;
    EXPECT_EQ(fehler.empty(), *fall.fehler == '\0') << fehler;
    if (fehler.empty()) {
      EXPECT_EQ(gesehen, fall.mittelwert);
      EXPECT_EQ(grundzahlen.mittelwert, fall.mittelwert);
      EXPECT_EQ(grundzahlen.streuung, fall.streuung);
    } else {
      EXPECT_EQ(gesehen, -1);
    }
  }
}

// Each check on its own figures: the first that fails names the series, and the question of
// an underflow is asked only of a spread below sqrt(DBL_MIN), about 1.49e-154.
TEST(Grundzahlen, ChecksTheFiguresInOrderAndAsksOfAnUnderflowOnlyWhenItCanBe) {
  constexpr double kUnendlich = std::numeric_limits<double>::infinity();
  struct Fall {
    const char* name;
    std::int64_t anzahl;
    double mittelwert;
    double streuung;
    bool unterlaufen;
    bool gefragt;  // whether unterlaufen is to be asked
    const char* fehler;
  };
  const Fall faelle[] = {
      {"none", 0, 0, 0, true, false, "keine Messwerte in Spalte 2"},
      {"mean past the range", 3, kUnendlich, kUnendlich, true, false,
       "Spalte 2: Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich von "
       "double"},
      {"spread past the range", 3, 1, kUnendlich, true, false,
       "Spalte 2: Streuung nicht endlich: die Summe der Abweichungsquadrate verlässt den "
       "Wertebereich von double"},
      {"tiny spread that lost digits", 3, 1, 1e-160, true, true,
       "Spalte 2: Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den "
       "normalen Wertebereich von double"},
      {"tiny spread, exact", 3, 1, 1e-160, false, true, ""},
      {"zero spread, exact", 3, 1, 0, false, true, ""},
      {"spread above the bound", 3, 1, 1.5e-154, true, false, ""},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    bool gefragt = false;
    messreihe::Grundzahlen grundzahlen;
    grundzahlen.mittelwert = fall.mittelwert;
    grundzahlen.streuung = fall.streuung;
    EXPECT_EQ(messreihe::pruefeGrundzahlen(fall.anzahl, "Spalte 2", grundzahlen,
                                           [&] {
                                             gefragt = true;
                                             return fall.unterlaufen;
                                           }),
              fall.fehler);
    EXPECT_EQ(gefragt, fall.gefragt);
  }
}

// The spread from the values themselves where their squared deviations are subnormal: 0 and
// 2e-170 are 1e-170 from their mean, and (1e-170)^2 = 1e-340 is below DBL_MIN (2.2e-308).
TEST(Grundzahlen, RefusesASpreadWhoseSquaresFellBelowTheNormalRange) {
  messreihe::Grundzahlen grundzahlen;
  messreihe::Reihe winzig = reihe({0, 2e-170});
  EXPECT_EQ(messreihe::berechneGrundzahlen(winzig, "", grundzahlen),
            "Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den normalen "
            "Wertebereich von double");
  messreihe::Reihe gleich = reihe({1e-170, 1e-170});  // no deviation: the spread 0 is exact
  EXPECT_EQ(messreihe::berechneGrundzahlen(gleich, "", grundzahlen), "");
  EXPECT_EQ(grundzahlen.streuung, 0);
}

// sqrt(q) / n, as the library divides: sqrt(2) / 4 and a count beyond int's range.
TEST(Grundzahlen, TakesTheSpreadAsTheRootOfTheSquaresOverTheCount) {
  EXPECT_EQ(messreihe::streuungAus(2, 4), 0.3535533905932738);
  EXPECT_EQ(messreihe::streuungAus(9e18, 3000000000), 1);  // sqrt(9e18) = 3e9
  EXPECT_EQ(messreihe::streuungAus(0, 7), 0);
}

}  // namespace
