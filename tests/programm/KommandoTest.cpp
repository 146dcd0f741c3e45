// messreihe end to end: help, version, and the options it refuses alone or together.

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

#include "Programm.h"

namespace {

TEST(Messreihe, AnswersHelpVersionAndWrongOptions) {
  const Lauf hilfe = laufe({"--hilfe"});
  EXPECT_EQ(hilfe.ausgabe.rfind("Aufruf: messreihe [OPTION]... [DATEI]...\n", 0), 0U);
  EXPECT_NE(hilfe.ausgabe.find("--dezimalkomma"), std::string::npos);
  const Fall faelle[] = {
      {"--hilfe", {"--hilfe"}, "", hilfe.ausgabe, "", 0},
      {"-h", {"-h"}, "", hilfe.ausgabe, "", 0},
      {"--help", {"--help"}, "", hilfe.ausgabe, "", 0},
      {"--version", {"--version"}, "", "messreihe " MESSREIHE_VERSION "\n", "", 0},
      {"an unknown short option",
       {"-x"},
       "1",
       "",
       "messreihe: ungültige Option „-x“\n" + kHinweis,
       2},
      {"an unknown long option",
       {"--lang"},
       "1",
       "",
       "messreihe: ungültige Option „--lang“\n" + kHinweis,
       2},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

TEST(Messreihe, RefusesOptionsThatDoNotFit) {
  const std::string m = "messreihe: ";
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
      {"a missing argument",
       {"-s"},
       "1",
       "",
       m + "Option „-s“ braucht ein Argument\n" + kHinweis,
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
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

}  // namespace
