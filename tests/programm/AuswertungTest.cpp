// messreihe end to end: what comes after the report or in its place: the histogram, the
// statistics, the comparison of series, and the rows for scripts and spreadsheets.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Programm.h"

namespace {

// The box plot of the report's values (quartiles 1.375 and 4.15, median 2.35, mean 3.175) from 1
// to 7, each mark's column round((x - 1) / 6 * (width - 1)), worked out by hand.
std::string boxplotDerVierWerte(std::size_t breite) {
  // The gap between two marks holds the difference of their columns less one. With the closing bar
  // that the return line adds, a drawing comes to exactly breite characters; changing one count
  // shifts the marks to its right and breaks that sum.
  const auto mal = [](std::size_t anzahl, char zeichen) { return std::string(anzahl, zeichen); };
  std::string linie;
  switch (breite) {
    case 40:  // 2.44, 8.78, 14.14, 20.48
      // The marks round to columns 2, 9, 14 and 20, counted from 0. Six underscores fill columns 3
      // to 8, four fill 10 to 13, five fill 15 to 19, and the 18 dashes run from 21 to 38, which
      // leaves column 39 for the closing bar.
      linie = "|-[" + mal(6, '_') + 'M' + mal(4, '_') + 'A' + mal(5, '_') + ']' + mal(18, '-');
      break;
    case 50:  // 3.06, 11.03, 17.76, 25.73
      // Columns 3, 11, 18 and 26. The terminal test needs this width, which differs both from the
      // default of 80 and from the COLUMNS it sets.
      linie = "|--[" + mal(7, '_') + 'M' + mal(6, '_') + 'A' + mal(7, '_') + ']' + mal(22, '-');
      break;
    case 80:  // 4.94, 17.78, 28.64, 41.48
      // Columns 5, 18, 29 and 41: the first three round up and the last, 41.48, rounds down, so a
      // program that merely cut off the fraction would put three marks one column too far left.
      linie = '|' + mal(4, '-') + '[' + mal(12, '_') + 'M' + mal(10, '_') + 'A' + mal(11, '_') +
              ']' + mal(37, '-');
      break;
    // Any width without a case of its own lands here and gets the drawing for 200, with only the
    // axis line fitted to breite. A test at a new width therefore needs its own case first.
    default:  // 200: 12.44, 44.78, 72.14, 104.48
      linie = '|' + mal(11, '-') + '[' + mal(32, '_') + 'M' + mal(26, '_') + 'A' + mal(31, '_') +
              ']' + mal(94, '-');
      break;
  }
  // The closing bar is the same at all widths, so it is added once here. Under it the ends of the
  // axis, 1 and 7, take one column each, hence breite - 2 blanks between them; breite is unsigned
  // and must be at least 2.
  return "\nBoxplot: M Median, A Mittelwert\n" + linie + "|\n1" + mal(breite - 2, ' ') + "7\n";
}

// The bars of the report's values in R's classes of width 2 from 0 to 8, for a line of the given
// width: the fullest class fills it after the 9 columns of bounds and count, a half rounds up.
std::string histogrammDerVierWerte(std::size_t breite) {
  // A prefix such as "[0, 2) 2 " is 9 characters long. At width 40 the fullest class, with two
  // values, gets 31 signs, and a class with one value gets (31 + 1) / 2 = 16, which is 15.5
  // rounded up. The subtraction is unsigned, so breite must not be below 9.
  const std::size_t voll = breite - 9;
  // 1 and 1.5 fall into the first class, 3.2 into the second and 7 into the last, which alone
  // includes its upper bound. The empty class ends right after its 0, with no blank behind it. The
  // leading line break sets the drawing off from whatever stands before it.
  return "\nHistogramm: 4 Werte in 4 Klassen\n"
         "[0, 2) 2 " +
         std::string(voll, '#') +
         "\n"
         "[2, 4) 1 " +
         std::string((voll + 1) / 2, '#') +
         "\n"
         "[4, 6) 0\n"
         "[6, 8] 1 " +
         std::string((voll + 1) / 2, '#') + "\n" + boxplotDerVierWerte(breite);
}

// The histogram and under it the box plot, as wide as COLUMNS says.
TEST(Messreihe, DrawsAHistogramAfterTheReport) {
  const std::string werte = "1\n7\n3.2\n1.5\n";
  // One setting of COLUMNS and the width expected from it. The two differ where the variable holds
  // no number: x must lead to 80 columns.
  struct Breite {
    const char* name;
    std::string columns;
    std::size_t breite;
  };
  for (const Breite& fall :
       {Breite{"COLUMNS unset or not a number: 80", "", 80}, Breite{"COLUMNS=40", "40", 40},
        Breite{"COLUMNS=200", "200", 200}, Breite{"COLUMNS=x", "x", 80}}) {
    SCOPED_TRACE(fall.name);
    // The drawing has to be the same after the full and the short report, so each width is run
    // with both. The 3 classes asked for become 4, because bounds at multiples of 2 must reach
    // from 0 to 8 to cover the values 1 to 7.
    for (const bool kurz : {false, true}) {
      Start start;
      start.argumente = {"--histogramm=3"};
      if (kurz) {
        start.argumente.emplace_back("--kurz");
      }
      start.eingabe = Eingabe::Daten;
      start.daten = werte;
      start.umgebung = {"COLUMNS=" + fall.columns};
      const Lauf lauf = starte(kProgramm, start);
      EXPECT_EQ(lauf.ausgabe, (kurz ? std::string(kKurz) : erwarteterBericht()) +
                                  histogrammDerVierWerte(fall.breite));
      EXPECT_TRUE(endeteMit(lauf, 0)) << lauf.fehler;
    }
  }
}

// On a terminal the histogram and the box plot are as wide as the terminal, whatever COLUMNS says.
TEST(Messreihe, DrawsTheHistogramAsWideAsTheTerminal) {
  const Ordner ordner;
  const std::string datei = ordner.datei("werte.txt", "1 7 3.2 1.5");
  Start start;
  // script runs the command on a pseudo-terminal, which gives messreihe a terminal as its output.
  // stty sets that terminal to 50 columns before exec replaces the shell with the program. -q
  // drops script's own messages, -e hands on the command's exit status, so that the check at the
  // end sees it, and /dev/null takes the typescript.
  start.argumente = {"-qec",
                     std::string("stty cols 50 && exec ") + kProgramm + " -k --histogramm " + datei,
                     "/dev/null"};
  // 70 is neither the terminal's 50 nor the default 80, so a drawing of the wrong width shows
  // which source it was taken from.
  start.umgebung = {"COLUMNS=70"};
  const Lauf lauf = starte("/usr/bin/script", start);
  std::string ausgabe = lauf.ausgabe;
  // The terminal turns each line feed into carriage return and line feed on output; the carriage
  // returns go before the comparison with plain text.
  ausgabe.erase(std::remove(ausgabe.begin(), ausgabe.end(), '\r'), ausgabe.end());
  EXPECT_EQ(ausgabe, kKurz + histogrammDerVierWerte(50));
  EXPECT_TRUE(endeteMit(lauf, 0)) << lauf.fehler;
}

TEST(Messreihe, RefusesAWrongNumberOfClasses) {
  // 0 and 1001 lie just outside the range on either side. 2x starts with a valid number, so it is
  // refused only if the whole argument is checked and not just its leading digits.
  for (const char* klassen : {"0", "1001", "abc", "", "-3", "2x"}) {
    SCOPED_TRACE(klassen);
    // The input itself is valid, so the refusal can come only from the option. A wrong command
    // line ends with status 2, whereas input that cannot be evaluated ends with 1, as the table of
    // the next test shows.
    pruefe({"a wrong count",
            {std::string("--histogramm=") + klassen},
            "1 2",
            "",
            std::string("messreihe: ungültige Anzahl der Klassen „") + klassen +
                "“: erlaubt sind 1 bis 1000\n" + kHinweis,
            2});
  }
  // The upper limit itself is allowed. Two values from 1 to 2 give classes of width 0.001 and so
  // exactly 1000 of them; only the heading is looked for, not the thousand rows below it.
  const Lauf tausend = laufe({"-k", "--histogramm=1000"}, "1 2");
  EXPECT_NE(tausend.ausgabe.find("\nHistogramm: 2 Werte in 1000 Klassen\n"), std::string::npos);
  EXPECT_TRUE(endeteMit(tausend, 0));
}

// The figures of the four values 1, 7, 3.2, 1.5 (sorted 1, 1.5, 3.2, 7; mean 3.175, squared
// deviations 22.1675), as R and datamash give them (sd / mean 0.856158162576829, sskew
// 1.35994058800845, skurt 1.41492668958843).
const std::string kStatistikDerVierWerte =
    "\nMinimum: 1\nMaximum: 7\nSpannweite (Maximum − Minimum): 6\nMedian: 2.35\n"
    "Erstes Quartil (25 %): 1.375\nDrittes Quartil (75 %): 4.15\n"
    "Standardabweichung mit n: 2.35412\nStandardabweichung mit n − 1 (s): 2.7183\n"
    "Standardunsicherheit des Mittelwerts (s/√n): 1.35915\n"
    "95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): "
    "-1.15043 … 7.50043\nSumme: 12.7\nVariationskoeffizient (s/Mittelwert): 0.856158\n"
    "Schiefe (Stichprobe, G1): 1.35994\nExzess (Kurtosis − 3, Stichprobe, G2): 1.41493\n";

// 1 2 3 (mean 2, spread sqrt(2) / 3) against 4 6 8 and 11 12 13: Welch's figures from R's
// t.test(b, a).
const std::string kSpalteEins =
    "AnzahlA=3\nMittelwert der Messwerte: 2\nStreuung der Messwerte: 0.471405\n";

// Every option of the statistics, the files as series, the comparison and the formats, on
// series small enough to work by hand.
TEST(Messreihe, WritesStatisticsComparisonsAndTables) {
  const Ordner ordner;
  const std::string a = ordner.datei("a.txt", "1 2 3\n");
  // Its deviations from the mean are those of a.txt, so the spread is again 0.471405 and only the
  // means differ, by 10. Both variances are 1, which gives a standard error of sqrt(2 / 3) =
  // 0.816497 and 4 degrees of freedom; with the t quantile 2.77645 the interval is 10 ± 2.26696,
  // clear of 0.
  const std::string b = ordner.datei("b.txt", "11\n12\n13\n");
  // The quartiles interpolate between the sorted values 1, 1.5, 3.2, 7 at positions 0.75 and 2.25,
  // counted from 0: 1 + 0.75 * 0.5 = 1.375 and 3.2 + 0.25 * 3.8 = 4.15.
  const std::string vier = "1 7 3.2 1.5";
  // The first column is 1 2 3 once more, so kSpalteEins serves it too. The second has variance 4
  // against 1, which gives (5/3)^2 / ((1/9 + 16/9) / 2) = 50/17 = 2.94118 degrees of freedom. The
  // interval for the difference 4 still includes 0, hence no difference at 95 %.
  const std::string zwei = "1 4\n2 6\n3 8\n";
  const std::string m = "messreihe: ";
  // The header names 21 fields, and the row expected below must have as many, in the same order.
  // Adjacent literals join, so the q that ends one and the 1 that begins the next make the field
  // q1.
  const std::string tsvKopf =
      "nummer\tname\tanzahl\tfehlend\tmittelwert\tstreuung\tminimum\tmaximum\tspannweite\tmedian\tq"
      "1\tq3\t"
      "standardabweichung_n\tstandardabweichung_n1\tunsicherheit\tvertrauen_unten\t"
      "vertrauen_oben\tsumme\tvariationskoeffizient\tschiefe\texzess";
  // A row holds the case's name, the arguments, standard input, the expected output and error
  // text, and the exit status. Series follow the command line: files in their order and, within
  // each, the columns as -s lists them, so 2,1 puts column 2 first. A comparison subtracts the
  // first series from the later one; with -s 2,1 the difference is 2 - 6 = -4, and the first
  // series leaves those fields empty. In the JSON case 0.2 is counted in the upper class, since a
  // lower bound belongs to its class.
  const Fall faelle[] = {
      {"--statistik after the short report",
       {"-k", "--statistik"},
       vier,
       kKurz + kStatistikDerVierWerte,
       "",
       0},
      {"--statistik after the full report",
       {"--statistik"},
       vier,
       erwarteterBericht() + kStatistikDerVierWerte,
       "",
       0},
      {"--statistik before the histogram",
       {"-k", "--statistik", "--histogramm=3"},
       vier,
       kKurz + kStatistikDerVierWerte + histogrammDerVierWerte(80),
       "",
       0},
      {"--statistik with -p 3",
       {"-k", "-p", "3", "--statistik"},
       vier,
       "AnzahlA=4\nMittelwert der Messwerte: 3.17\nStreuung der Messwerte: 1.18\n\nMinimum: 1\n"
       "Maximum: 7\nSpannweite (Maximum − Minimum): 6\nMedian: 2.35\n"
       "Erstes Quartil (25 %): 1.38\nDrittes Quartil (75 %): 4.15\n"
       "Standardabweichung mit n: 2.35\nStandardabweichung mit n − 1 (s): 2.72\n"
       "Standardunsicherheit des Mittelwerts (s/√n): 1.36\n"
       "95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): -1.15 … 7.5\n"
       "Summe: 12.7\nVariationskoeffizient (s/Mittelwert): 0.856\nSchiefe (Stichprobe, G1): 1.36\n"
       "Exzess (Kurtosis − 3, Stichprobe, G2): 1.41\n",
       "",
       0},
      {"--statistik of one value says what it cannot tell",
       {"-k", "--statistik"},
       "-2.5",
       "AnzahlA=1\nMittelwert der Messwerte: -2.5\nStreuung der Messwerte: 0\n\n"
       "Minimum: -2.5\nMaximum: -2.5\nSpannweite (Maximum − Minimum): 0\nMedian: -2.5\n"
       "Erstes Quartil (25 %): -2.5\nDrittes Quartil (75 %): -2.5\n"
       "Standardabweichung mit n: 0\n"
       "Standardabweichung mit n − 1 (s): nicht bestimmt (ein einziger Wert: n − 1 = 0)\n"
       "Standardunsicherheit des Mittelwerts (s/√n): nicht bestimmt (ein einziger Wert: "
       "n − 1 = 0)\n"
       "95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): nicht "
       "bestimmt (ein einziger Wert: n − 1 = 0)\nSumme: -2.5\n"
       "Variationskoeffizient (s/Mittelwert): nicht bestimmt (ein einziger Wert: n − 1 = 0)\n"
       "Schiefe (Stichprobe, G1): nicht bestimmt (weniger als drei Werte)\n"
       "Exzess (Kurtosis − 3, Stichprobe, G2): nicht bestimmt (weniger als vier Werte)\n",
       "",
       0},
      {"--je-datei: a report for each file",
       {"-k", "--je-datei", a, b},
       "",
       "Datei: " + a + "\n" + kSpalteEins + "\nDatei: " + b +
           "\nAnzahlA=3\nMittelwert der Messwerte: 12\nStreuung der Messwerte: 0.471405\n",
       "",
       0},
      {"--je-datei with columns: a report for each file and column",
       {"-k", "--je-datei", "-s", "2,1", "-", a},
       "5 6\n",
       "Datei: -, Spalte 2\nAnzahlA=1\nMittelwert der Messwerte: 6\nStreuung der Messwerte: 0\n"
       "\nDatei: -, Spalte 1\nAnzahlA=1\nMittelwert der Messwerte: 5\nStreuung der Messwerte: 0\n"
       "\nDatei: " +
           a +
           ", Spalte 2\nAnzahlA=1\nMittelwert der Messwerte: 2\n"
           "Streuung der Messwerte: 0\n\nDatei: " +
           a + ", Spalte 1\nAnzahlA=1\nMittelwert der Messwerte: 1\nStreuung der Messwerte: 0\n",
       "",
       0},
      {"--je-datei heads a single file's report too",
       {"-k", "--je-datei", "-"},
       vier,
       "Datei: -\n" + std::string(kKurz),
       "",
       0},
      {"--je-datei names the file without values",
       {"-k", "--je-datei", a, "-"},
       "# leer\n",
       "",
       m + "keine Messwerte in Datei -\n",
       1},
      {"--vergleich of two columns, no difference at 95 %",
       {"-k", "-s", "1,2", "--vergleich"},
       zwei,
       "Spalte 1\n" + kSpalteEins +
           "\nSpalte 2\nAnzahlA=3\nMittelwert der Messwerte: 6\nStreuung der Messwerte: "
           "0.942809\n\nVergleich von Spalte 2 mit Spalte 1 (Welch-t-Test)\n"
           "Differenz der Mittelwerte: 4\n95-%-Vertrauensbereich der Differenz: -0.1554 … 8.1554\n"
           "Freiheitsgrade (Welch–Satterthwaite): 2.94118\np-Wert (zweiseitig): 0.0547868\n"
           "Ergebnis: kein Unterschied der Mittelwerte auf dem 95-%-Niveau\n",
       "",
       0},
      {"--vergleich of two files that differ",
       {"-k", "--je-datei", "--vergleich", a, b},
       "",
       "Datei: " + a + "\n" + kSpalteEins + "\nDatei: " + b +
           "\nAnzahlA=3\nMittelwert der Messwerte: 12\nStreuung der Messwerte: 0.471405\n"
           "\nVergleich von Datei: " +
           b + " mit Datei: " + a +
           " (Welch-t-Test)\nDifferenz der Mittelwerte: 10\n"
           "95-%-Vertrauensbereich der Differenz: 7.73304 … 12.267\n"
           "Freiheitsgrade (Welch–Satterthwaite): 4\np-Wert (zweiseitig): 0.000255217\n"
           "Ergebnis: die Mittelwerte unterscheiden sich auf dem 95-%-Niveau\n",
       "",
       0},
      {"--vergleich of a series with one value",
       {"-k", "--je-datei", "--vergleich", a, "-"},
       "7",
       "Datei: " + a + "\n" + kSpalteEins +
           "\nDatei: -\nAnzahlA=1\nMittelwert der Messwerte: 7\nStreuung der Messwerte: 0\n"
           "\nVergleich von Datei: - mit Datei: " +
           a +
           " (Welch-t-Test)\nDifferenz der Mittelwerte: 5\nVertrauensbereich und Test: nicht "
           "bestimmt: jede Reihe braucht zwei Werte, und eine davon Streuung\n",
       "",
       0},
      {"--vergleich without two series",
       {"--vergleich", "-s", "1"},
       zwei,
       "",
       m +
           "--vergleich braucht zwei Reihen oder mehr: mehrere Spalten (--spalte) oder mehrere "
           "Dateien mit --je-datei\n" +
           kHinweis,
       2},
      {"--ausgabe=tsv with --statistik, 12 digits of R's and datamash's figures",
       {"--ausgabe=tsv", "--statistik", "-p", "12"},
       vier,
       tsvKopf + "\n1\t-\t4\t0\t3.175\t1.17705936554\t1\t7\t6\t2.35\t1.375\t4.15\t"
                 "2.35411873108\t2.71830216618\t1.35915108309\t-1.1504253427\t7.5004253427\t"
                 "12.7\t0.856158162577\t1.35994058801\t1.41492668959\n",
       "",
       0},
      {"--ausgabe=csv: ';', decimal comma, BOM, CRLF, quoted names",
       {"--ausgabe=csv", "-K", "-s", "2,1", "-t", "\\t", "--vergleich", "-p", "6"},
       "Zeit\tT; \"innen\"\n1\t4\n2\t6\n3\t8\n",
       "\xef\xbb\xbfnummer;spalte;name;anzahl;fehlend;mittelwert;streuung;differenz;differenz_"
       "unten;"
       "differenz_oben;freiheitsgrade;p;unterschied\r\n"
       "1;2;\"T; \"\"innen\"\"\";3;0;6;0,942809;;;;;;\r\n"
       "2;1;Zeit;3;0;2;0,471405;-4;-8,1554;0,1554;2,94118;0,0547868;nein\r\n",
       "",
       0},
      // (0.1 + 0.2 + 0.3) / 3 is 0.20000000000000004, and the spread 0.04714045207910317, as
      // Python's shortest repr has them; the name escaped as RFC 8259 has it.
      {"--ausgabe=json: exact numbers, escaped names, the classes",
       {"--ausgabe=json", "-K", "-s", "1", "-t", ";", "--histogramm=2"},
       "\"a\\\"\"\xc2\xb0\t\"\n0.1\n0.2\n0.3\n",
       "[\n{\"nummer\": 1, \"spalte\": 1, \"name\": \"a\\\\\\\"\xc2\xb0\\u0009\", \"anzahl\": 3, "
       "\"fehlend\": 0, \"mittelwert\": 0.20000000000000004, \"streuung\": 0.04714045207910317, "
       "\"histogramm\": [{\"von\": 0.1, \"bis\": 0.2, \"anzahl\": 1}, "
       "{\"von\": 0.2, \"bis\": 0.3, \"anzahl\": 2}]}\n]\n",
       "",
       0},
      {"--ausgabe refuses as the report does",
       {"--ausgabe=json"},
       "1 x",
       "",
       m + "-:1: kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)\n",
       1},
      {"a wrong format",
       {"--ausgabe=xml"},
       vier,
       "",
       m + "ungültiges Ausgabeformat „xml“: erlaubt sind tsv, csv, json und jsonl\n" + kHinweis,
       2},
  };
  // No row relies on what another has done: they share only a.txt and b.txt, which the test writes
  // before the table, so rows can be added or moved freely.
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

}  // namespace
