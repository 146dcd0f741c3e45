// The German lines of --statistik and --vergleich, for figures as R and datamash give them.

#include <basis/Helfer.h>
#include <bericht/Statistik.h>
#include <bericht/Statistiktext.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 1, 7, 3.2, 1.5: sorted 1, 1.5, 3.2, 7, mean 3.175, squared deviations 22.1675.
TEST(Statistiktext, NamesEveryFigureOfASeries) {
  messreihe::Helferschar schar(1);
  const messreihe::Kennzahlen k = messreihe::kennzahlen(schar, {1, 7, 3.2, 1.5}, 3.175, 1);
  EXPECT_EQ(messreihe::statistikText(k, {}, 6),
            "Minimum: 1\nMaximum: 7\nSpannweite (Maximum − Minimum): 6\nMedian: 2.35\n"
            "Erstes Quartil (25 %): 1.375\nDrittes Quartil (75 %): 4.15\n"
            "Standardabweichung mit n: 2.35412\nStandardabweichung mit n − 1 (s): 2.7183\n"
            "Standardunsicherheit des Mittelwerts (s/√n): 1.35915\n"
            "95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): "
            "-1.15043 … 7.50043\nSumme: 12.7\nVariationskoeffizient (s/Mittelwert): 0.856158\n"
            "Schiefe (Stichprobe, G1): 1.35994\nExzess (Kurtosis − 3, Stichprobe, G2): 1.41493\n");
  // The values skipped as missing, as R's summary has its NA's: only where there are some, and
  // last.
  messreihe::Kennzahlen mitFehlenden = k;
  mitFehlenden.fehlend = 3;
  const std::string text = messreihe::statistikText(mitFehlenden, {}, 6);
  EXPECT_EQ(text.substr(text.rfind("1.41493")), "1.41493\nFehlende Werte (übersprungen): 3\n");
}

// What the shape of a series cannot tell is said in words, each reason where it applies; the
// further quantiles stand after the quartiles, named by their percent. R: quantile(c(1, 7, 3.2,
// 1.5), c(0.1, 0.999)) is 1.15, 6.9886; the skewness and kurtosis are datamash's sskew, skurt.
TEST(Statistiktext, SaysWhyAFigureOfTheShapeIsMissing) {
  struct Fall {
    const char* name;
    std::vector<double> werte;
    double mittelwert;
    std::vector<const char*> zeilen;
  };
  const Fall faelle[] = {
      {"quantiles",
       {1, 7, 3.2, 1.5},
       3.175,
       {"Drittes Quartil (75 %): 4.15\n10-%-Quantil: 1.15\n99.9-%-Quantil: 6.9886\n"}},
      {"a mean of 0: no coefficient of variation",
       {-1, 1, -2, 2},
       0,
       {"Variationskoeffizient (s/Mittelwert): nicht bestimmt (Mittelwert 0)\n",
        "Schiefe (Stichprobe, G1): 0\nExzess (Kurtosis − 3, Stichprobe, G2): -3.3\n"}},
      {"two values: no skewness, no kurtosis",
       {1, 3},
       2,
       {"Variationskoeffizient (s/Mittelwert): 0.707107\n",
        "Schiefe (Stichprobe, G1): nicht bestimmt (weniger als drei Werte)\n",
        "Exzess (Kurtosis − 3, Stichprobe, G2): nicht bestimmt (weniger als vier Werte)\n"}},
      {"three values: a skewness, no kurtosis",
       {1, 2, 6},
       3,
       {"Schiefe (Stichprobe, G1): 1.45786\n",
        "Exzess (Kurtosis − 3, Stichprobe, G2): nicht bestimmt (weniger als vier Werte)\n"}},
      {"all values the same: no shape",
       {4, 4, 4, 4},
       4,
       {"Variationskoeffizient (s/Mittelwert): 0\n",
        "Schiefe (Stichprobe, G1): nicht bestimmt (keine Streuung)\n",
        "Exzess (Kurtosis − 3, Stichprobe, G2): nicht bestimmt (keine Streuung)\n"}},
  };
  messreihe::Helferschar schar(1);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const std::vector<double> p = {0.1, 0.999};
    const std::string text = messreihe::statistikText(
        messreihe::kennzahlen(schar, fall.werte, fall.mittelwert, 1, p), p, 6);
    for (const char* zeile : fall.zeilen) {
      EXPECT_NE(text.find(zeile), std::string::npos) << zeile << " in\n" << text;
    }
  }
}

// 4 6 8 against 1 2 3: Welch's figures from R's t.test(b, a).
TEST(Statistiktext, SaysWhetherTwoMeansDiffer) {
  messreihe::Helferschar schar(1);
  const messreihe::Kennzahlen a = messreihe::kennzahlen(schar, {1, 2, 3}, 2, 1);
  const messreihe::Kennzahlen b = messreihe::kennzahlen(schar, {4, 6, 8}, 6, 1);
  EXPECT_EQ(messreihe::vergleichText("Spalte 2", "Spalte 1", messreihe::vergleiche(a, b), 6),
            "Vergleich von Spalte 2 mit Spalte 1 (Welch-t-Test)\n"
            "Differenz der Mittelwerte: 4\n95-%-Vertrauensbereich der Differenz: -0.1554 … 8.1554\n"
            "Freiheitsgrade (Welch–Satterthwaite): 2.94118\np-Wert (zweiseitig): 0.0547868\n"
            "Ergebnis: kein Unterschied der Mittelwerte auf dem 95-%-Niveau\n");
}

}  // namespace
