// Runs the built messreihe as a user would: input and options in, every byte of standard
// output and standard error and the exit status out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Kind.h"

namespace {

// The build passes the program's path in as a macro. Most tests hand it to starte, one passes it
// to a shell as $2, and the terminal test joins it unquoted into a command line for script, so
// there the path must hold no blanks.
const char* const kProgramm = MESSREIHE_PROGRAM;

// Reads the file anew on each call. An empty result counts as a file that could not be read, which
// the first test asserts against, so that a wrong path is not taken for a wrong report.
std::string erwarteterBericht() { return dateiInhalt(MESSWERTE_EXPECTED_REPORT); }

// One run and all that must come of it. The fields stand in the order in which the tables fill
// them by position, so a field added in the middle would shift the values of every case.
struct Fall {
  // A borrowed pointer, used only to label a failure. Most cases give a literal; those that pass
  // c_str() of an argument must keep that string alive until pruefe returns.
  const char* name;
  std::vector<std::string> argumente;
  std::string eingabe;
  // Compared byte for byte, as fehler is: a refused run must leave this empty, since no part of a
  // report may come out before the fault is found.
  std::string ausgabe;
  std::string fehler;
  // The exit status: 0 for a report or an answer such as the help, 1 for a fault in the input or
  // in reading it, 2 for options that are wrong or do not fit together.
  int status;
};

// Starts the program with eingabe on its standard input and waits for the result. Tests that need
// another environment, another kind of input or no input at all fill a Start themselves and call
// starte.
Lauf laufe(const std::vector<std::string>& argumente, const std::string& eingabe = "",
           Ausgabe ausgabe = Ausgabe::Gelesen) {
  Start start;
  start.argumente = argumente;
  // The data is offered on standard input even where files are named, so a case can mix files with
  // \"-\". With the default empty string the program finds standard input at its end at once.
  start.eingabe = Eingabe::Daten;
  start.daten = eingabe;
  start.ausgabe = ausgabe;
  // The system's reasons as std::strerror gives them here, whatever language the caller has.
  start.umgebung = {"LC_ALL=C"};
  // The LC_ALL=C set above is what lets the cases build their expected reasons from std::strerror
  // in this process, which would not match a child that speaks another language.
  return starte(kProgramm, start);
}

// The second line of each refused option or combination of options, where the status is 2. Faults
// in the input, with status 1, come as one line without it.
const std::string kHinweis = "„messreihe --hilfe“ gibt weitere Informationen.\n";

// Runs one case and compares both outputs and the exit status. The checks are EXPECTs, so a wrong
// report does not hide a wrong message or status, and the cases after it in a table still run.
void pruefe(const Fall& fall) {
  // Puts the case's name into the message of any check that fails below; without it a failure in a
  // table would only show the lines of this function, which are the same for all cases.
  SCOPED_TRACE(fall.name);
  const Lauf lauf = laufe(fall.argumente, fall.eingabe);
  EXPECT_EQ(lauf.ausgabe, fall.ausgabe);
  EXPECT_EQ(lauf.fehler, fall.fehler);
  // endeteMit is given the whole result and not just a number, since a wait status also tells of
  // an end by a signal. The raw status is printed for that case.
  EXPECT_TRUE(endeteMit(lauf, fall.status)) << "wait status " << lauf.status;
}

// The short report of 1, 7, 3.2 and 1.5. The mean is 12.7 / 4 = 3.175; the spread is the root of
// the summed squared deviations divided by n, sqrt(22.1675) / 4 = 1.17706, and not the standard
// deviation 2.35412. It is a plain pointer, so joining it with a literal needs a std::string on
// one side.
const char* const kKurz =
    "AnzahlA=4\nMittelwert der Messwerte: 3.175\nStreuung der Messwerte: 1.17706\n";

// The same four values come in many forms and must give the same bytes, so a difference in the
// report points to the reading. The later cases change the values to test the number formats and
// very small spreads.
TEST(Messreihe, WritesTheReportForEachFormOfInput) {
  const std::string bericht = erwarteterBericht();
  // Fatal, as each case below that expects this report would otherwise fail with a long comparison
  // against an empty string.
  ASSERT_FALSE(bericht.empty()) << "cannot read " << MESSWERTE_EXPECTED_REPORT;
  // In the case of every number form one value x = 6.02e23 outweighs the rest: the mean is x / 5 =
  // 1.204e23, and the squared deviations sum to 4 (x/5)^2 + (4x/5)^2 = 0.8 x^2, so the spread is
  // sqrt(0.8) x / 5 = 1.07689e23. In the format case the sum is about 3234566.12, and a seventh of
  // it rounds to 462081.
  const Fall faelle[] = {
      {"the four values of messwerte", {}, "1 7 3.2 1.5", bericht, "", 0},
      {"one a line, LF", {}, "1\n7\n3.2\n1.5\n", bericht, "", 0},
      {"CRLF, tabs, ';', comments, empty lines",
       {},
       "# Messung vom Montag\r\n1;7\r\n\r\n3.2\t1.5 # zuletzt\r\n",
       bericht,
       "",
       0},
      {"standard input named -", {"-"}, "1 7 3.2 1.5", bericht, "", 0},
      {"--kurz", {"--kurz"}, "1 7 3.2 1.5", kKurz, "", 0},
      {"-k", {"-k"}, "1 7 3.2 1.5", kKurz, "", 0},
      {"a German CSV with --dezimalkomma", {"--dezimalkomma"}, "1;7;3,2;1,5\r\n", bericht, "", 0},
      {"-d", {"-d", "-k"}, "1\n7\n3,2\n1,5", kKurz, "", 0},
      {"every number form",
       {},
       "+1.5 .5 1e-3 6.02E23 -3.25",
       "AnzahlA=5\nWertA Nr.0: 1.5\nWertA Nr.1: 0.5\nWertA Nr.2: 0.001\nWertA Nr.3: 6.02e+23\n"
       "WertA Nr.4: -3.25\nMittelwert der Messwerte: 1.204e+23\n"
       "Streuung der Messwerte: 1.07689e+23\n",
       "",
       0},
      // Six significant digits; exponent form below 1e-4 and from 1e6.
      {"the stream's default number format",
       {},
       "0.0001 0.00001 999999 1e6 1234567 0.1234567 -0",
       "AnzahlA=7\nWertA Nr.0: 0.0001\nWertA Nr.1: 1e-05\nWertA Nr.2: 999999\n"
       "WertA Nr.3: 1e+06\nWertA Nr.4: 1.23457e+06\nWertA Nr.5: 0.123457\nWertA Nr.6: -0\n"
       "Mittelwert der Messwerte: 462081\nStreuung der Messwerte: 203516\n",
       "",
       0},
      // Deviations of 1e-150 square to 1e-300, still normal: sqrt(2e-300) / 2. Equal values have
      // no deviation, however small they are.
      {"a tiny spread",
       {"-k"},
       "1e-150 3e-150",
       "AnzahlA=2\nMittelwert der Messwerte: 2e-150\nStreuung der Messwerte: 7.07107e-151\n",
       "",
       0},
      {"the smallest values, equal",
       {"-k"},
       "5e-324 5e-324",
       "AnzahlA=2\nMittelwert der Messwerte: 4.94066e-324\nStreuung der Messwerte: 0\n",
       "",
       0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// The input is read and the report written with '.', whatever the locale: a German one would
// read 3,2 and write it so.
TEST(Messreihe, KeepsThePointUnderAGermanLocale) {
  std::string grund;
  // An empty environment means that no German locale can be had here; grund then says why, and the
  // test is skipped and not failed.
  const std::vector<std::string> umgebung = deutscheUmgebung(grund);
  if (umgebung.empty()) {
    GTEST_SKIP() << grund;
  }
  // Both reports are needed: the short one holds only computed figures, while the full one also
  // writes each value back, so that 3.2 goes in and out with its point.
  for (const bool kurz : {false, true}) {
    Start start;
    // Both branches name the vector type, because a conditional expression cannot take bare braced
    // lists.
    start.argumente = kurz ? std::vector<std::string>{"--kurz"} : std::vector<std::string>{};
    start.eingabe = Eingabe::Daten;
    start.daten = "1 7 3.2 1.5";
    start.umgebung = umgebung;
    const Lauf lauf = starte(kProgramm, start);
    // The two branches differ in type, a pointer and a std::string; the conditional turns both
    // into a std::string, so the comparison is of text and not of addresses.
    EXPECT_EQ(lauf.ausgabe, kurz ? kKurz : erwarteterBericht());
    EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
  }
}

// Under a German locale the system's reasons are German too; numbers keep their point.
TEST(Messreihe, GivesTheSystemsReasonsInTheUsersLanguage) {
  std::string grund;
  const std::vector<std::string> umgebung = deutscheUmgebung(grund);
  if (umgebung.empty()) {
    GTEST_SKIP() << grund;
  }
  // A locale can be installed without the C library's translated messages. The reasons would then
  // stay in English under it, so the test needs this second condition before it can expect German.
  if (dateiInhalt("/usr/share/locale/de/LC_MESSAGES/libc.mo").empty()) {
    GTEST_SKIP() << "the C library's German messages are not installed (package libc-l10n)";
  }
  Start start;
  // Standard input is named before the missing file and holds a good value, yet only the missing
  // file's message may come: the fault in a later input stops the report of the earlier one.
  start.argumente = {"--kurz", "-", "/nonexistent/werte.txt"};
  start.eingabe = Eingabe::Daten;
  start.daten = "3.2";
  start.umgebung = umgebung;
  const Lauf fehlt = starte(kProgramm, start);
  EXPECT_EQ(fehlt.fehler,
            "messreihe: /nonexistent/werte.txt: Datei oder Verzeichnis nicht gefunden\n");
  EXPECT_TRUE(endeteMit(fehlt, 1));
  // The same Start is used again with its German environment and its kind of input; only the
  // arguments and the data change. This run shows that the locale which translates the reasons
  // leaves the point in the numbers.
  start.argumente = {"--kurz"};
  start.daten = "1 7 3.2 1.5";
  const Lauf bericht = starte(kProgramm, start);
  EXPECT_EQ(bericht.ausgabe, kKurz);
  EXPECT_TRUE(endeteMit(bericht, 0));
}

// Shared by the two cases whose squared deviations are too small. The program refuses such a
// spread and gives no figure, even though the mean could be told.
const std::string kUnterlauf =
    "messreihe: Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den "
    "normalen Wertebereich von double\n";

TEST(Messreihe, RefusesBadInputWithOneLineAndNoReport) {
  const std::string kein = "messreihe: -:1: kein Messwert: ";
  const Fall faelle[] = {
      {"nan", {}, "1 nan", "", kein + "„nan“\n", 1},
      {"inf", {}, "1 inf", "", kein + "„inf“\n", 1},
      {"Infinity", {}, "1\nInfinity", "", "messreihe: -:2: kein Messwert: „Infinity“\n", 1},
      // A name as the first token of the first line with content may be a header.
      {"a header without --kopf",
       {},
       "# Messung\n\nZeit;Temperatur\n1;2\n",
       "",
       "messreihe: -:3: kein Messwert: „Zeit“ (Kopfzeile? Option --kopf)\n",
       1},
      {"hexadecimal", {}, "0x1p3", "", kein + "„0x1p3“\n", 1},
      {"a second sign", {}, "--1", "", kein + "„--1“\n", 1},
      {"a second point", {}, "1.2.3", "", kein + "„1.2.3“\n", 1},
      {"a comma without the option",
       {},
       "3,2",
       "",
       kein + "„3,2“ (Dezimalkomma? Option --dezimalkomma)\n",
       1},
      {"a point with the option", {"-d"}, "3.2", "", kein + "„3.2“\n", 1},
      {"too large", {}, "1e999", "", kein + "„1e999“\n", 1},
      {"too small", {}, "1e-400", "", kein + "„1e-400“\n", 1},
      {"a NUL", {}, std::string("1 2\0", 4), "", kein + "„2\\x00“\n", 1},
      {"control bytes", {}, "\x1b[2J\x07", "", kein + "„\\x1b[2J\\x07“\n", 1},
      {"a line number",
       {},
       "1\n2\r\n\n# 3\n4 fuenf",
       "",
       "messreihe: -:5: kein Messwert: „fuenf“\n",
       1},
      {"cut to 40 bytes",
       {},
       std::string(150, '9'),
       "",
       kein + "„" + std::string(40, '9') + "…“\n",
       1},
      {"no values", {}, "", "", "messreihe: keine Messwerte\n", 1},
      {"only comments", {}, "# 1 2 3\n\n", "", "messreihe: keine Messwerte\n", 1},
      {"a mean out of range",
       {},
       "1e308 1e308",
       "",
       "messreihe: Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich von "
       "double\n",
       1},
      {"a spread out of range",
       {},
       "1e200 -1e200",
       "",
       "messreihe: Streuung nicht endlich: die Summe der Abweichungsquadrate verlässt den "
       "Wertebereich von double\n",
       1},
      // Squared deviations of 1e-200 and 5e-161 fall below the normal range of double: the
      // spread would print as 0, or with wrong digits (exact: 7.07107e-201, 3.53553e-161).
      {"a spread whose squares underflow", {"-k"}, "1e-200 3e-200", "", kUnterlauf, 1},
      {"a spread whose squares lose digits", {"-k"}, "1e-160 2e-160", "", kUnterlauf, 1},
      {"a missing file",
       {"/nonexistent/werte.txt"},
       "",
       "",
       std::string("messreihe: /nonexistent/werte.txt: ") + std::strerror(ENOENT) + "\n",
       1},
      {"a folder", {"/"}, "", "", std::string("messreihe: /: ") + std::strerror(EISDIR) + "\n", 1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// The number of characters a terminal shows for each line of text, in UTF-8.
std::vector<std::size_t> zeilenBreiten(const std::string& text) {
  // Braces give one line of width 0; round brackets would give an empty vector, and back() below
  // needs an element. Text that ends with a line end leaves a last entry of 0, which no width
  // limit minds.
  std::vector<std::size_t> breiten{0};
  for (const char c : text) {
    if (c == '\n') {
      breiten.push_back(0);
    } else if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {  // not a continuation byte
      ++breiten.back();
    }
  }
  return breiten;
}

// The help is checked for its first line, one option and its width; its full text is then what the
// other spellings of the option must also print. A change of wording thus needs no change here.
TEST(Messreihe, AnswersHelpAndVersion) {
  const Lauf hilfe = laufe({"--hilfe"});
  // rfind with position 0 can only match at the very start, so this asks whether the help begins
  // with the usage line.
  EXPECT_EQ(hilfe.ausgabe.rfind("Aufruf: messreihe [OPTION]... [DATEI]...\n", 0), 0U);
  EXPECT_NE(hilfe.ausgabe.find("--dezimalkomma"), std::string::npos);
  const std::vector<std::size_t> breiten = zeilenBreiten(hilfe.ausgabe);
  // At most 79 characters a line keeps the help within a terminal of 80 columns with no wrapping.
  // The index starts at 0, the message counts from 1.
  for (std::size_t zeile = 0; zeile < breiten.size(); ++zeile) {
    EXPECT_LE(breiten[zeile], 79U) << "line " << zeile + 1 << " of --hilfe";
  }
  // Holder and year as the licence has them, its third line.
  std::string lizenz = dateiInhalt(MESSWERTE_LICENSE);
  // Each erase drops one line with its line end. If there is no line end, find gives npos, npos +
  // 1 wraps to 0 and nothing is erased; a licence that is too short or was not read is then caught
  // by the assertion below.
  lizenz.erase(0, lizenz.find('\n') + 1);
  lizenz.erase(0, lizenz.find('\n') + 1);
  // Keeps the line end, as the expected answer to --version goes on directly after it.
  const std::string copyright = lizenz.substr(0, lizenz.find('\n') + 1);
  ASSERT_EQ(copyright.rfind("Copyright (c) 20", 0), 0U) << MESSWERTE_LICENSE;
  // --hil is enough for --hilfe because --histogramm parts from it at the third letter; the
  // shorter --h is refused as ambiguous in the next test.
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
  // Each case gives the valid input 1, so nothing but the option can be at fault, and expects no
  // report at all.
  const std::string m = "messreihe: ";
  // A message names the option as it was typed where it is unknown or ambiguous, without any
  // argument: --s=2 is shown as --s. Once an abbreviation is resolved the full name is shown, so
  // --vers=1 complains of --version. In a group such as -kx only the unknown letter is named.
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
       m + "Option „--s“ ist mehrdeutig: „--spalte“, „--stellen“ oder „--statistik“\n" + kHinweis,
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
  const std::string fehlt = std::string(": ") + std::strerror(ENOENT) + "\n";
  // What an option becomes shows in the result: taken as an option, -k shortens the report; taken
  // as a file, it fails with the reason for a missing file. With -p 2 the mean 3.175 is written as
  // 3.2 and the spread 1.17706 as 1.2.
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

  // Standard input is left as starte has it by default, since both runs read the values from the
  // file.
  Start start;
  start.umgebung = {"LC_ALL=C", "POSIXLY_CORRECT=1"};
  start.argumente = {"-k", werte};
  const Lauf vorne = starte(kProgramm, start);
  EXPECT_EQ(vorne.ausgabe, kKurz);
  EXPECT_TRUE(endeteMit(vorne, 0)) << vorne.fehler;
  // With the file first, POSIXLY_CORRECT makes -k a second file, which does not exist. The run
  // before it, with -k in front, shows that the variable does not switch options off altogether.
  start.argumente = {werte, "-k"};
  const Lauf hinten = starte(kProgramm, start);
  EXPECT_EQ(hinten.fehler, "messreihe: -k" + fehlt);
  EXPECT_TRUE(endeteMit(hinten, 1));

  // A file whose name begins with -, named as it is in its folder.
  static_cast<void>(ordner.datei("-werte.txt", "1 7 3.2 1.5"));
  start.umgebung = {"LC_ALL=C"};
  // The shell takes \"sh\" as $0, the folder as $1 and the program as $2. Only after the cd does
  // the bare name -werte.txt lead to the file, and exec puts the program in the shell's place, so
  // the status seen is its own.
  start.argumente = {"-c", R"(cd "$1" && exec "$2" -- -werte.txt --kurz)", "sh", ordner.pfad,
                     kProgramm};
  const Lauf strich = starte("/bin/sh", start);
  // The complaint is of --kurz and not of -werte.txt, so the file whose name begins with - was
  // read before it.
  EXPECT_EQ(strich.fehler, "messreihe: --kurz" + fehlt);
  // Replaces the script, the argument after -c; the folder and the program stay as they are. Now
  // -k stands before -- and is an option, so the report can be compared.
  start.argumente[1] = R"(cd "$1" && exec "$2" -k -- -werte.txt)";
  const Lauf gelesen = starte("/bin/sh", start);
  EXPECT_EQ(gelesen.ausgabe, kKurz);
  EXPECT_TRUE(endeteMit(gelesen, 0)) << gelesen.fehler;
}

// The bars of the report's values in three classes of width 2, for a line of the given width:
// the fullest class fills it after the 9 columns of bounds and count, a half rounds up.
std::string histogrammDerVierWerte(std::size_t breite) {
  // The start of each line, such as \"[1, 3) 2 \", has 9 characters. A width of 80 leaves 71 for
  // the two values of the first class and (71 + 1) / 2 = 36 for the single ones; a width of 40
  // gives 31 and 16. The width must be above 9, as the subtraction is unsigned.
  const std::size_t voll = breite - 9;
  return "\nHistogramm: 4 Werte in 3 Klassen\n"
         "[1, 3) 2 " +
         std::string(voll, '#') +
         "\n"
         "[3, 5) 1 " +
         std::string((voll + 1) / 2, '#') +
         "\n"
         "[5, 7] 1 " +
         std::string((voll + 1) / 2, '#') + "\n";
}

// The output here is read by the test and is no terminal, so the width can only come from COLUMNS
// or from the default of 80.
TEST(Messreihe, DrawsAHistogramAfterTheReport) {
  const std::string werte = "1\n7\n3.2\n1.5\n";
  struct Breite {
    const char* name;
    // Put into the environment as it stands; an empty text sets COLUMNS to nothing and must give
    // the same width as a text that is no number.
    std::string columns;
    std::size_t breite;
  };
  for (const Breite& fall : {Breite{"COLUMNS unset or not a number: 80", "", 80},
                             Breite{"COLUMNS=40", "40", 40}, Breite{"COLUMNS=x", "x", 80}}) {
    SCOPED_TRACE(fall.name);
    // The histogram follows the short and the full report alike, with the same bars.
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

// On a terminal the histogram is as wide as the terminal, whatever COLUMNS says.
TEST(Messreihe, DrawsTheHistogramAsWideAsTheTerminal) {
  const Ordner ordner;
  const std::string datei = ordner.datei("werte.txt", "1 7 3.2 1.5");
  // script runs the command on a terminal of its own, which stty sets to 50 columns before the
  // program starts. With -e script ends with the command's status, so the check for 0 below is one
  // of the program; -q drops its own messages, and /dev/null takes its record.
  Start start;
  start.argumente = {"-qec",
                     std::string("stty cols 50 && exec ") + kProgramm + " -k --histogramm " + datei,
                     "/dev/null"};
  // 70 differs both from the terminal's 50 and from the default of 80, so the bars' length tells
  // which of the three was used.
  start.umgebung = {"COLUMNS=70"};
  const Lauf lauf = starte("/usr/bin/script", start);
  std::string ausgabe = lauf.ausgabe;
  // The terminal turns each line end into CR LF on its way out; without the CRs the text can be
  // compared with the report as the program wrote it.
  ausgabe.erase(std::remove(ausgabe.begin(), ausgabe.end(), '\r'), ausgabe.end());
  // No number of classes is given here, and the path after --histogramm is read as a file and not
  // as its argument; four values then come in three classes.
  EXPECT_EQ(ausgabe, kKurz + histogrammDerVierWerte(50));
  EXPECT_TRUE(endeteMit(lauf, 0)) << lauf.fehler;
}

TEST(Messreihe, RefusesAWrongNumberOfClasses) {
  // 0 and 1001 lie just outside the range. The empty text stands for \"--histogramm=\", which is a
  // wrong count and not the same as the option without an argument.
  for (const char* klassen : {"0", "1001", "abc", "", "-3", "2x"}) {
    SCOPED_TRACE(klassen);
    pruefe({"a wrong count",
            {std::string("--histogramm=") + klassen},
            "1 2",
            "",
            std::string("messreihe: ungültige Anzahl der Klassen „") + klassen +
                "“: erlaubt sind 1 bis 1000\n" + kHinweis,
            2});
  }
  // The upper limit itself is accepted, even with far fewer values than classes.
  const Lauf tausend = laufe({"-k", "--histogramm=1000"}, "1 2");
  EXPECT_NE(tausend.ausgabe.find("\nHistogramm: 2 Werte in 1000 Klassen\n"), std::string::npos);
  EXPECT_TRUE(endeteMit(tausend, 0));
}

// Small files are read side by side; their values and their first fault still come in the
// order given. 1 to 100, one value a file: mean 50.5, spread sqrt(n (n^2 - 1) / 12) / n.
TEST(Messreihe, ReadsManySmallFilesInTheOrderGiven) {
  const Ordner ordner;
  std::vector<std::string> dateien;
  for (int i = 1; i <= 100; ++i) {
    // Each file holds its own number, so the listing shows the order in which the values were
    // joined, whatever order the files were read in.
    dateien.push_back(ordner.datei("w" + std::to_string(i), std::to_string(i).c_str()));
  }
  const Lauf lauf = laufe(dateien);
  // The first 32 characters are the count, the first value and the start of the next line. With n
  // = 100 the spread is sqrt(100 * 9999 / 12) / 100 = sqrt(83325) / 100 = 2.88661.
  EXPECT_EQ(lauf.ausgabe.substr(0, 32), "AnzahlA=100\nWertA Nr.0: 1\nWertA ");
  EXPECT_NE(lauf.ausgabe.find("WertA Nr.99: 100\nMittelwert der Messwerte: 50.5\n"
                              "Streuung der Messwerte: 2.88661\n"),
            std::string::npos);
  // Two different faults, a bad value at index 40 and a missing file at index 70. Reading side by
  // side may meet either one first, but only the one earlier in the arguments may be told.
  std::vector<std::string> fehlerhaft = dateien;
  fehlerhaft[40] = ordner.datei("falsch", "1\nzwei\n");
  fehlerhaft[70] = ordner.pfad + "/fehlt";
  pruefe({"the first fault in the order given", fehlerhaft, "", "",
          "messreihe: " + fehlerhaft[40] + ":2: kein Messwert: „zwei“\n", 1});
  // With the two faults exchanged the missing file comes first, so the result cannot rest on one
  // kind of fault going before the other.
  std::swap(fehlerhaft[40], fehlerhaft[70]);
  pruefe({"a missing file before a bad one", fehlerhaft, "", "",
          "messreihe: " + fehlerhaft[40] + ": " + std::strerror(ENOENT) + "\n", 1});
}

// Headings name each column as the first input with a header has it, though inputs without one
// (empty, comments only, an empty standard input) come before it.
TEST(Messreihe, NamesTheColumnsAsTheFirstHeaderHasThem) {
  const Ordner ordner;
  const std::string leer = ordner.datei("leer.csv", "");
  const std::string kommentar = ordner.datei("kommentar.csv", "# noch nichts\n");
  const std::string abc = ordner.datei("abc.csv", "a;b;c\n1;2;3\n4;5;6\n");
  const std::string bericht =
      "Spalte 3: c\nAnzahlA=2\nMittelwert der Messwerte: 4.5\nStreuung der Messwerte: 1.06066\n"
      "\nSpalte 2: b\nAnzahlA=2\nMittelwert der Messwerte: 3.5\nStreuung der Messwerte: "
      "1.06066\n";
  // Each list is put in front of the file with the header. Where it holds \"-\", pruefe gives an
  // empty standard input, so that input too has no header to offer.
  for (const std::vector<std::string>& vorher :
       {std::vector<std::string>{leer}, {kommentar}, {"-"}, {leer, kommentar}}) {
    // The columns are asked for as c, then b, and the reports keep that order, while the numbers
    // in the headings, 3 and 2, are their places in the header.
    std::vector<std::string> argumente = {"-k", "-K", "-s", "c,b"};
    argumente.insert(argumente.end(), vorher.begin(), vorher.end());
    argumente.push_back(abc);
    pruefe({vorher[0].c_str(), argumente, "", bericht, "", 0});
  }
  // Where no input has a header, a name has no number to be shown with.
  pruefe({"no header anywhere",
          {"-K", "-s", "c,2", leer, kommentar},
          "",
          "",
          "messreihe: keine Messwerte in Spalte „c“\n",
          1});
}

TEST(Messreihe, ReadsFilesAndStandardInputInTheOrderGiven) {
  const Ordner ordner;
  const std::string erste = ordner.datei("erste.txt", "1 7");
  const std::string letzte = ordner.datei("letzte.csv", "1.5\n");
  const std::string falsch = ordner.datei("falsch.txt", "1\n\n2 drei\n");
  // The values 1 7, 3.2 and 1.5 come from a file, standard input and a second file; the full
  // report numbers its values, so it matches only if they are joined in that order. In the last
  // case falsch.txt has a fault as well, but the missing file before it ends the run.
  const Fall faelle[] = {
      {"a file, standard input, a file", {erste, "-", letzte}, "3.2", erwarteterBericht(), "", 0},
      {"a refused value names its file and line",
       {erste, falsch},
       "",
       "",
       "messreihe: " + falsch + ":3: kein Messwert: „drei“\n",
       1},
      {"the first failing file stops the run",
       {"/nonexistent", falsch},
       "",
       "",
       std::string("messreihe: /nonexistent: ") + std::strerror(ENOENT) + "\n",
       1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// A line longer than a read block is read block by block in order; a token too long to be a
// value that straddles two blocks must still be shown with its first 40 bytes. (Found by the
// fuzzer: the part in the second block was dropped whole once the token outgrew the limit, so
// only the bytes from the first block were shown.)
TEST(Messreihe, ShowsALongTokenSplitAcrossBlocksInFull) {
  constexpr std::size_t kBlock = std::size_t{1} << 20U;
  std::string zeile;
  // Adds two bytes at a time and ends at exactly 2 * 2^20 - 10 bytes. The token after it thus has
  // its first 10 bytes in the second block and the other 140 in the third. This meets a block's
  // end only as long as the reader's blocks are 1 MiB.
  while (zeile.size() < 2 * kBlock - 10) {
    zeile += "1 ";
  }
  // An x and then 149 sevens: the first byte marks where the token starts, so a message that
  // showed a later part of it would not match.
  const std::string token = "x" + std::string(149, '7');
  const Ordner ordner;
  const std::string datei = ordner.datei("lang.txt", (zeile + token + " 2\n").c_str());
  pruefe({"a 150-byte token across the second block's end",
          {datei},
          "",
          "",
          "messreihe: " + datei + ":1: kein Messwert: „" + token.substr(0, 40) + "…“\n",
          1});
}

TEST(Messreihe, ReadsAFifoAsAFile) {
  const Ordner ordner;
  const std::string fifo = ordner.pfad + "/werte";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  // The writer needs its own thread, as opening a FIFO to write waits until someone opens it to
  // read, and here that is the program started below. The unnamed stream is closed at the end of
  // the statement, which gives the reader its end of input.
  std::thread schreiber([&] { std::ofstream(fifo, std::ios::binary) << "1 7\n3.2 1.5\n"; });
  const Lauf lauf = laufe({"--kurz", fifo});
  // Joined before the checks: a std::thread destroyed while still joinable would end the whole
  // test program.
  schreiber.join();
  EXPECT_EQ(lauf.ausgabe, kKurz);
  EXPECT_TRUE(endeteMit(lauf, 0));
}

// Repeats a text of several characters, which the constructor of std::string can only do for one.
// A count of 0 or less gives an empty string.
std::string wiederholt(const std::string& text, int mal) {
  std::string ergebnis;
  for (int i = 0; i < mal; ++i) {
    ergebnis += text;
  }
  return ergebnis;
}

// A token that can no longer be a value is refused at once, not at its end: an endless input
// would otherwise be read for ever.
TEST(Messreihe, RefusesAnEndlessTokenAtOnce) {
  // Each NUL is shown as the four characters \\x00, and the cut after 40 counts bytes of the
  // input, so the message holds 160 characters for them.
  pruefe({"/dev/zero",
          {"/dev/zero"},
          "",
          "",
          "messreihe: /dev/zero:1: kein Messwert: „" + wiederholt("\\x00", 40) + "…“\n",
          1});
}

TEST(Messreihe, RefusesAnEndlessNumberAtItsHundredAndFirstByte) {
  // The program ends while the thread is still writing. With SIGPIPE ignored, write then returns
  // -1 and the loop stops; otherwise the signal would end the test itself. The setting is not
  // restored here.
  std::signal(SIGPIPE, SIG_IGN);
  const Ordner ordner;
  const std::string fifo = ordner.pfad + "/endlos";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  constexpr std::size_t kGrenze = std::size_t{256} << 20U;  // so that a failing run still ends
  // Only the thread changes this, and it is read only after join, so it needs no lock.
  std::size_t geschrieben = 0;
  std::thread schreiber([&] {
    // Waits here until the program opens the FIFO to read.
    const int ende = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    const std::string fuenfen(1 << 16, '5');
    // Two good values come first, so the endless number is refused in the middle of a line and not
    // as the first token.
    if (ende >= 0 && write(ende, "1 2 ", 4) == 4) {
      // Ends when write fails, because the reader is gone, or when the limit is reached. A write
      // may take fewer bytes than offered; all of them are fives, so the next one can start from
      // the beginning again.
      for (ssize_t n = 1; n > 0 && geschrieben < kGrenze;) {
        n = write(ende, fuenfen.data(), fuenfen.size());
        // Counts only what was written: a result of -1 turned into std::size_t would be a huge
        // number and break the check below.
        geschrieben += n > 0 ? static_cast<std::size_t>(n) : 0;
      }
    }
    close(ende);
  });
  const Lauf lauf = laufe({fifo});
  schreiber.join();
  EXPECT_EQ(lauf.fehler,
            "messreihe: " + fifo + ":1: kein Messwert: „" + std::string(40, '5') + "…“\n");
  EXPECT_TRUE(endeteMit(lauf, 1)) << "wait status " << lauf.status;
  // This shows that the program gave up by itself. The count may be well above what it read, since
  // the pipe holds bytes of its own, so only the limit is compared.
  EXPECT_LT(geschrieben, kGrenze);
}

// A header line is bounded as every line is: one that never ends is refused at once, whether
// columns are read or not (without columns it was once read for ever).
TEST(Messreihe, RefusesAnEndlessHeaderAtOnce) {
  // The second argument names each case in a failure: the file itself, -k, -d or -s. Only the last
  // case reads columns; the others skip the header, which must be bounded all the same.
  const std::vector<std::string> faelle[] = {{"-K", "/dev/zero"},
                                             {"-K", "-k", "/dev/zero"},
                                             {"-K", "-d", "/dev/zero"},
                                             {"-K", "-s", "1", "/dev/zero"}};
  for (const std::vector<std::string>& argumente : faelle) {
    pruefe({argumente[1].c_str(), argumente, "", "",
            "messreihe: /dev/zero:1: die Kopfzeile ist länger als 1 MiB\n", 1});
  }
}

// A shell may pass on a non-blocking standard input; an empty read then is no error.
TEST(Messreihe, WaitsForANonBlockingStandardInput) {
  Start start;
  start.argumente = {"--kurz"};
  start.eingabe = Eingabe::NichtBlockierend;
  // The values stand on two lines, so a reader that took the first empty read for the end could
  // miss some of them; the count in the report would show it.
  start.daten = "1 7\n3.2 1.5\n";
  const Lauf lauf = starte(kProgramm, start);
  EXPECT_EQ(lauf.ausgabe, kKurz);
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
}

// A terminal left non-blocking, or such a pipe, fills up while the report is written: the
// writer waits for room rather than stop with EAGAIN after a part.
TEST(Messreihe, WaitsForANonBlockingStandardOutput) {
  // The lines of the values alone take some 418 kB, well beyond the 64 KiB a pipe holds on Linux
  // by default, so the output must fill up while the program still writes.
  constexpr int kAnzahl = 20000;  // a listing larger than a pipe holds
  std::string eingabe;
  std::string bericht = "AnzahlA=" + std::to_string(kAnzahl) + "\n";
  for (int i = 1; i <= kAnzahl; ++i) {
    eingabe += std::to_string(i) + "\n";
    // The report counts from 0 while the values start at 1. No value has more than five digits, so
    // the default of six writes each one in full.
    bericht += "WertA Nr." + std::to_string(i - 1) + ": " + std::to_string(i) + "\n";
  }
  // 1 to n: mean (n + 1) / 2, spread sqrt(n (n^2 - 1) / 12) / n = 40.8248 for n = 20000.
  bericht += "Mittelwert der Messwerte: 10000.5\nStreuung der Messwerte: 40.8248\n";
  Start start;
  start.eingabe = Eingabe::Daten;
  start.daten = eingabe;
  start.ausgabe = Ausgabe::NichtBlockierend;
  const Lauf lauf = starte(kProgramm, start);
  // Compared as a condition and not with EXPECT_EQ, which would print both long texts; the two
  // sizes are enough to tell a report that was cut short.
  EXPECT_TRUE(lauf.ausgabe == bericht) << lauf.ausgabe.size() << " bytes, not " << bericht.size();
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
}

TEST(Messreihe, NamesAFileItMayNotRead) {
  // Permissions do not hold root back from reading, so the run would succeed and the expected
  // failure could not come.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root may read any file";
  }
  const Ordner ordner;
  const std::string gesperrt = ordner.datei("gesperrt.txt", "1");
  // Takes every permission away after the file is written; the folder still lets the program find
  // it, so the reason is EACCES and not ENOENT.
  ASSERT_EQ(chmod(gesperrt.c_str(), 0), 0);
  pruefe({"no permission",
          {gesperrt},
          "",
          "",
          "messreihe: " + gesperrt + ": " + std::strerror(EACCES) + "\n",
          1});
}

TEST(Messreihe, FailsWhenTheReportCannotBeWritten) {
  struct Ziel {
    const char* name;
    Ausgabe ausgabe;
    // The errno value whose text must follow \"Schreibfehler: \".
    int grund;
  };
  for (const Ziel& ziel : {Ziel{"full device", Ausgabe::VollesGeraet, ENOSPC},
                           Ziel{"closed output", Ausgabe::Geschlossen, EBADF}}) {
    SCOPED_TRACE(ziel.name);
    // The report is tiny, so the fault may only show once buffered output is written out; the
    // program must still notice it and end with 1.
    const Lauf lauf = laufe({}, "1 2", ziel.ausgabe);
    EXPECT_EQ(lauf.fehler,
              std::string("messreihe: Schreibfehler: ") + std::strerror(ziel.grund) + "\n");
    EXPECT_TRUE(endeteMit(lauf, 1)) << "wait status " << lauf.status;
  }
  // Like any Unix filter: SIGPIPE ends it, with no message of its own.
  const Lauf lauf = laufe({}, "1 2", Ausgabe::OhneLeser);
  // Asks for an end by the signal itself, which the shell and other parents can tell from a
  // failure with an exit status.
  EXPECT_TRUE(endeteDurch(lauf, SIGPIPE)) << "wait status " << lauf.status;
  EXPECT_EQ(lauf.fehler, "");
}

// 2^20 values, 0.5 and 1.5 in turn: the mean is 1 and every squared deviation 0.25, all exact
// in binary, so the spread is sqrt(2^20 * 0.25) / 2^20 = 2^-11 = 0.00048828125. The input is
// several read blocks long, with lines of an odd length, so values, comments and CRLFs fall
// across block boundaries.
TEST(Messreihe, ReadsALargeInputAcrossManyBlocks) {
  constexpr int kPaare = 1 << 19;
  const std::string kurz =
      "AnzahlA=1048576\nMittelwert der Messwerte: 1\nStreuung der Messwerte: 0.000488281\n";
  std::string zeilen;
  std::string eineZeile;
  for (int i = 0; i < kPaare; ++i) {
    // The two kinds of line are 14 and 11 bytes long. A pair of them takes 25 bytes, an odd
    // number, so against blocks whose size is a power of two the place of the cut shifts from
    // block to block. All lines together come to 6553600 bytes, or 6.25 MiB.
    zeilen += i % 2 == 0 ? "5e-1;1.5 # x\r\n" : "0.50\t15E-1\n";
    // Eight bytes for two values, 4 MiB in all with no line end.
    eineZeile += "0.5 1.5 ";
  }
  pruefe({"many lines", {"-k"}, zeilen, kurz, "", 0});
  // No line end at all: the reader must still not gather more than a block.
  pruefe({"one long line", {"-k"}, eineZeile, kurz, "", 0});
  pruefe({"a refusal deep in the input",
          {"-k"},
          zeilen + "1\n2 x",
          "",
          "messreihe: -:" + std::to_string(kPaare + 2) + ": kein Messwert: „x“\n",
          1});

  const Lauf voll = laufe({}, zeilen);
  // Fatal, since the checks below cut pieces out of the output and would say nothing useful about
  // a failed run.
  ASSERT_TRUE(endeteMit(voll, 0));
  // From the short report only the lines after the count are kept, as in the full report the
  // listing stands between the count and the mean.
  const std::string ende = "WertA Nr.1048575: 1.5\n" + kurz.substr(kurz.find('\n') + 1);
  // Guards the subtraction below: the sizes are unsigned, and an output shorter than ende would
  // wrap and make substr throw.
  ASSERT_GT(voll.ausgabe.size(), ende.size());
  EXPECT_EQ(voll.ausgabe.substr(voll.ausgabe.size() - ende.size()), ende);
  // A look into the middle of the listing: values with an even number are 0.5, the odd ones 1.5.
  // One value lost or read twice before this point would swap them.
  EXPECT_NE(voll.ausgabe.find("\nWertA Nr.524288: 0.5\nWertA Nr.524289: 1.5\n"), std::string::npos);
}

// A German spreadsheet's CSV export: byte order mark, header, ';', decimal comma, CRLF. Its
// second column holds the report's values.
const std::string kExport =
    "\xef\xbb\xbfZeit;Temperatur;Druck\r\n"
    "2026-12-22T12:00;1;1013,1\r\n"
    "2026-12-22T12:01;7;1013,5\r\n"
    "2026-12-22T12:02;3,2;1012,9\r\n"
    "2026-12-22T12:03;1,5;1013\r\n";

// Count, mean and spread of 1013.1, 1013.5, 1012.9 and 1013: 4052.5 / 4 = 1013.125, exact in
// binary, so six digits are a tie, rounded to even; the squared deviations 0.000625, 0.140625,
// 0.050625, 0.015625 sum to 0.2075, sqrt(0.2075) / 4 = 0.113880.
const char* const kDruck =
    "AnzahlA=4\nMittelwert der Messwerte: 1013.12\nStreuung der Messwerte: 0.11388\n";

TEST(Messreihe, ReadsTheColumnsOfATable) {
  const std::string bericht = erwarteterBericht();
  // Columns count from 1, and more than one column gives a heading for each report, in the order
  // asked for. Without -t the fields end at ';' or at blanks, as the logger's table shows; with -t
  // only the given character ends them, so \"a b\" before a tab is one field. A quoted field may
  // hold the separator, and \"\" in it stands for one quote. With -l the lines b and c;, which
  // lack a second value, are passed over.
  const Fall faelle[] = {
      {"a German export by number", {"-d", "-K", "-s", "2"}, kExport, bericht, "", 0},
      {"by name", {"-d", "--kopf", "--spalte=Temperatur"}, kExport, bericht, "", 0},
      {"two columns, a report each",
       {"-d", "-K", "-k", "-s", "2", "-s", "Druck"},
       kExport,
       std::string("Spalte 2: Temperatur\n") + kKurz + "\nSpalte 3: Druck\n" + kDruck,
       "",
       0},
      {"a list of columns",
       {"-d", "-K", "-k", "-s", "3,2"},
       kExport,
       std::string("Spalte 3: Druck\n") + kDruck + "\nSpalte 2: Temperatur\n" + kKurz,
       "",
       0},
      {"two columns without a header",
       {"-k", "-s", "1,2"},
       "1;10\n7;70\n",
       // sqrt(9 + 9) / 2 and sqrt(900 + 900) / 2
       "Spalte 1\nAnzahlA=2\nMittelwert der Messwerte: 4\nStreuung der Messwerte: 2.12132\n\n"
       "Spalte 2\nAnzahlA=2\nMittelwert der Messwerte: 40\nStreuung der Messwerte: 21.2132\n",
       "",
       0},
      {"a logger's table: a time stamp, then values, blanks between",
       {"-s", "2"},
       "2026-12-22T12:00:01 1 1013\n2026-12-22T12:00:02\t7  1013\n  2026-12-22T12:00:03 3.2 x\n"
       "# Pause\n\n2026-12-22T12:00:05 1.5 1013\n",
       bericht,
       "",
       0},
      {"an empty field between two ';'",
       {"-k", "-s", "3"},
       "x;;1\nx;;7\nx; ;3.2\nx;;1.5;\n",
       kKurz,
       "",
       0},
      {"-t , with blanks around the fields",
       {"-k", "-t", ",", "-s", "2"},
       "a, 1 ,b\na,7\na , 3.2\na,1.5,\n",
       kKurz,
       "",
       0},
      {"-t \\t", {"-k", "-t", "\\t", "-s", "2"}, "a b\t1\na b\t7\na\t3.2\na\t1.5\n", kKurz, "", 0},
      {"-t with a tab itself",
       {"-k", "-t", "\t", "-s", "2"},
       "a b\t1\na\t7\na\t3.2\na\t1.5\n",
       kKurz,
       "",
       0},
      {"-t ' ': each space ends a field",
       {"-k", "-t", " ", "-s", "3"},
       "a  1\nb c 7\nd  3.2\ne  1.5\n",
       kKurz,
       "",
       0},
      {"quoted fields",
       {"-k", "-d", "-t", ";", "-s", "2"},
       "\"a;b\";\"1\"\n\"c \"\"d\"\"\";7\nx;\"3,2\"\n\"\";1,5\n",
       kKurz,
       "",
       0},
      {"a byte order mark without options",
       {"-k"},
       "\xef\xbb\xbf"
       "1 7 3.2 1.5",
       kKurz,
       "",
       0},
      {"--kopf without --spalte skips the header",
       {"-k", "-K"},
       "# Messreihe\n\nWerte von heute\n1 7\n3.2 1.5\n",
       kKurz,
       "",
       0},
      {"gaps skipped with --luecken",
       {"-k", "-l", "-s", "2"},
       "a;1\nb\nc;\nd;7;x\ne;3.2\nf;1.5\n",
       kKurz,
       "",
       0},
      {"--stellen=17",
       {"-p", "17", "-s", "1"},
       "1000000.2\n1000000.1\n",
       "AnzahlA=2\nWertA Nr.0: 1000000.2\nWertA Nr.1: 1000000.1\n"
       "Mittelwert der Messwerte: 1000000.1499999999\n"
       "Streuung der Messwerte: 0.035355339051095572\n",
       "",
       0},
      {"--stellen=1",
       {"--stellen=1"},
       "1 7 3.2 1.5",
       "AnzahlA=4\nWertA Nr.0: 1\nWertA Nr.1: 7\nWertA Nr.2: 3\nWertA Nr.3: 2\n"
       "Mittelwert der Messwerte: 3\nStreuung der Messwerte: 1\n",
       "",
       0},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// Each header is its own input's: a name may stand in another column in the next file.
TEST(Messreihe, LooksUpANameInEachInputsOwnHeader) {
  const Ordner ordner;
  const std::string erste = ordner.datei("erste.csv", "Zeit;Temperatur\na;1\nb;7\n");
  // The comment before the header must not be taken for it. Temperatur is column 1 here and column
  // 2 in the first file, so a place kept from the first header would read the letters c and d.
  const std::string zweite = ordner.datei("zweite.csv", "# neu\nTemperatur;Zeit\n3.2;c\n1.5;d\n");
  const std::string ohne = ordner.datei("ohne.csv", "Zeit;Druck\na;1013\n");
  // The values 1 and 7 from the first file and 3.2 and 1.5 from the second make up the known
  // report only if the name is looked up again for each file.
  pruefe({"two headers", {"-k", "-K", "-s", "Temperatur", erste, zweite}, "", kKurz, "", 0});
  pruefe({"a header without the name",
          {"-k", "-K", "-s", "Temperatur", erste, ohne},
          "",
          "",
          "messreihe: " + ohne +
              ":1: keine Spalte „Temperatur“ in der Kopfzeile; sie hat „Zeit“, „Druck“\n",
          1});
}

TEST(Messreihe, RefusesWhatIsWrongInATable) {
  // Ends before the line number, so that each case adds its own.
  const std::string m = "messreihe: -:";
  const Fall faelle[] = {
      {"no such field",
       {"-K", "-s", "Druck"},
       "Zeit;Temperatur;Druck\na;1;2\nb;3\n",
       "",
       m + "3: keine Spalte 3 („Druck“)\n",
       1},
      {"an empty field", {"-s", "2"}, "a;1\nb;\n", "", m + "2: Spalte 2 ist leer\n", 1},
      {"a field that is no value",
       {"-K", "-s", "2"},
       "Zeit;Temperatur\na;warm\n",
       "",
       m + "2: Spalte 2 („Temperatur“): kein Messwert: „warm“\n",
       1},
      {"a header without --kopf",
       {"-s", "2"},
       "Zeit;Temperatur\na;1\n",
       "",
       m + "1: Spalte 2: kein Messwert: „Temperatur“ (Kopfzeile? Option --kopf)\n",
       1},
      {"a quote that runs past the line's end",
       {"-s", "1"},
       "1;\"a\n2;b\"\n",
       "",
       m + "1: ein Feld in Anführungszeichen reicht über das Zeilenende\n",
       1},
      {"more after the closing quote",
       {"-s", "1"},
       "1;\"a\"b\n",
       "",
       m + "1: nach dem schließenden Anführungszeichen folgt mehr\n",
       1},
      // The first fault in input order wins, whichever column it is in.
      {"the first fault in input order",
       {"-s", "3", "-s", "2"},
       "a;1;1\nb;x;\nc;;1\n",
       "",
       m + "2: Spalte 2: kein Messwert: „x“\n",
       1},
      {"a column left without values",
       {"-l", "-s", "1", "-s", "2"},
       "1\n2;\n",
       "",
       "messreihe: keine Messwerte in Spalte 2\n",
       1},
      // Which of two columns a name means cannot be guessed.
      {"a name the header has twice",
       {"-K", "-s", "T"},
       "T;p;T\n1;2;3\n",
       "",
       m + "1: Spalte „T“ steht zweimal in der Kopfzeile, als Spalte 1 und 3; eine Nummer wählt "
           "eine davon\n",
       1},
      {"a byte order mark inside is a byte",
       {"-k"},
       "1\n\xef\xbb\xbf"
       "2\n",
       "",
       m + "2: kein Messwert: „\\xef\\xbb\\xbf2“\n",
       1},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// A separator that numbers are written with would split them silently: 1.5.2.5 split at '.'
// reads as 1.
TEST(Messreihe, RefusesASeparatorThatNumbersAreWrittenWith) {
  // A type without a name is enough here: trenner serves as the case's name, as the option's
  // argument and in the expected message, and grund is the reason given after it.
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
    // The separator is a separate argument after -t, so even \"-\" must be taken as its value, and
    // not as standard input or as the start of an option. The status is 2: the separator is
    // refused as an option, before any value counts.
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
  // Each option here is known and well formed except in the last three cases; what is wrong is how
  // they go together, so the message names the option that is missing or the two that exclude each
  // other. In the list 1,,2 the empty piece between the commas is refused and not passed over.
  const Fall faelle[] = {
      {"-t , with the decimal comma",
       {"-d", "-t", ",", "-s", "1"},
       "1",
       "",
       m +
           "„-t ,“ und --dezimalkomma schließen sich aus: das Komma wäre Feldtrenner und "
           "Dezimalzeichen zugleich (ein anderer Trenner, etwa -t \";\", löst es)\n" +
           kHinweis,
       2},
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

namespace {

// The figures of the four values 1, 7, 3.2, 1.5 (sorted 1, 1.5, 3.2, 7; mean 3.175, squared
// deviations 22.1675), as R and datamash give them.
const std::string kStatistikDerVierWerte =
    "\nMinimum: 1\nMaximum: 7\nSpannweite (Maximum − Minimum): 6\nMedian: 2.35\n"
    "Erstes Quartil (25 %): 1.375\nDrittes Quartil (75 %): 4.15\n"
    "Standardabweichung mit n: 2.35412\nStandardabweichung mit n − 1 (s): 2.7183\n"
    "Standardunsicherheit des Mittelwerts (s/√n): 1.35915\n"
    "95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): "
    "-1.15043 … 7.50043\n";

// 1 2 3 (mean 2, spread sqrt(2) / 3) against 4 6 8 and 11 12 13: Welch's figures from R's
// t.test(b, a).
const std::string kSpalteEins =
    "AnzahlA=3\nMittelwert der Messwerte: 2\nStreuung der Messwerte: 0.471405\n";

}  // namespace

// Every option of the statistics, the files as series, the comparison and the formats, on
// series small enough to work by hand.
TEST(Messreihe, WritesStatisticsComparisonsAndTables) {
  const Ordner ordner;
  // The two files have the same spread and means of 2 and 12, so a comparison finds a clear
  // difference between them.
  const std::string a = ordner.datei("a.txt", "1 2 3\n");
  const std::string b = ordner.datei("b.txt", "11\n12\n13\n");
  const std::string vier = "1 7 3.2 1.5";
  // Column 1 is 1, 2, 3 and column 2 is 4, 6, 8, with variances 1 and 4. Welch's degrees of
  // freedom are (1/3 + 4/3)^2 / ((1/3)^2 / 2 + (4/3)^2 / 2) = 2.94118.
  const std::string zwei = "1 4\n2 6\n3 8\n";
  const std::string m = "messreihe: ";
  // The heading line of the TSV table with --statistik, without its line end; the case that uses
  // it adds the line end and the row of values.
  const std::string tsvKopf =
      "nummer\tname\tanzahl\tmittelwert\tstreuung\tminimum\tmaximum\tspannweite\tmedian\tq1\tq3\t"
      "standardabweichung_n\tstandardabweichung_n1\tunsicherheit\tvertrauen_unten\t"
      "vertrauen_oben";
  // The quartiles lie between sorted values: for n = 4 the first is at 0.25 * 3 = 0.75, so 1 +
  // 0.75 * 0.5 = 1.375, and the third at 2.25, so 3.2 + 0.25 * 3.8 = 4.15. A comparison takes the
  // first series as its base: columns 1,2 give 6 - 2 = 4, while 2,1 in the CSV case gives -4, and
  // the first row leaves the comparison's fields empty. In the JSON case 0.2 is the bound of both
  // classes and counts in the second.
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
       "95-%-Vertrauensbereich des Mittelwerts (Student-t, n − 1 Freiheitsgrade): -1.15 … 7.5\n",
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
       "bestimmt (ein einziger Wert: n − 1 = 0)\n",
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
      {"--ausgabe=tsv with --statistik",
       {"--ausgabe=tsv", "--statistik"},
       vier,
       tsvKopf + "\n1\t-\t4\t3.175\t1.17706\t1\t7\t6\t2.35\t1.375\t4.15\t2.35412\t2.7183\t"
                 "1.35915\t-1.15043\t7.50043\n",
       "",
       0},
      {"--ausgabe=csv: ';', decimal comma, BOM, CRLF, quoted names",
       {"--ausgabe=csv", "-K", "-s", "2,1", "-t", "\\t", "--vergleich"},
       "Zeit\tT; \"innen\"\n1\t4\n2\t6\n3\t8\n",
       "\xef\xbb\xbfnummer;name;anzahl;mittelwert;streuung;differenz;differenz_unten;"
       "differenz_oben;freiheitsgrade;p;unterschied\r\n"
       "1;\"Spalte 2: T; \"\"innen\"\"\";3;6;0,942809;;;;;;\r\n"
       "2;Spalte 1: Zeit;3;2;0,471405;-4;-8,1554;0,1554;2,94118;0,0547868;nein\r\n",
       "",
       0},
      // (0.1 + 0.2 + 0.3) / 3 is 0.20000000000000004, and the spread 0.04714045207910317, as
      // Python's shortest repr has them; the name escaped as RFC 8259 has it.
      {"--ausgabe=json: exact numbers, escaped names, the classes",
       {"--ausgabe=json", "-K", "-s", "1", "-t", ";", "--histogramm=2"},
       "\"a\\\"\"\xc2\xb0\t\"\n0.1\n0.2\n0.3\n",
       "[\n{\"nummer\": 1, \"name\": \"Spalte 1: a\\\\\\\"\xc2\xb0\\u0009\", \"anzahl\": 3, "
       "\"mittelwert\": 0.20000000000000004, \"streuung\": 0.04714045207910317, "
       "\"histogramm\": [{\"von\": 0.1, \"bis\": 0.2, \"anzahl\": 1}, "
       "{\"von\": 0.2, \"bis\": 0.3, \"anzahl\": 2}]}\n]\n",
       "",
       0},
      {"--ausgabe refuses as the report does",
       {"--ausgabe=json"},
       "1 x",
       "",
       m + "-:1: kein Messwert: „x“\n",
       1},
      {"a wrong format",
       {"--ausgabe=xml"},
       vier,
       "",
       m + "ungültiges Ausgabeformat „xml“: erlaubt sind tsv, csv und json\n" + kHinweis,
       2},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}
