// A column's report: its mean and spread or why there is none, and the reports of several
// columns written one after the other under their headings.

#include <basis/Helfer.h>
#include <bericht/Bericht.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

namespace {

messreihe::Reihe reihe(std::initializer_list<double> werte) {
  messreihe::Reihe ergebnis;
  for (const double wert : werte) {
    ergebnis.add(wert);
  }
  return ergebnis;
}

TEST(Bericht, WorksOutTheFiguresOrSaysWhyThereAreNone) {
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
TEST(Bericht, WorksOutALongSeriesAlikeWithAndWithoutAHelper) {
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
TEST(Bericht, WorksOutTheFiguresWithWhatNeedsOnlyTheMeanBesideThem) {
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

TEST(Bericht, WritesEachColumnsReportUnderItsHeading) {
  std::deque<messreihe::Reihe> reihen;
  reihen.push_back(reihe({1, 3}));
  reihen.push_back(reihe({10}));
  messreihe::Berichtsart art;
  art.kurz = true;
  messreihe::Helferschar schar(2);
  messreihe::Berichte berichte(reihen, art, schar, 2);
  ASSERT_EQ(berichte.bereiteVor({{"Spalte 1", "Spalte 1: a", "a", "", 1, "", {}, {}},
                                 {"Spalte 3", "Spalte 3", "", "", 3, "", {}, {}}}),
            "");
  const int datei = memfd_create("bericht", MFD_CLOEXEC);
  ASSERT_GE(datei, 0);
  EXPECT_EQ(berichte.schreibe(datei), 0);
  char puffer[512] = {};
  const ssize_t n = pread(datei, puffer, sizeof puffer, 0);
  close(datei);
  ASSERT_GT(n, 0);
  EXPECT_EQ(
      std::string(puffer, static_cast<std::size_t>(n)),
      "Spalte 1: a\nAnzahlA=2\nMittelwert der Messwerte: 2\nStreuung der Messwerte: 0.707107\n"
      "\nSpalte 3\nAnzahlA=1\nMittelwert der Messwerte: 10\nStreuung der Messwerte: 0\n");
}

TEST(Bericht, TakesTheFirstColumnsFaultInColumnOrder) {
  std::deque<messreihe::Reihe> reihen(3);
  reihen[0].add(1);
  messreihe::Berichtsart art;
  messreihe::Helferschar schar(2);
  messreihe::Berichte berichte(reihen, art, schar, 2);
  EXPECT_EQ(berichte.bereiteVor({{"Spalte 1", "", "", "", 1, "", {}, {}},
                                 {"Spalte 2", "", "", "", 2, "", {}, {}},
                                 {"Spalte 3", "", "", "", 3, "", {}, {}}}),
            "keine Messwerte in Spalte 2");
}

std::string geschrieben(messreihe::Berichte& berichte) {
  const int datei = memfd_create("bericht", MFD_CLOEXEC);
  EXPECT_EQ(berichte.schreibe(datei), 0);
  std::string text(4096, '\0');
  const ssize_t n = pread(datei, text.data(), text.size(), 0);
  close(datei);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

// Series whose values were not held: a count beyond int's range written in full, in the report
// and in a row; the faults in the words and the column order of held series.
TEST(Bericht, WritesTheFiguresOfSeriesWhoseValuesWereNotHeld) {
  std::deque<messreihe::Reihe> keine;
  messreihe::Helferschar schar(2);
  messreihe::Summenzahlen gross;
  gross.anzahl = 3000000000;  // more than INT_MAX, 2147483647
  gross.fehlend = 5;
  gross.grundzahlen = {2.5, 0.125};
  const std::vector<messreihe::Reihentitel> titel = {
      {"Spalte 1", "Spalte 1: a", "a", "", 1, "", {}, {}},
      {"Spalte 2", "Spalte 2", "", "", 2, "", {}, {}}};
  messreihe::Summenzahlen klein;
  klein.anzahl = 1;
  klein.grundzahlen = {-4, 0};
  messreihe::Berichtsart art;
  art.kurz = true;
  messreihe::Berichte bericht(keine, art, schar, 2);
  ASSERT_EQ(bericht.bereiteVor(titel, {gross, klein}), "");
  EXPECT_EQ(geschrieben(bericht),
            "Spalte 1: a\nAnzahlA=3000000000\nMittelwert der Messwerte: 2.5\nStreuung der "
            "Messwerte: 0.125\n\nSpalte 2\nAnzahlA=1\nMittelwert der Messwerte: -4\nStreuung "
            "der Messwerte: 0\n");
  messreihe::Berichtsart tsv;
  tsv.format = messreihe::Format::Tsv;
  messreihe::Berichte zeilen(keine, tsv, schar, 2);
  ASSERT_EQ(zeilen.bereiteVor(titel, {gross, klein}), "");
  EXPECT_EQ(geschrieben(zeilen),
            "nummer\tspalte\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n"
            "1\t1\ta\t3000000000\t5\t2.5\t0.125\n2\t2\t\t1\t0\t-4\t0\n");

  messreihe::Summenzahlen leer;
  messreihe::Summenzahlen unterlaufen = klein;
  unterlaufen.grundzahlen.streuung = 1e-170;
  unterlaufen.unterlaufen = true;
  messreihe::Berichte fehler(keine, art, schar, 2);
  EXPECT_EQ(fehler.bereiteVor(titel, {gross, leer}), "keine Messwerte in Spalte 2");
  EXPECT_EQ(fehler.bereiteVor(titel, {unterlaufen, leer}),
            "Spalte 1: Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den "
            "normalen Wertebereich von double");
}

}  // namespace
