// The bash completion a table makes, run in bash: kinds of option the program's own table does
// not have all of (a short form with words, an argument that may be left out with words), so
// that the script is right for any table, not only for today's options.

#include <gtest/gtest.h>
#include <kommando/Vervollstaendigung.h>

#include <string>
#include <vector>

#include "Kind.h"

namespace {

using messreihe::Argument;
using messreihe::Befehl;
using messreihe::Ergaenzung;

// The fixture's entries; the setters are not called here.
constexpr messreihe::Optionseintrag kTabelle[] = {
    {"farbe", nullptr, 'f', Argument::Pflicht, "", Ergaenzung::Woerter, "rot gruen blau", nullptr,
     Befehl::Bericht, "x"},
    {"gruen", nullptr, 'g', Argument::Wahl, "TON", Ergaenzung::Woerter, "hell dunkel", nullptr,
     Befehl::Bericht, "x"},
    {"spalte", nullptr, 's', Argument::Pflicht, "SPALTE", Ergaenzung::Nichts, "", nullptr,
     Befehl::Bericht, "x"},
    {"stufe", nullptr, 0, Argument::Wahl, "N", Ergaenzung::Nichts, "", nullptr, Befehl::Bericht,
     "x"},
    {"bild", nullptr, 0, Argument::Pflicht, "DATEI", Ergaenzung::Dateien, "", nullptr,
     Befehl::Bericht, "x"},
    {"hilfe", "help", 'h', Argument::Keins, "", Ergaenzung::Nichts, "", nullptr, Befehl::Hilfe,
     "x"},
};

// Loads the script ($0) in the folder it lies in and completes the words given, as bash would
// on a Tab after them; prints the offers sorted, one a line.
constexpr const char* kBash =
    "cd \"${0%/*}\" && source \"$0\" && COMP_WORDS=(messreihe \"$@\") && COMP_CWORD=$# && "
    "_messreihe && { [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\\n' \"${COMPREPLY[@]}\" | "
    "LC_ALL=C sort; }";

TEST(Vervollstaendigung, OffersWhatEachKindOfOptionTakes) {
  const Ordner ordner;
  const std::string skript = messreihe::vervollstaendigung({kTabelle, std::size(kTabelle)});
  const std::string pfad = ordner.datei("ergaenzung.bash", skript.c_str());
  static_cast<void>(ordner.datei("gelb.txt", ""));
  static_cast<void>(ordner.datei("-grau.txt", ""));
  struct Fall {
    std::vector<std::string> woerter;  // as typed, the last one being completed
    const char* angebot;               // bash's offers, sorted, one a line
  };
  const Fall faelle[] = {
      {{"-"}, "--bild\n--farbe\n--gruen\n--help\n--hilfe\n--spalte\n--stufe\n-f\n-g\n-h\n-s\n"},
      {{"--s"}, "--spalte\n--stufe\n"},
      {{"--farbe", ""}, "blau\ngruen\nrot\n"},
      {{"-f", "r"}, "rot\n"},
      {{"--farbe", "=", "g"}, "gruen\n"},
      {{"--gruen", "=", ""}, "dunkel\nhell\n"},
      {{"--gruen", "g"}, "gelb.txt\n"},  // without "=", a file follows
      {{"-g", "g"}, "gelb.txt\n"},       // the short form takes no argument
      {{"--stufe", "=", ""}, ""},
      {{"--stufe", "g"}, "gelb.txt\n"},
      {{"-s", ""}, ""},
      {{"--spalte", "=", "g"}, ""},
      {{"--bild", "g"}, "gelb.txt\n"},
      {{"--", "-f", "-"}, "-grau.txt\n"},  // after --, every word is a file
  };
  for (const Fall& fall : faelle) {
    std::string beschreibung;
    for (const std::string& wort : fall.woerter) {
      beschreibung += "[" + wort + "]";
    }
    SCOPED_TRACE(beschreibung);
    Start start;
    start.argumente = {"--norc", "--noprofile", "-c", kBash, pfad};
    start.argumente.insert(start.argumente.end(), fall.woerter.begin(), fall.woerter.end());
    const Lauf lauf = starte("/bin/bash", start);
    EXPECT_TRUE(endeteMit(lauf, 0)) << lauf.fehler;
    EXPECT_EQ(lauf.ausgabe, fall.angebot);
  }
}

}  // namespace
