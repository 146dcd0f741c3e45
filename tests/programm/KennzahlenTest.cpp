// messreihe end to end: the further quantiles, the sum and the shape of a series, and how the
// rows for scripts and spreadsheets name a series, write its numbers and keep a spreadsheet from
// running a name.

#include <gtest/gtest.h>

#include <string>

#include "Programm.h"

namespace {

// The four values 1, 7, 3.2, 1.5: R's quantile(x, c(0.1, 0.9, 0.999)) is 1.15, 5.86, 6.9886.
TEST(Messreihe, WritesTheQuantilesAskedFor) {
  // Sorted, the values are 1, 1.5, 3.2, 7. A quantile p lies at position (n - 1) * p, counted from
  // 0, with a straight line between neighbours: for 0.9 that is 2.7, so 3.2 + 0.7 * 3.8 = 5.86.
  const std::string vier = "1 7 3.2 1.5";
  // This line and danach are the report's neighbours of the quantiles. Searching for all of them
  // as one piece also checks that the quantiles stand between the two and that nothing else does.
  const std::string quartil = "Drittes Quartil (75 %): 4.15\n";
  const std::string danach = "Standardabweichung mit n: 2.35412\n";
  const std::string m = "messreihe: ";
  // Begins with the closing quotation mark, so a case appends it straight after the part of the
  // list it expects to be quoted; for an empty part nothing stands between the marks.
  const std::string erlaubt =
      "“ für --quantile: erlaubt sind Zahlen von 0 bis 1, etwa 0.9 oder "
      "0.05,0.95\n" +
      kHinweis;
  const std::string ohne = std::string(kKurz) + "\nMinimum: 1\n";
  // For a run that succeeds the expected output is only a piece of the whole. A list is split at
  // its commas even with -d, so "0,5" is 0 and 5, and the refusal names 5. An empty part after a
  // last comma is refused, not skipped, and -0 counts as 0.
  const Fall faelle[] = {
      {"a list, after the quartiles, and --statistik with them",
       {"-k", "--quantile=0.1,0.9"},
       vier,
       quartil + "10-%-Quantil: 1.15\n90-%-Quantil: 5.86\n" + danach,
       "",
       0},
      {"twice, in the order given; 0 and 1 are the extremes",
       {"-k", "--quantile=0.999", "--quantile", "1,0,-0"},
       vier,
       quartil + "99.9-%-Quantil: 6.9886\n100-%-Quantil: 7\n0-%-Quantil: 1\n0-%-Quantil: 1\n" +
           danach,
       "",
       0},
      {"in the formats, a field each",
       {"--ausgabe=tsv", "--quantile=0.9", "-p", "3"},
       vier,
       "\tq3\tquantil_0.9\tstandardabweichung_n\t",
       "",
       0},
      {"above 1",
       {"--quantile=1.5"},
       vier,
       "",
       m + "ungültige Wahrscheinlichkeit „1.5" + erlaubt,
       2},
      {"below 0",
       {"--quantile=0.5,-0.1"},
       vier,
       "",
       m + "ungültige Wahrscheinlichkeit „-0.1" + erlaubt,
       2},
      {"a percent",
       {"--quantile=90%"},
       vier,
       "",
       m + "ungültige Wahrscheinlichkeit „90%" + erlaubt,
       2},
      {"an empty part",
       {"--quantile=0.5,"},
       vier,
       "",
       m + "ungültige Wahrscheinlichkeit „" + erlaubt,
       2},
      {"a decimal comma",
       {"-d", "--quantile=0,5"},
       vier,
       "",
       m + "ungültige Wahrscheinlichkeit „5" + erlaubt,
       2},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Lauf lauf = laufe(fall.argumente, fall.eingabe);
    if (fall.status == 0) {
      EXPECT_NE(lauf.ausgabe.find(fall.ausgabe), std::string::npos) << lauf.ausgabe;
    } else {
      // Compared in full, because a search for the empty text would succeed in any output.
      EXPECT_EQ(lauf.ausgabe, "");
    }
    EXPECT_EQ(lauf.fehler, fall.fehler);
    EXPECT_TRUE(endeteMit(lauf, fall.status)) << lauf.status;
  }
}

// 1 2 3 and 11 12 13: means 2 and 12, spread sqrt(2) / 3 = 0.47140452079103173 (Python's repr);
// (0.1 + 0.2 + 0.3) / 3 is 0.20000000000000004, its spread 0.04714045207910317.
TEST(Messreihe, NamesSeriesInFieldsOfTheirOwnAndWritesNumbersExactly) {
  const Ordner ordner;
  // Column 2 holds 1, 2, 3 under a name that a spreadsheet would take for a formula, column 3
  // holds 11, 12, 13. The files b and c hold the same two series, one each.
  const std::string a = ordner.datei("a.csv", "Zeit;=Summe;Wert\n1;1;11\n2;2;12\n3;3;13\n");
  const std::string b = ordner.datei("b.txt", "1\n2\n3\n");
  const std::string c = ordner.datei("c.txt", "11\n12\n13\n");
  // One spread serves both series, since adding 10 to each value leaves the deviations at -1, 0
  // and 1. The csv cases write it out again because they need a decimal comma.
  const std::string spread = "0.47140452079103173";
  // A JSON line of such a series with its two classes.
  const auto zeile = [&spread](int nummer, const std::string& name, const char* mittel,
                               const char* von, const char* mitte, const char* bis) {
    // The middle bound is used twice, as the end of the first class and the start of the second.
    // The value on it belongs to the second class, hence the counts 1 and 2. The name goes in as
    // it is, so a path with a quote or a backslash would not match the escaped JSON.
    return R"({"nummer": )" + std::to_string(nummer) + R"(, "name": ")" + name +
           R"(", "anzahl": 3, "fehlend": 0, "mittelwert": )" + mittel + R"(, "streuung": )" +
           spread + R"(, "histogramm": [{"von": )" + von + R"(, "bis": )" + mitte +
           R"(, "anzahl": 1}, {"von": )" + mitte + R"(, "bis": )" + bis + R"(, "anzahl": 2}]})" +
           "\n";
  };
  // The csv rows start with a UTF-8 byte order mark, separate fields with semicolons, write
  // decimal commas and end in CR LF; tsv keeps the point and a bare line feed. In the case without
  // a header, 1 and 3 have the mean 2 and the spread sqrt(2) / 2.
  const Fall faelle[] = {
      {"tsv: exact numbers without -p",
       {"--ausgabe=tsv"},
       "0.1 0.2 0.3",
       "nummer\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n1\t-\t3\t0\t0.20000000000000004\t"
       "0.04714045207910317\n",
       "",
       0},
      {"csv: the column's number and name apart, a formula defused",
       {"--ausgabe=csv", "-K", "-s", "=Summe,3", a},
       "",
       "\xef\xbb\xbfnummer;spalte;name;anzahl;fehlend;mittelwert;streuung\r\n"
       "1;2;'=Summe;3;0;2;0,47140452079103173\r\n"
       "2;3;Wert;3;0;12;0,47140452079103173\r\n",
       "",
       0},
      {"csv with --je-datei and columns: the file in a field of its own",
       {"--ausgabe=csv", "-K", "-s", "3", "--je-datei", a, a},
       "",
       "\xef\xbb\xbfnummer;datei;spalte;name;anzahl;fehlend;mittelwert;streuung\r\n1;" + a +
           ";3;Wert;3;0;12;0,47140452079103173\r\n2;" + a +
           ";3;Wert;3;0;12;0,47140452079103173\r\n",
       "",
       0},
      {"a column without a header: its number, an empty name",
       {"--ausgabe=tsv", "-s", "2"},
       "5 1\n6 3\n",
       "nummer\tspalte\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n1\t2\t\t2\t0\t2\t"
       "0.7071067811865476\n",
       "",
       0},
      {"jsonl: an object a line, the histogram in it",
       {"--ausgabe=jsonl", "--je-datei", "--histogramm=2", b, c},
       "",
       zeile(1, b, "2", "1", "2", "3") + zeile(2, c, "12", "11", "12", "13"),
       "",
       0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// A mean of 0 has no coefficient of variation, two values no skewness: said in words in the
// report, an empty field in tsv, null in JSON. -1, 1: s = sqrt(2), sum 0.
TEST(Messreihe, SaysWhereAFigureOfTheShapeHasNoMeaning) {
  const Lauf bericht = laufe({"-k", "--statistik"}, "-1 1");
  EXPECT_NE(bericht.ausgabe.find("\nSumme: 0\nVariationskoeffizient (s/Mittelwert): nicht "
                                 "bestimmt (Mittelwert 0)\nSchiefe (Stichprobe, G1): nicht "
                                 "bestimmt (weniger als drei Werte)\n"),
            std::string::npos)
      << bericht.ausgabe;
  const Lauf tsv = laufe({"--ausgabe=tsv", "--statistik"}, "-1 1");
  // Stops the test here, since size() - 6 would wrap around for a shorter output and substr would
  // throw.
  ASSERT_GT(tsv.ausgabe.size(), 6U);
  // The last six bytes are a tab, the sum 0, three tabs and the line's end: three empty fields
  // after the sum.
  EXPECT_EQ(tsv.ausgabe.substr(tsv.ausgabe.size() - 6), "\t0\t\t\t\n") << tsv.ausgabe;
  const Lauf json = laufe({"--ausgabe=json", "--statistik"}, "-1 1");
  EXPECT_NE(json.ausgabe.find("\"standardabweichung_n1\": 1.4142135623730951, "),
            std::string::npos);
  // The closing brace belongs to the text searched for, so these must be the last entries of the
  // object. The sum is a real 0, while the figures without a meaning are null.
  EXPECT_NE(json.ausgabe.find("\"summe\": 0, \"variationskoeffizient\": null, \"schiefe\": null, "
                              "\"exzess\": null}"),
            std::string::npos)
      << json.ausgabe;
}

}  // namespace
