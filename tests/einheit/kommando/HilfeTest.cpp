// The help text names the limits the program has, not copies of them.

#include <gtest/gtest.h>
#include <kommando/Hilfe.h>

#include <iterator>
#include <string>

namespace {

TEST(Hilfe, NamesTheLimitsAndTheStatus) {
  const std::string text = messreihe::hilfe();
  EXPECT_EQ(text.rfind("Aufruf: messreihe [OPTION]... [DATEI]...\n", 0), 0U);
  EXPECT_NE(text.find("Zahlen mit N gültigen Stellen (1 bis 17) statt 6\n"), std::string::npos);
  EXPECT_NE(text.find("KLASSEN Klassen mit runden Grenzen wie R (1 bis 1000;\n"),
            std::string::npos);
  // A datamash or R user would take the spread for a standard deviation.
  EXPECT_NE(text.find("\nStreuung: √(Σ(x − m)²) / n, keine Standardabweichung (die gibt "
                      "--statistik).\n"),
            std::string::npos);
  const std::string status =
      "\nStatus: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einer falschen Option.\n";
  ASSERT_GT(text.size(), status.size());
  EXPECT_EQ(text.substr(text.size() - status.size()), status);
}

// The option lines from a table: the text at column 25, two columns after names that reach it,
// under names that would push it further; an entry without text beside the one before it.
TEST(Hilfe, LaysOutTheOptionsOfATable) {
  using messreihe::Argument;
  using messreihe::Befehl;
  using messreihe::Ergaenzung;
  constexpr messreihe::Optionseintrag kTabelle[] = {
      {"kurz", nullptr, 'k', Argument::Keins, "", Ergaenzung::Nichts, "", nullptr, Befehl::Bericht,
       "eins\nzwei"},
      {"trenner", nullptr, 't', Argument::Pflicht, "ZEICHEN", Ergaenzung::Nichts, "", nullptr,
       Befehl::Bericht, "eng"},
      {"zeichensatz", nullptr, 0, Argument::Pflicht, "NAME", Ergaenzung::Nichts, "", nullptr,
       Befehl::Bericht, "zwei weiter"},
      {"kommentar", nullptr, 0, Argument::Pflicht, "ZEICHEN", Ergaenzung::Nichts, "", nullptr,
       Befehl::Bericht, "bis 27\nund zurück"},
      {"kopf", nullptr, 'K', Argument::Wahl, "ZEILE......", Ergaenzung::Nichts, "", nullptr,
       Befehl::Bericht, "darunter"},
      {"zeit", nullptr, 0, Argument::Pflicht, "SPALTE", Ergaenzung::Nichts, "", nullptr,
       Befehl::Bericht, "beide"},
      {"je", nullptr, 0, Argument::Pflicht, "", Ergaenzung::Woerter, "tag jahr", nullptr,
       Befehl::Bericht, ""},
      {"hilfe", "help", 'h', Argument::Keins, "", Ergaenzung::Nichts, "", nullptr, Befehl::Hilfe,
       "zeigen"},
  };
  EXPECT_EQ(messreihe::optionsHilfe({kTabelle, std::size(kTabelle)}),
            "  -k, --kurz            eins\n"
            "                        zwei\n"
            "  -t, --trenner=ZEICHEN eng\n"
            "      --zeichensatz=NAME  zwei weiter\n"
            "      --kommentar=ZEICHEN  bis 27\n"
            "                        und zurück\n"
            "  -K, --kopf[=ZEILE......]\n"
            "                        darunter\n"
            "      --zeit=SPALTE --je=tag|jahr\n"
            "                        beide\n"
            "  -h, --hilfe, --help   zeigen\n");
}

// GNU's form of --version: name and number, the copyright line as given, licence, warranty.
TEST(Hilfe, GivesTheVersionInGnusForm) {
  EXPECT_EQ(messreihe::version("1.3.0", "Copyright (c) 2026 Jemand"),
            "messreihe 1.3.0\nCopyright (c) 2026 Jemand\n"
            "Lizenz MIT: <https://opensource.org/license/mit>\n"
            "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
            "Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.\n");
}

}  // namespace
