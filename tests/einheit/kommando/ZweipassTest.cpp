// A short report of plain files without their values held: which runs read twice, and an input
// that changes between the two passes refused in words, never other figures.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <kommando/Zweipass.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Kind.h"

namespace {

messreihe::Optionen kurz(std::vector<std::string> dateien) {
  messreihe::Optionen optionen;
  optionen.bericht.kurz = true;
  optionen.dateien = std::move(dateien);
  return optionen;
}

TEST(Zweipass, ReadsTwiceOnlyAShortReportOfPlainFiles) {
  const Ordner ordner;
  const std::string werte = ordner.datei("w.txt", "1 7 3.2 1.5\n");
  const std::string leer = ordner.datei("leer.txt", "");
  const std::string gz = ordner.datei("w.gz", "\x1f\x8b\x08 rest");
  const std::string zip = ordner.datei("w.zip", "PK\x03\x04 rest");
  const std::string bz2 = ordner.datei("w.bz2", "BZh91AY&SY rest");
  std::string tarKopf(512, '\0');
  tarKopf.replace(257, 5, "ustar");
  const std::string tar = ordner.pfad + "/w.tar";
  std::ofstream(tar, std::ios::binary) << tarKopf;
  const std::string fifo = ordner.pfad + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // must not be opened: that would wait for a writer
  struct Fall {
    const char* name;
    std::function<void(messreihe::Optionen&)> aendere;
    bool zweimal;
  };
  const std::vector<Fall> faelle = {
      {"--kurz", [](messreihe::Optionen&) {}, true},
      {"an empty file beside it", [&](messreihe::Optionen& o) { o.dateien.push_back(leer); }, true},
      {"--ausgabe=tsv",
       [](messreihe::Optionen& o) {
         o.bericht = {};
         o.bericht.format = messreihe::Format::Tsv;
       },
       true},
      {"--je-datei", [](messreihe::Optionen& o) { o.jeDatei = true; }, true},
      {"the listing", [](messreihe::Optionen& o) { o.bericht.kurz = false; }, false},
      {"--statistik", [](messreihe::Optionen& o) { o.bericht.statistik = true; }, false},
      {"--quantile", [](messreihe::Optionen& o) { o.bericht.quantile = {0.9}; }, false},
      {"--histogramm", [](messreihe::Optionen& o) { o.bericht.histogramm = true; }, false},
      {"--vergleich", [](messreihe::Optionen& o) { o.bericht.vergleich = true; }, false},
      {"--bild", [](messreihe::Optionen& o) { o.bericht.bild = "b.svg"; }, false},
      {"--gruppe", [](messreihe::Optionen& o) { o.lesart.gruppen.resize(1); }, false},
      {"standard input twice",
       [](messreihe::Optionen& o) {
         o.dateien = {"-", "-"};
       },
       false},
      {"no file", [](messreihe::Optionen& o) { o.dateien.clear(); }, false},
      {"gzip", [&](messreihe::Optionen& o) { o.dateien.push_back(gz); }, false},
      {"bzip2", [&](messreihe::Optionen& o) { o.dateien.push_back(bz2); }, false},
      {"zip", [&](messreihe::Optionen& o) { o.dateien.push_back(zip); }, false},
      {"tar", [&](messreihe::Optionen& o) { o.dateien.push_back(tar); }, false},
      {"a FIFO", [&](messreihe::Optionen& o) { o.dateien.push_back(fifo); }, false},
      {"a missing file", [&](messreihe::Optionen& o) { o.dateien.push_back(ordner.pfad + "/x"); },
       false},
      {"a folder", [&](messreihe::Optionen& o) { o.dateien.push_back(ordner.pfad); }, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    messreihe::Optionen optionen = kurz({werte});
    fall.aendere(optionen);
    EXPECT_EQ(messreihe::ohneWerte(optionen), fall.zweimal);
  }
}

// Standard input in place of a file: read twice where it is a plain file of a table's bytes,
// once (its values held) where it is a pipe, compressed, or named twice.
TEST(Zweipass, ReadsStandardInputTwiceOnlyWhereItIsAPlainFile) {
  const Ordner ordner;
  const std::string werte = ordner.datei("w.txt", "1 7 3.2 1.5\n");
  const std::string gz = ordner.datei("w.gz", "\x1f\x8b\x08 rest");
  int rohr[2] = {-1, -1};
  ASSERT_EQ(pipe(rohr), 0);
  struct Fall {
    const char* name;
    int eingabe;
    std::vector<std::string> dateien;
    bool zweimal;
  };
  const int schlicht = open(werte.c_str(), O_RDONLY | O_CLOEXEC);
  const int gepackt = open(gz.c_str(), O_RDONLY | O_CLOEXEC);
  const std::vector<Fall> faelle = {
      {"a plain file", schlicht, {"-"}, true},
      {"a plain file beside a file", schlicht, {werte, "-"}, true},
      {"a plain file named twice", schlicht, {"-", "-"}, false},
      {"a pipe", rohr[0], {"-"}, false},
      {"gzip", gepackt, {"-"}, false},
  };
  const int gerettet = dup(STDIN_FILENO);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    ASSERT_EQ(dup2(fall.eingabe, STDIN_FILENO), STDIN_FILENO);
    EXPECT_EQ(messreihe::ohneWerte(kurz(fall.dateien)), fall.zweimal);
  }
  dup2(gerettet, STDIN_FILENO);
  for (const int nummer : {gerettet, schlicht, gepackt, rohr[0], rohr[1]}) {
    close(nummer);
  }
}

// A file's time of change, as stat(2) gives it and utimensat(2) takes it.
using Zeitpunkt = decltype(stat::st_mtim);

// The file's time of change (and of access) set to zeit.
void setzeZeit(const std::string& pfad, Zeitpunkt zeit) {
  const Zeitpunkt zeiten[2] = {zeit, zeit};
  ASSERT_EQ(utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0), 0);
}

Zeitpunkt zeitVon(const std::string& pfad) {
  struct stat daten {};
  EXPECT_EQ(stat(pfad.c_str(), &daten), 0);
  return daten.st_mtim;
}

void schreibe(const std::string& pfad, const char* inhalt) {
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
}

std::string geaendert(const std::string& namen, bool eine) {
  return namen + (eine ? ": die Datei hat sich" : ": eine der Dateien hat sich") +
         " zwischen den beiden Lesedurchgängen geändert (eine Datei, in die noch geschrieben "
         "wird, durch eine Pipe lesen: cat " +
         namen + " | messreihe …)";
}

// Each way a file can change between the passes, with what still looks the same: the size, the
// time, the inode, or all three (then the values counted in the second pass tell).
TEST(Zweipass, RefusesAFileThatChangedBetweenThePasses) {
  struct Fall {
    const char* name;
    std::function<void(const std::string&, const Ordner&)> aendere;
  };
  const std::vector<Fall> faelle = {
      {"a line appended",
       [](const std::string& pfad, const Ordner&) { std::ofstream(pfad, std::ios::app) << "4\n"; }},
      {"cut shorter", [](const std::string& pfad, const Ordner&) { truncate(pfad.c_str(), 3); }},
      {"the same size, a later time",
       [](const std::string& pfad, const Ordner&) {
         Zeitpunkt zeit = zeitVon(pfad);
         schreibe(pfad, "9 8 7\n");
         zeit.tv_sec += 10;
         setzeZeit(pfad, zeit);
       }},
      {"another file of the same size and time in its place",
       [](const std::string& pfad, const Ordner& ordner) {
         const Zeitpunkt zeit = zeitVon(pfad);
         const std::string neu = ordner.datei("neu.txt", "9 8 7\n");
         setzeZeit(neu, zeit);
         ASSERT_EQ(std::rename(neu.c_str(), pfad.c_str()), 0);
       }},
      {"the same size and time, fewer values",
       [](const std::string& pfad, const Ordner&) {
         const Zeitpunkt zeit = zeitVon(pfad);
         schreibe(pfad, "12 34\n");
         setzeZeit(pfad, zeit);
       }},
      {"removed",
       [](const std::string& pfad, const Ordner&) { ASSERT_EQ(std::remove(pfad.c_str()), 0); }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Ordner ordner;
    const std::string pfad = ordner.datei("w.txt", "1 2 3\n");
    std::vector<messreihe::Summenzahlen> zahlen;
    messreihe::Spaltenwahl wahl;
    const std::string meldung = messreihe::liesZweimal(
        {pfad}, {}, {}, zahlen, wahl, [&] { fall.aendere(pfad, ordner); }, 0);
    EXPECT_EQ(meldung, geaendert(pfad, true));
    EXPECT_TRUE(zahlen.empty());
  }
}

// Of several files read together, one whose size and time stayed: the count of values tells that
// one of them changed, not which.
TEST(Zweipass, RefusesAGroupWhoseCountsChangedBetweenThePasses) {
  const Ordner ordner;
  const std::string a = ordner.datei("a.txt", "1\n");
  const std::string b = ordner.datei("b.txt", "1 2 3\n");
  std::vector<messreihe::Summenzahlen> zahlen;
  messreihe::Spaltenwahl wahl;
  const std::string meldung = messreihe::liesZweimal(
      {a, b}, {}, {}, zahlen, wahl,
      [&] {
        const Zeitpunkt zeit = zeitVon(b);
        schreibe(b, "12 3 \n");  // a value less, the same size
        setzeZeit(b, zeit);
      },
      0);
  EXPECT_EQ(meldung.substr(0, meldung.find(':')), a + " " + b);
  EXPECT_EQ(meldung, geaendert(a + " " + b, false));
}

// Room for the values of the first file, not the second's: the second pass reads the second
// alone, and a change of either, held or not, is refused all the same. With room for all, the
// files are read once.
TEST(Zweipass, ReadsOnlyTheRestBehindTheValuesHeld) {
  struct Fall {
    const char* name;
    std::size_t vorrat;
    int geaendert;  // the file changed between the passes: 0 a, 1 b, -1 none
    bool zweimal;
  };
  const std::vector<Fall> faelle = {
      {"a held, b read again", std::size_t{8} * 1024, -1, true},
      {"a held and changed", std::size_t{8} * 1024, 0, true},
      {"b changed", std::size_t{8} * 1024, 1, true},
      {"both held", std::size_t{1} << 20U, -1, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Ordner ordner;
    // a: 1024 values, as many as the smallest block of room holds; b: 3000 more.
    std::string werteA;
    for (int i = 0; i < 1024; ++i) {
      werteA += std::to_string(i % 10) + "\n";
    }
    std::string werteB;
    for (int i = 0; i < 3000; ++i) {
      werteB += "7\n";
    }
    const std::vector<std::string> dateien = {ordner.datei("a.txt", werteA.c_str()),
                                              ordner.datei("b.txt", werteB.c_str())};
    std::vector<messreihe::Summenzahlen> zahlen;
    messreihe::Spaltenwahl wahl;
    bool zwischen = false;
    const std::string meldung = messreihe::liesZweimal(
        dateien, {}, {}, zahlen, wahl,
        [&] {
          zwischen = true;
          if (fall.geaendert >= 0) {
            const std::string& pfad = dateien[static_cast<std::size_t>(fall.geaendert)];
            const Zeitpunkt zeit = zeitVon(pfad);
            schreibe(pfad, "1\n");
            setzeZeit(pfad, zeit);
          }
        },
        fall.vorrat);
    EXPECT_EQ(zwischen, fall.zweimal);
    if (fall.geaendert >= 0) {
      EXPECT_EQ(meldung, geaendert(dateien[static_cast<std::size_t>(fall.geaendert)], true));
      continue;
    }
    ASSERT_EQ(meldung, "");
    ASSERT_EQ(zahlen.size(), 1U);
    EXPECT_EQ(zahlen[0].anzahl, 4024);
  }
}

// A refusal of the first pass is the reading's own, and ends the run before the second.
TEST(Zweipass, StopsAtTheFirstPassesRefusal) {
  const Ordner ordner;
  const std::string pfad = ordner.datei("w.txt", "1\n2 x\n");
  std::vector<messreihe::Summenzahlen> zahlen;
  messreihe::Spaltenwahl wahl;
  bool zwischen = false;
  const std::string meldung =
      messreihe::liesZweimal({pfad}, {}, {}, zahlen, wahl, [&] { zwischen = true; });
  EXPECT_EQ(meldung, pfad + ":2: kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)");
  EXPECT_FALSE(zwischen);
  EXPECT_TRUE(zahlen.empty());
}

// A group's columns come after those of the groups before, with the header's names.
TEST(Zweipass, AppendsEachColumnsFiguresAfterTheGroupsBefore) {
  const Ordner ordner;
  const std::string pfad = ordner.datei("t.csv", "a;b\n1;10\n3;30\n;50\n");
  messreihe::Lesart lesart;
  lesart.kopf = true;
  lesart.trennung = messreihe::Trennung::ausDatei();
  lesart.luecken = true;
  lesart.spalten = {{0, "b"}, {1, ""}};
  std::vector<messreihe::Summenzahlen> zahlen(1);
  zahlen[0].anzahl = 99;
  messreihe::Spaltenwahl wahl;
  ASSERT_EQ(messreihe::liesZweimal({pfad}, lesart, {}, zahlen, wahl), "");
  ASSERT_EQ(zahlen.size(), 3U);
  EXPECT_EQ(zahlen[0].anzahl, 99);
  EXPECT_EQ(zahlen[1].anzahl, 3);
  EXPECT_EQ(zahlen[1].grundzahlen.mittelwert, 30.0);
  EXPECT_EQ(zahlen[2].anzahl, 2);
  EXPECT_EQ(zahlen[2].fehlend, 1);
  EXPECT_EQ(zahlen[2].grundzahlen.mittelwert, 2.0);
  EXPECT_EQ(zahlen[2].grundzahlen.streuung, std::sqrt(2.0) / 2);  // sqrt(1 + 1) / 2
  EXPECT_EQ(wahl.namen, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
