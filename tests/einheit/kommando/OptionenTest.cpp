// The command line on its own: which options set what, the inputs, and the message for what does
// not do, without starting the program.

#include <gtest/gtest.h>
#include <kommando/Optionen.h>

#include <string>
#include <vector>

#include "Kind.h"

namespace {

// Holds the return value and both out-parameters of one leseOptionen call, so that a test can
// check a single member of the result, as in lies({"-h"}).befehl.
struct Gelesen {
  messreihe::Befehl befehl = messreihe::Befehl::Falsch;
  messreihe::Optionen optionen;
  std::string fehler;
};

// Runs leseOptionen on the arguments as a program would get them. It takes them by value because
// it puts the program name in front: {"-p", "0"} becomes three strings, and the count passed on is
// 3.
Gelesen lies(std::vector<std::string> argumente) {
  argumente.insert(argumente.begin(), "messreihe");
  // Taken only after the insertion, which shifts the strings and may reallocate them, so that
  // earlier pointers into them would dangle.
  std::vector<char*> argv = zeiger(argumente);
  Gelesen gelesen;
  gelesen.befehl = messreihe::leseOptionen(static_cast<int>(argumente.size()), argv.data(),
                                           gelesen.optionen, gelesen.fehler);
  return gelesen;
}

TEST(Optionen, SetWhatTheyNameAndTakeTheInputs) {
  // An empty command line is still a report: the one input is "-", and the number of digits is 6.
  const Gelesen nichts = lies({});
  EXPECT_EQ(nichts.befehl, messreihe::Befehl::Bericht);
  EXPECT_EQ(nichts.optionen.dateien, (std::vector<std::string>{"-"}));
  EXPECT_FALSE(nichts.optionen.bericht.kurz);
  EXPECT_EQ(nichts.optionen.bericht.stellen, 6);

  // Short and long forms are mixed, with arguments both apart and after "=". The separator is
  // given as two characters, a backslash and a t, and has to arrive as one tab.
  const Gelesen alle = lies({"-k", "-d", "-K", "-l", "-s", "2,Druck", "--spalte=4", "-t", "\\t",
                             "-p", "17", "--histogramm=12", "a.csv", "-"});
  ASSERT_EQ(alle.befehl, messreihe::Befehl::Bericht) << alle.fehler;
  const messreihe::Optionen& o = alle.optionen;
  EXPECT_TRUE(o.bericht.kurz);
  EXPECT_TRUE(o.lesart.dezimalkomma);
  EXPECT_TRUE(o.lesart.kopf);
  EXPECT_TRUE(o.lesart.luecken);
  EXPECT_EQ(o.lesart.trennung, messreihe::Trennung::mit('\t'));
  EXPECT_EQ(o.bericht.stellen, 17);
  EXPECT_TRUE(o.bericht.histogramm);
  EXPECT_EQ(o.bericht.klassen, 12);
  // Both column options add to one list: "2,Druck" gives two entries and --spalte=4 the third. The
  // size is asserted because the next lines index into it.
  ASSERT_EQ(o.lesart.spalten.size(), 3U);
  EXPECT_EQ(o.lesart.spalten[0].nummer, 2U);
  EXPECT_EQ(o.lesart.spalten[1].name, "Druck");
  // Number 0 marks a column given by name, as numbers start at 1.
  EXPECT_EQ(o.lesart.spalten[1].nummer, 0U);
  EXPECT_EQ(o.lesart.spalten[2].nummer, 4U);
  EXPECT_EQ(o.dateien, (std::vector<std::string>{"a.csv", "-"}));

  EXPECT_EQ(lies({"--histogramm"}).optionen.bericht.klassen, 0);  // Sturges' rule
  EXPECT_EQ(lies({"-h"}).befehl, messreihe::Befehl::Hilfe);
  EXPECT_EQ(lies({"--hilfe"}).befehl, messreihe::Befehl::Hilfe);
  EXPECT_EQ(lies({"--version"}).befehl, messreihe::Befehl::Version);
}

// A key of several parts, in the order given, with the time stamps' span among them.
TEST(Optionen, TakeTheGroupKeyPartByPart) {
  const Gelesen gelesen = lies({"-K", "-s", "3", "--gruppe=Sensor, Ort", "--zeit=#1", "--je=woche",
                                "--gruppe", "\"2\"", "--zeitformat=%d/%m/%Y"});
  ASSERT_EQ(gelesen.befehl, messreihe::Befehl::Bericht) << gelesen.fehler;
  const messreihe::Lesart& lesart = gelesen.optionen.lesart;
  // Inner braces hold number, name and whether "#" forced the number; the outer flag is true for
  // the part from --zeit. The comma in "Sensor, Ort" does not split it, and the quoted 2 is a
  // name, so its number is 0.
  const std::vector<messreihe::Gruppenteil> erwartet = {
      {{0, "Sensor, Ort", false}, false}, {{1, "", true}, true}, {{0, "2", false}, false}};
  EXPECT_EQ(lesart.gruppen, erwartet);
  EXPECT_EQ(lesart.je, messreihe::Spanne::Woche);
  EXPECT_EQ(lesart.zeitformat, "%d/%m/%Y");
}

TEST(Optionen, SayWhatDoesNotDo) {
  struct Fall {
    std::vector<std::string> argumente;
    const char* fehler;
  };
  // Each row should fail for one reason only, so rows about --zeit, --je or a group's column also
  // carry "-s", "2", and the separator "ab" comes with a column. 0 and 18 lie just outside 1 to
  // 17, 1001 just above 1000, and "1,,2" has an empty middle part.
  const Fall faelle[] = {
      {{"-p", "0"}, "ungültige Anzahl der Stellen „0“: erlaubt sind 1 bis 17"},
      {{"-p", "18"}, "ungültige Anzahl der Stellen „18“: erlaubt sind 1 bis 17"},
      {{"--histogramm=1001"}, "ungültige Anzahl der Klassen „1001“: erlaubt sind 1 bis 1000"},
      {{"-s", "1,,2"}, "ungültige Spalte „“: eine Nummer ab 1 oder ein Name aus der Kopfzeile"},
      {{"-s", "1", "-t", "ab"}, "ungültiger Trenner „ab“: ein Zeichen, oder \\t für den Tabulator"},
      {{"--s=1"},
       "Option „--s“ ist mehrdeutig: „--spalte“, „--stellen“, „--statistik“ oder „--still“"},
      {{"--kurz=1"}, "Option „--kurz“ erlaubt kein Argument"},
      {{"--spalte"}, "Option „--spalte“ braucht ein Argument"},
      {{"-x"}, "ungültige Option „-x“"},
      {{"--gruppe=1"},
       "--gruppe braucht --spalte: die Spalten, deren Werte je Gruppe eine Reihe sind"},
      {{"-s", "2", "--gruppe=0"},
       "ungültige Spalte „0“ für --gruppe: eine Nummer ab 1 oder ein Name aus der Kopfzeile"},
      {{"-s", "2", "--gruppe=Ort"},
       "Spalte „Ort“: ein Name braucht eine Kopfzeile (Option --kopf)"},
      {{"-s", "2", "--zeit=1"},
       "--zeit braucht --je=stunde|tag|woche|monat|jahr: die Zeitspanne einer Gruppe"},
      {{"-s", "2", "--zeit=1", "--zeit=3", "--je=tag"},
       "--zeit nur einmal: die Zeitstempel einer Spalte teilen die Datensätze ein"},
      {{"-s", "2", "--zeit=1", "--je=minute"},
       "ungültige Zeitspanne „minute“ für --je: erlaubt sind stunde, tag, woche, monat und jahr"},
      {{"-s", "2", "--je=tag"}, "--je gilt nur mit --zeit=SPALTE, der Spalte der Zeitstempel"},
      {{"-s", "2", "--zeitformat=%Y"},
       "--zeitformat gilt nur mit --zeit=SPALTE, der Spalte der Zeitstempel"},
  };
  for (const Fall& fall : faelle) {
    // The message names the row in a failure, since the loop goes on after a failed EXPECT.
    SCOPED_TRACE(fall.fehler);
    const Gelesen gelesen = lies(fall.argumente);
    EXPECT_EQ(gelesen.befehl, messreihe::Befehl::Falsch);
    EXPECT_EQ(gelesen.fehler, fall.fehler);
  }
}

// GNU's way: options anywhere among the files, and after -- everything is a file.
TEST(Optionen, StandAnywhereUntilTwoDashes) {
  // The -k between two files still counts as an option. After "--", which is itself dropped, "-d"
  // is a file name, so the decimal comma stays off.
  const Gelesen gelesen = lies({"a.txt", "-k", "b.txt", "--", "-d", "-"});
  ASSERT_EQ(gelesen.befehl, messreihe::Befehl::Bericht) << gelesen.fehler;
  EXPECT_TRUE(gelesen.optionen.bericht.kurz);
  EXPECT_FALSE(gelesen.optionen.lesart.dezimalkomma);
  EXPECT_EQ(gelesen.optionen.dateien, (std::vector<std::string>{"a.txt", "b.txt", "-d", "-"}));
}

}  // namespace
