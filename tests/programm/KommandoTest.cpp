// messreihe end to end: help, version, and the options it refuses alone or together.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Programm.h"

namespace {

// The number of characters a terminal shows for each line of text, in UTF-8.
std::vector<std::size_t> zeilenBreiten(const std::string& text) {
  // Starts with one line of width 0, so back() is valid before the first character. A text that
  // ends with a line feed gets an empty last entry: "a\nbc\n" gives 1, 2, 0.
  std::vector<std::size_t> breiten{0};
  for (const char c : text) {
    if (c == '\n') {
      breiten.push_back(0);
    } else if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {  // not a continuation byte
      // Counts the first byte of each character only: "ü" is 0xC3 0xBC, of which 0xBC is left out.
      // Each code point counts as one column, which holds for German text but not for combining or
      // double-width characters.
      ++breiten.back();
    }
  }
  return breiten;
}

// The first run's help text is checked on its own, for its beginning, one option and the width of
// its lines. After that it is the expected output for every other way to ask for help, so the
// wording is not repeated here.
TEST(Messreihe, AnswersHelpAndVersion) {
  const Lauf hilfe = laufe({"--hilfe"});
  // rfind with position 0 can match only at the very start, so this tests how the text begins.
  EXPECT_EQ(hilfe.ausgabe.rfind("Aufruf: messreihe [OPTION]... [DATEI]...\n", 0), 0U);
  EXPECT_NE(hilfe.ausgabe.find("--dezimalkomma"), std::string::npos);
  const std::vector<std::size_t> breiten = zeilenBreiten(hilfe.ausgabe);
  for (std::size_t zeile = 0; zeile < breiten.size(); ++zeile) {
    EXPECT_LE(breiten[zeile], 79U) << "line " << zeile + 1 << " of --hilfe";
  }
  // Holder and year as the licence has them, its third line.
  std::string lizenz = dateiInhalt(MESSWERTE_LICENSE);
  lizenz.erase(0, lizenz.find('\n') + 1);
  lizenz.erase(0, lizenz.find('\n') + 1);
  // Keeps the line feed, because the line goes as it is into the text expected from --version.
  const std::string copyright = lizenz.substr(0, lizenz.find('\n') + 1);
  // Ends the test before a wrong line from the licence can become part of an expected output.
  ASSERT_EQ(copyright.rfind("Copyright (c) 20", 0), 0U) << MESSWERTE_LICENSE;
  // "--hil" is long enough to be unique, as --help and --histogramm differ from it by the third
  // letter; "--h" is not and is refused in the next test.
  const Fall faelle[] = {
      {"--hilfe", {"--hilfe"}, "", hilfe.ausgabe, "", 0},
      {"-h", {"-h"}, "", hilfe.ausgabe, "", 0},
      {"--help", {"--help"}, "", hilfe.ausgabe, "", 0},
      {"an abbreviation", {"--hil"}, "", hilfe.ausgabe, "", 0},
      {"--version",
       {"--version"},
       "",
       "messreihe " MESSREIHE_VERSION "\n" + copyright +
           "Lizenz MIT: <https://opensource.org/license/mit>\n"
           "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
           "Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.\n",
       "",
       0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// Every kind of fault with an option, in the form GNU programs use: what is wrong, then the
// pointer to the help.
TEST(Messreihe, SaysWhatIsWrongWithAnOption) {
  const std::string m = "messreihe: ";
  // The input "1" would be readable, yet nothing may be written: a wrong command line ends with
  // status 2 and an empty output. The messages quote the option at fault: "-x" alone out of the
  // group "-kx", an ambiguous "--s=2" without its argument, and "--vers=1" under its full name.
  // Adding a long option that begins with s or h changes the list in an ambiguity case.
  const Fall faelle[] = {
      {"an unknown short option", {"-x"}, "1", "", m + "ungültige Option „-x“\n" + kHinweis, 2},
      {"an unknown long option",
       {"--lang"},
       "1",
       "",
       m + "ungültige Option „--lang“\n" + kHinweis,
       2},
      {"an unknown letter in a group after a long option and a file",
       {"--kurz", "-", "-kx"},
       "1",
       "",
       m + "ungültige Option „-x“\n" + kHinweis,
       2},
      {"an ambiguous abbreviation",
       {"--h"},
       "1",
       "",
       m + "Option „--h“ ist mehrdeutig: „--hilfe“, „--help“ oder „--histogramm“\n" + kHinweis,
       2},
      {"an ambiguous abbreviation with an argument",
       {"--s=2"},
       "1",
       "",
       m + "Option „--s“ ist mehrdeutig: „--spalte“, „--stellen“, „--statistik“ oder „--still“\n" +
           kHinweis,
       2},
      {"an argument to an option without one",
       {"--kurz=1"},
       "1",
       "",
       m + "Option „--kurz“ erlaubt kein Argument\n" + kHinweis,
       2},
      {"an argument to an abbreviation without one",
       {"--vers=1"},
       "1",
       "",
       m + "Option „--version“ erlaubt kein Argument\n" + kHinweis,
       2},
      {"a short option without its argument",
       {"-s"},
       "1",
       "",
       m + "Option „-s“ braucht ein Argument\n" + kHinweis,
       2},
      {"a long option without its argument",
       {"-k", "--spalte"},
       "1",
       "",
       m + "Option „--spalte“ braucht ein Argument\n" + kHinweis,
       2},
      {"18 digits",
       {"--stellen=18"},
       "1",
       "",
       m + "ungültige Anzahl der Stellen „18“: erlaubt sind 1 bis 17\n" + kHinweis,
       2},
      {"0 digits",
       {"-p", "0"},
       "1",
       "",
       m + "ungültige Anzahl der Stellen „0“: erlaubt sind 1 bis 17\n" + kHinweis,
       2},
      {"1001 classes",
       {"--histogramm=1001"},
       "1",
       "",
       m + "ungültige Anzahl der Klassen „1001“: erlaubt sind 1 bis 1000\n" + kHinweis,
       2},
      {"a picture that is no SVG",
       {"--bild=werte.png"},
       "1",
       "",
       m +
           "ungültiges Bild „werte.png“: messreihe schreibt SVG, der Name endet auf .svg (etwa "
           "--bild=werte.svg)\n" +
           kHinweis,
       2},
      {"a picture named .svg alone",
       {"--bild=.svg"},
       "1",
       "",
       m +
           "ungültiges Bild „.svg“: messreihe schreibt SVG, der Name endet auf .svg (etwa "
           "--bild=werte.svg)\n" +
           kHinweis,
       2},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// Options stand anywhere before --, as GNU programs take them; POSIXLY_CORRECT ends them at the
// first file.
TEST(Messreihe, TakesOptionsAnywhereUntilTwoDashes) {
  const Ordner ordner;
  const std::string werte = ordner.datei("werte.txt", "1 7 3.2 1.5");
  // Taken from the C library, not written out, so the test does not depend on how the system words
  // a missing file.
  const std::string fehlt = std::string(": ") + std::strerror(ENOENT) + "\n";
  // After -- a word like "--kurz" is a file name. That file does not exist, so the run ends with 1
  // and the output stays empty, although werte itself could be read. With -p 2 the mean 3.175 is
  // written as 3.2 and the spread 1.17706 as 1.2.
  const Fall faelle[] = {
      {"after a file", {werte, "--kurz"}, "", kKurz, "", 0},
      {"between files", {werte, "-k", "-"}, "", kKurz, "", 0},
      {"an argument after a file",
       {werte, "-p", "2", "-k"},
       "",
       "AnzahlA=4\nMittelwert der Messwerte: 3.2\nStreuung der Messwerte: 1.2\n",
       "",
       0},
      {"after --, a file", {"-k", "--", werte, "--kurz"}, "", "", "messreihe: --kurz" + fehlt, 1},
      {"- after --", {"--", "-", "-k"}, "1", "", "messreihe: -k" + fehlt, 1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }

  // These runs need an environment of their own, so they are set up with Start. The same two
  // arguments are given in both orders: before the file -k is an option, after it a file name that
  // is missing.
  Start start;
  start.umgebung = {"LC_ALL=C", "POSIXLY_CORRECT=1"};
  start.argumente = {"-k", werte};
  const Lauf vorne = starte(kProgramm, start);
  EXPECT_EQ(vorne.ausgabe, kKurz);
  EXPECT_TRUE(endeteMit(vorne, 0)) << vorne.fehler;
  start.argumente = {werte, "-k"};
  const Lauf hinten = starte(kProgramm, start);
  EXPECT_EQ(hinten.fehler, "messreihe: -k" + fehlt);
  EXPECT_TRUE(endeteMit(hinten, 1));

  // A file whose name begins with -, named as it is in its folder.
  static_cast<void>(ordner.datei("-werte.txt", "1 7 3.2 1.5"));
  // Drops POSIXLY_CORRECT again, so that in the runs below only the -- ends the options.
  start.umgebung = {"LC_ALL=C"};
  // With sh -c the word after the script becomes $0, so the folder is $1 and the program $2. The
  // cd lets the file be named without a path, which puts the "-" at the front of the argument;
  // exec makes the program's exit status that of the run. Because of the cd, kProgramm must not be
  // relative to the test's own working directory.
  start.argumente = {"-c", R"(cd "$1" && exec "$2" -- -werte.txt --kurz)", "sh", ordner.pfad,
                     kProgramm};
  const Lauf strich = starte("/bin/sh", start);
  EXPECT_EQ(strich.fehler, "messreihe: --kurz" + fehlt);
  // Replaces the script only; the folder and the program stay in their places. Now -k stands
  // before the --, so it is an option again and the file is read.
  start.argumente[1] = R"(cd "$1" && exec "$2" -k -- -werte.txt)";
  const Lauf gelesen = starte("/bin/sh", start);
  EXPECT_EQ(gelesen.ausgabe, kKurz);
  EXPECT_TRUE(endeteMit(gelesen, 0)) << gelesen.fehler;
}

// A separator that numbers are written with would split them silently: 1.5.2.5 split at '.'
// reads as 1.
TEST(Messreihe, RefusesASeparatorThatNumbersAreWrittenWith) {
  // Only the separator and the reason differ from case to case; input, column and status are the
  // same for all and stand in the loop.
  const struct {
    const char* trenner;
    const char* grund;
  } faelle[] = {
      {".", "Zahlen werden mit Dezimalpunkt geschrieben (mit --dezimalkomma ist er frei)"},
      {"e", "Zahlen werden mit Exponent geschrieben (1e-3, 6.02E23)"},
      {"E", "Zahlen werden mit Exponent geschrieben (1e-3, 6.02E23)"},
      {"-", "Zahlen werden mit Vorzeichen geschrieben"},
      {"+", "Zahlen werden mit Vorzeichen geschrieben"},
      {"0", "Zahlen werden mit Ziffern geschrieben"},
      {"7", "Zahlen werden mit Ziffern geschrieben"},
  };
  for (const auto& fall : faelle) {
    // The separator is the case's name, the argument of -t and the character quoted in the
    // message. "-" and "+" are given as words of their own and must be taken as the argument of
    // -t, not as an option or a file.
    pruefe({fall.trenner,
            {"-t", fall.trenner, "-s", "1"},
            "1.5.2.5\n",
            "",
            std::string("messreihe: ungültiger Trenner „") + fall.trenner + "“: " + fall.grund +
                "\n" + kHinweis,
            2});
  }
  // With the decimal comma, a point is free to separate fields.
  pruefe({"-t . with -d",
          {"-d", "-k", "-t", ".", "-s", "2"},
          "a.1\nb.7\nc.3,2\nd.1,5\n",
          kKurz,
          "",
          0});
}

TEST(Messreihe, RefusesOptionsThatDoNotFit) {
  const std::string m = "messreihe: ";
  // Each input would be readable, so the refusal comes from the options alone. A conflict is
  // reported under the long name even where the short one was given, as --trenner for -t. In
  // "1,,2" the empty middle part is quoted as it is, and 0 is refused because columns count from
  // 1.
  const Fall faelle[] = {
      {"-t without --spalte",
       {"-t", ";"},
       "1",
       "",
       m + "--trenner gilt nur mit --spalte\n" + kHinweis,
       2},
      {"-l without --spalte",
       {"-l"},
       "1",
       "",
       m + "--luecken gilt nur mit --spalte\n" + kHinweis,
       2},
      {"a name without --kopf",
       {"-s", "Druck"},
       "1",
       "",
       m + "Spalte „Druck“: ein Name braucht eine Kopfzeile (Option --kopf)\n" + kHinweis,
       2},
      {"column 0",
       {"-s", "0"},
       "1",
       "",
       m + "ungültige Spalte „0“: eine Nummer ab 1 oder ein Name aus der Kopfzeile\n" + kHinweis,
       2},
      {"an empty column in a list",
       {"-s", "1,,2"},
       "1",
       "",
       m + "ungültige Spalte „“: eine Nummer ab 1 oder ein Name aus der Kopfzeile\n" + kHinweis,
       2},
      {"two bytes as separator",
       {"-t", ";;", "-s", "1"},
       "1",
       "",
       m + "ungültiger Trenner „;;“: ein Zeichen, oder \\t für den Tabulator\n" + kHinweis,
       2},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

}  // namespace
