// messreihe end to end on plain files that a short report reads twice, without holding their
// values: every case gives byte for byte what the same bytes give through pipes, which hold
// them. The inputs' names are the one difference, so both are made one placeholder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Programm.h"

namespace {

// The inputs' names in what a run wrote, as "DATEI".
std::string ohneNamen(std::string text, const std::vector<std::string>& dateien) {
  for (const std::string& datei : dateien) {
    for (std::size_t ort = text.find(datei); ort != std::string::npos; ort = text.find(datei)) {
      text.replace(ort, datei.size(), "DATEI");
    }
  }
  return std::regex_replace(text, std::regex("/dev/fd/[0-9]+"), "DATEI");
}

// The same options and files, once as plain files and once each through a pipe of its own
// (bash's process substitution), both runs' output, messages and status compared. vorrat: the
// bytes of values the plain files' first pass holds, where not the program's own room.
void vergleiche(const std::vector<std::string>& optionen, const std::vector<std::string>& dateien,
                const std::string& vorrat = "") {
  std::vector<std::string> argumente = optionen;
  argumente.insert(argumente.end(), dateien.begin(), dateien.end());
  Start start;
  start.argumente = argumente;
  start.umgebung = {"LC_ALL=C"};
  if (!vorrat.empty()) {
    start.umgebung.push_back("MESSREIHE_VORRAT=" + vorrat);
  }
  const Lauf direkt = starte(kProgramm, start);
  std::string skript = R"(exec "$0" "$@")";
  for (const std::string& datei : dateien) {
    skript += " <(exec cat '" + datei + "')";
  }
  start.argumente = {"-c", skript, kProgramm};
  start.argumente.insert(start.argumente.end(), optionen.begin(), optionen.end());
  start.umgebung = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
  const Lauf rohr = starte("/bin/bash", start);
  EXPECT_EQ(ohneNamen(direkt.ausgabe, dateien), ohneNamen(rohr.ausgabe, dateien));
  EXPECT_EQ(ohneNamen(direkt.fehler, dateien), ohneNamen(rohr.fehler, dateien));
  EXPECT_EQ(direkt.status, rohr.status);
  EXPECT_TRUE(endeteMit(direkt, 0) || endeteMit(direkt, 1)) << direkt.status;
}

// The n-th input of a case, written into the folder; its path.
std::string schreibe(const Ordner& ordner, std::size_t n, const std::string& inhalt) {
  std::string pfad = ordner.pfad + "/f" + std::to_string(n) + ".txt";
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad;
}

// Values whose sum depends on its order: large and small magnitudes mixed, so that any other
// order, or a sum a piece at a time, shows in the 17 digits.
struct Form {
  int zeilen;
  int spalten;
};

std::string schwereWerte(Form form) {
  const int spalten = form.spalten;
  std::string text;
  char zahl[40];
  for (int i = 0; i < form.zeilen; ++i) {
    for (int k = 0; k < spalten; ++k) {
      const double wert = std::sin(i * 0.7 + k) * (i % 7 == 0 ? 1e15 : 1e-3) + k;
      std::snprintf(zahl, sizeof zahl, "%.17g", wert);
      text += zahl;
      text += k + 1 < spalten ? ';' : '\n';
    }
  }
  return text;
}

// A case: options, the inputs' bytes, and the bytes of values the first pass holds ("": the
// program's own room).
struct Vergleich {
  const char* name;
  std::vector<std::string> optionen;
  std::vector<std::string> inhalte;
  std::string vorrat{};
};

// Each case's inputs written as files, then read by name and through pipes.
void vergleicheAlle(const std::vector<Vergleich>& faelle) {
  for (const Vergleich& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Ordner ordner;
    std::vector<std::string> dateien;
    for (const std::string& inhalt : fall.inhalte) {
      dateien.push_back(schreibe(ordner, dateien.size(), inhalt));
    }
    vergleiche(fall.optionen, dateien, fall.vorrat);
  }
}

TEST(Zweipass, GivesWhatPipesGiveInEachCase) {
  const std::vector<Vergleich> faelle = {
      {"the report's values", {"-k"}, {"1 7 3.2 1.5\n"}},
      {"an empty file", {"-k"}, {""}},
      {"comments only", {"-k"}, {"# nichts\n"}},
      {"one value", {"-k"}, {"42\n"}},
      {"large and small magnitudes",
       {"-k", "-p", "17"},
       {"1e300 -1e-300 3e299 7.5 -1.3e300 2e-310\n"}},
      {"2^53 and ones", {"-k", "-p", "17"}, {"9007199254740992 1 1 1 1 -9007199254740992\n"}},
      {"squares below double's range", {"-k"}, {"1e-170 3e-170\n"}},
      {"a sum beyond double", {"-k"}, {"1e308 1e308\n"}},
      {"a bad field", {"-k"}, {"1\n2 x\n"}},
      {"the second file refused", {"-k"}, {"1\n", "2\ny\n"}},
      {"several files", {"-k"}, {"1 2\n", "", "3e-5\n", "-7\n"}},
      {"several columns by name", {"-k", "-K", "-s", "b,a,3"}, {"a;b;c\n1;2;3\n4;5;6\n"}},
      {"a header decides the later files",
       {"-k", "-K", "-s", "Temp"},
       {"Zeit;Temp\n1;2\n", "Temp;Zeit\n5;6\n"}},
      {"--je-datei", {"-k", "--je-datei"}, {"1 2\n", "3\n", "4 5 6\n"}},
      {"--je-datei, a file without values", {"-k", "--je-datei"}, {"1 2\n", "\n"}},
      {"--je-datei with columns", {"-k", "--je-datei", "-s", "2,1"}, {"1;2\n3;4\n", "5;6\n"}},
      {"tsv, gaps counted", {"--ausgabe=tsv", "-s", "1,2", "-l"}, {"1;2\n;3\n4;\n"}},
      {"json, markers counted", {"--ausgabe=json", "--fehlwert=-999"}, {"1 -999 3\n", "-999.0\n"}},
      {"csv --je-datei", {"--ausgabe=csv", "--je-datei", "-s", "1"}, {"1\n2\n", "3\n"}},
      {"jsonl -p 17", {"--ausgabe=jsonl", "-p", "17"}, {"0.1 0.2 0.3\n"}},
      {"decimal commas, thousands", {"-k", "-d", "--tausender"}, {"1.011,5 2,25\n-3,5\n"}},
      {"CRLF and a byte order mark",
       {"-k"},
       {"\xEF\xBB\xBF"
        "1\r\n2\r\n"}},
      {"UTF-16",
       {"-k"},
       {std::string("\xff\xfe"
                    "1\0 \0"
                    "2\0\n\0",
                    10)}},
      {"ISO-8859-1",
       {"-k", "--zeichensatz=ISO-8859-1", "-K", "-s", "Temp\xc2\xb0"},
       {"Temp\xb0\n1\n2\n"}},
      {"a table of many pieces", {"-k", "-p", "17", "-s", "1,2,3"}, {schwereWerte({60000, 3})}},
      {"values of many pieces", {"-k", "-p", "17"}, {schwereWerte({200000, 1})}},
      {"many pieces, then a bad field", {"-k"}, {schwereWerte({100000, 1}) + "1 z\n"}},
  };
  vergleicheAlle(faelle);
}

// Lines of text, each "CR LF"-ended where crlf.
std::string mitZeilenenden(const std::string& text, bool crlf) {
  std::string neu;
  for (const char zeichen : text) {
    neu += zeichen == '\n' && crlf ? "\r\n" : std::string(1, zeichen);
  }
  return neu;
}

// With room for only some of the values, the second pass reads on behind those held, from a
// line start in the middle of a file (its pieces are 512 KiB), with the first line's settings
// and the line count carried on: still the pipes' figures and messages, to the bit.
TEST(Zweipass, GivesWhatPipesGiveBehindTheValuesHeld) {
  const std::string viele = schwereWerte({200000, 1});
  const std::string tabelle = schwereWerte({70000, 3});
  std::string kommentiert;  // a declared comment on every 1000th line
  for (std::size_t anfang = 0, zeile = 0; anfang < tabelle.size(); ++zeile) {
    const std::size_t ende = tabelle.find('\n', anfang) + 1;
    kommentiert +=
        (zeile % 1000 == 0 ? "% Messpause\n" : "") + tabelle.substr(anfang, ende - anfang);
    anfang = ende;
  }
  const std::vector<Vergleich> faelle = {
      {"values, none held", {"-k", "-p", "17"}, {viele}, "1"},
      {"values, a cut after a few pieces", {"-k", "-p", "17"}, {viele}, "1000000"},
      {"a header under comments, columns by name",
       {"-k", "-p", "17", "-K", "-s", "3,1,2"},
       {"# Messreihe 7\n# Ort: Halle\na;b;c\n" + tabelle},
       "1000000"},
      {"declared comments and lines skipped",
       {"-k", "-p", "17", "--kommentar=%", "-s", "2,3", "--ab=4"},
       {"Gerät 12\n\nKanal;2;3\n" + kommentiert},
       "2000000"},
      {"a bad field behind the cut", {"-k"}, {schwereWerte({100000, 1}) + "1 z\n"}, "300000"},
      {"CR LF and a byte order mark, the separator found on the first line",
       {"-k", "-p", "17", "-s", "1,3"},
       {"\xEF\xBB\xBF" + mitZeilenenden(tabelle, true)},
       "1500000"},
      {"several files, the cut in the second",
       {"-k", "-p", "17"},
       {"1 2 3\n", viele, "", "4e-5\n", viele},
       "2500000"},
      {"several files, --je-datei",
       {"--ausgabe=tsv", "--je-datei", "-p", "17"},
       {viele, viele},
       "1000000"},
  };
  vergleicheAlle(faelle);
}

// Standard input that is a plain file is read as a file by name, from where the shell left it:
// what the same bytes give through a pipe, with room for all values and for some.
TEST(Zweipass, ReadsStandardInputThatIsAPlainFileFromWhereItStands) {
  const Ordner ordner;
  const std::string datei = schreibe(ordner, 0, "1 2 3\n" + schwereWerte({200000, 1}));
  struct Fall {
    const char* name;
    const char* skript;
    const char* rohr;
  };
  const std::vector<Fall> faelle = {
      {"all of it", R"(exec "$0" -k -p 17 <"$1")", R"(cat "$1" | "$0" -k -p 17)"},
      {"the rest after a line the shell read", R"({ read -r kopf; exec "$0" -k -p 17; } <"$1")",
       R"(tail -n +2 "$1" | "$0" -k -p 17)"},
      {"the rest after bytes read", R"({ head -c 2 >/dev/null; exec "$0" -k; } <"$1")",
       R"(tail -c +3 "$1" | "$0" -k)"},
  };
  for (const Fall& fall : faelle) {
    for (const char* vorrat : {"", "1000000"}) {
      SCOPED_TRACE(std::string(fall.name) + ", room " + vorrat);
      Start start;
      start.umgebung = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
      if (*vorrat != '\0') {
        start.umgebung.push_back(std::string("MESSREIHE_VORRAT=") + vorrat);
      }
      start.argumente = {"-c", fall.skript, kProgramm, datei};
      const Lauf direkt = starte("/bin/bash", start);
      start.argumente = {"-c", fall.rohr, kProgramm, datei};
      const Lauf rohr = starte("/bin/bash", start);
      EXPECT_EQ(direkt.ausgabe, rohr.ausgabe);
      EXPECT_EQ(direkt.fehler, rohr.fehler);
      EXPECT_TRUE(endeteMit(direkt, 0)) << direkt.status << direkt.fehler;
    }
  }
}

// The project's own inputs: the tests' values, the pictures' series, R's reference and the
// fuzzer's seeds (tables, comments, line ends, refusals, compressions, which stay held).
TEST(Zweipass, GivesWhatPipesGiveForTheProjectsInputs) {
  const std::string quellen = MESSWERTE_QUELLEN;
  std::vector<std::string> dateien = {
      quellen + "/tests/werte.txt", quellen + "/tests/daten/bild-normal.txt",
      quellen + "/tests/daten/bild-schief.txt", quellen + "/tests/daten/r-referenz.txt"};
  for (const auto& eintrag : std::filesystem::directory_iterator(quellen + "/fuzz/corpus")) {
    dateien.push_back(eintrag.path().string());
  }
  ASSERT_GT(dateien.size(), 50U);
  for (const std::string& datei : dateien) {
    SCOPED_TRACE(datei);
    vergleiche({"-k"}, {datei});
    vergleiche({"--ausgabe=tsv", "-K", "-s", "2", "-l"}, {datei});
  }
}

}  // namespace
