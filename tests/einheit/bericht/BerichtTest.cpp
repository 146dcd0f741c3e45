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

// Adds the values in the order listed and hands the series back by value; an empty list would give
// a series without values.
messreihe::Reihe reihe(std::initializer_list<double> werte) {
  messreihe::Reihe ergebnis;
  for (const double wert : werte) {
    ergebnis.add(wert);
  }
  return ergebnis;
}

TEST(Bericht, WritesEachColumnsReportUnderItsHeading) {
  std::deque<messreihe::Reihe> reihen;
  reihen.push_back(reihe({1, 3}));
  reihen.push_back(reihe({10}));
  messreihe::Berichtsart art;
  art.kurz = true;
  messreihe::Helferschar schar(2);
  messreihe::Berichte berichte(reihen, art, schar, 2);
  // An empty string means that no column has a fault. ASSERT ends the test here otherwise, before
  // anything is written.
  ASSERT_EQ(berichte.bereiteVor({{"Spalte 1", "Spalte 1: a", "a", "", 1, "", {}, {}},
                                 {"Spalte 3", "Spalte 3", "", "", 3, "", {}, {}}}),
            "");
  const int datei = memfd_create("bericht", MFD_CLOEXEC);
  ASSERT_GE(datei, 0);
  EXPECT_EQ(berichte.schreibe(datei), 0);
  char puffer[512] = {};
  // Reading at offset 0 leaves aside where writing left the file's position; a plain read would go
  // on from there and find nothing.
  const ssize_t n = pread(datei, puffer, sizeof puffer, 0);
  close(datei);
  ASSERT_GT(n, 0);
  // The spread of 1 and 3: mean 2, squared deviations 1 + 1 = 2, and sqrt(2) / 2 = 0.707107. A
  // single value has no deviation, so 0. An empty line stands between the reports, with none after
  // the last.
  EXPECT_EQ(
      std::string(puffer, static_cast<std::size_t>(n)),
      "Spalte 1: a\nAnzahlA=2\nMittelwert der Messwerte: 2\nStreuung der Messwerte: 0.707107\n"
      "\nSpalte 3\nAnzahlA=1\nMittelwert der Messwerte: 10\nStreuung der Messwerte: 0\n");
}

// Columns 2 and 3 are both empty, so either could report a fault; with two helpers at hand, the
// answer must still be the one for the lower column.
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

// The checks here are EXPECT, since gtest's ASSERT needs a function returning void. A failed read
// gives an empty text, and one beyond 4096 bytes would be cut off, so the caller's comparison
// fails in both cases.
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
  // Cut to 32 bits, this count would come out as -1294967296.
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
  // The same figures as rows: the 5 missing values, which the short report leaves out, have a
  // field here, and the second column's empty name leaves its field empty.
  messreihe::Berichtsart tsv;
  tsv.format = messreihe::Format::Tsv;
  messreihe::Berichte zeilen(keine, tsv, schar, 2);
  ASSERT_EQ(zeilen.bereiteVor(titel, {gross, klein}), "");
  EXPECT_EQ(geschrieben(zeilen),
            "nummer\tspalte\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n"
            "1\t1\ta\t3000000000\t5\t2.5\t0.125\n2\t2\t\t1\t0\t-4\t0\n");

  messreihe::Summenzahlen leer;
  messreihe::Summenzahlen unterlaufen = klein;
  // Far below sqrt(DBL_MIN), about 1.49e-154, where the underflow flag counts; a larger spread
  // would pass despite the flag.
  unterlaufen.grundzahlen.streuung = 1e-170;
  unterlaufen.unterlaufen = true;
  messreihe::Berichte fehler(keine, art, schar, 2);
  EXPECT_EQ(fehler.bereiteVor(titel, {gross, leer}), "keine Messwerte in Spalte 2");
  // Both columns have a fault, of different kinds: the first column's is told, though the second
  // has no values at all.
  EXPECT_EQ(fehler.bereiteVor(titel, {unterlaufen, leer}),
            "Spalte 1: Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den "
            "normalen Wertebereich von double");
}

}  // namespace
