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
  EXPECT_EQ(messreihe::statistikText(k, 6),
            "Minimum: 1\nMaximum: 7\nSpannweite (Maximum − Minimum): 6\nMedian: 2.35\n"
            "Erstes Quartil (25 %): 1.375\nDrittes Quartil (75 %): 4.15\n"
            "Standardabweichung mit n: 2.35412\nStandardabweichung mit n − 1 (s): 2.7183\n"
            "Standardunsicherheit des Mittelwerts (s/√n): 1.35915\n"
            "95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): "
            "-1.15043 … 7.50043\n");
  // The values skipped as missing, as R's summary has its NA's: only where there are some.
  messreihe::Kennzahlen mitFehlenden = k;
  mitFehlenden.fehlend = 3;
  const std::string text = messreihe::statistikText(mitFehlenden, 6);
  EXPECT_EQ(text.substr(text.rfind("7.50043")), "7.50043\nFehlende Werte (übersprungen): 3\n");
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
