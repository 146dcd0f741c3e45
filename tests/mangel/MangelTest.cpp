// messreihe on a machine that says no (threads that cannot start, memory that runs out), made
// so by the preloaded library Mangel.cpp: each run gives the right report or one clear line with
// status 1 and nothing on standard output, never other figures.

#include <gtest/gtest.h>
#include <sched.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Kind.h"
#include "Programm.h"

namespace {

const std::string kSpeicher = "messreihe: zu wenig Speicher für die Messwerte\n";

// 2^20 values, 0.5 and 1.5 in turn, four read blocks: the mean is 1 and the spread
// sqrt(2^20 * 0.25) / 2^20 = 2^-11 exactly.
constexpr int kWerte = 1 << 20;
const char* const kGrosserKurzbericht =
    "AnzahlA=1048576\nMittelwert der Messwerte: 1\nStreuung der Messwerte: 0.000488281\n";

std::string grosseEingabe() {
  std::string text;
  for (int i = 0; i < kWerte; i += 2) {
    text += "0.5\n1.5\n";
  }
  return text;
}

std::string grosserBericht() {
  std::string text = "AnzahlA=1048576\n";
  for (int i = 0; i < kWerte; ++i) {
    text += "WertA Nr." + std::to_string(i) + (i % 2 == 0 ? ": 0.5\n" : ": 1.5\n");
  }
  return text + "Mittelwert der Messwerte: 1\nStreuung der Messwerte: 0.000488281\n";
}

// The four values of the report, in three small files, which are read side by side.
struct KleineDateien {
  Ordner ordner;
  std::vector<std::string> namen{ordner.datei("a.txt", "1 7\n"), ordner.datei("b.txt", "3.2\n"),
                                 ordner.datei("c.txt", "1.5")};
};

// The room for values of a plain file's first pass that holds the first two of the four blocks
// of 2^20 values: the second pass reads on behind them.
const char* const kTeilVorrat = "MESSREIHE_VORRAT=3000000";

Lauf unterMangel(const std::string& mangel, const std::vector<std::string>& argumente,
                 const std::string& eingabe, const char* vorrat = nullptr) {
  Start start;
  start.argumente = argumente;
  start.eingabe = Eingabe::Daten;
  start.daten = eingabe;
  start.umgebung = {std::string("LD_PRELOAD=") + MESSWERTE_MANGEL, mangel};
  if (vorrat != nullptr) {
    start.umgebung.emplace_back(vorrat);
  }
  return starte(kProgramm, start);
}

// What a run without any fault writes.
std::string ohneMangel(const std::vector<std::string>& argumente, const std::string& eingabe) {
  Start start;
  start.argumente = argumente;
  start.eingabe = Eingabe::Daten;
  start.daten = eingabe;
  return starte(kProgramm, start).ausgabe;
}

TEST(Mangel, ThreadsThatCannotStartChangeNoAnswer) {
  const std::string eingabe = grosseEingabe();
  const std::string falsch = eingabe + "1\n2 x\n";
  const std::string bericht = grosserBericht();
  std::string tabelle;  // each column 0.5 and 1.5 in turn, as above
  for (int i = 0; i < kWerte; i += 2) {
    tabelle += "0.5;1.5\n1.5;0.5\n";
  }
  const KleineDateien dateien;
  // The same inputs as plain files, which a short report reads twice without holding them.
  const Ordner ordner;
  const std::string eingabeDatei = ordner.datei("eingabe.txt", eingabe.c_str());
  const std::string falschDatei = ordner.datei("falsch.txt", falsch.c_str());
  const std::string tabelleDatei = ordner.datei("tabelle.txt", tabelle.c_str());
  const std::vector<std::string> mitStatistik = {"--kurz", "--statistik", "-s", "1,2",
                                                 "--vergleich"};
  const std::string statistik = ohneMangel(mitStatistik, tabelle);
  ASSERT_NE(statistik.find("\nMedian: 1\n"), std::string::npos) << statistik;
  for (const int faeden : {0, 1, 2, 3, 5}) {
    const std::string mangel = "MANGEL_FAEDEN=" + std::to_string(faeden);
    SCOPED_TRACE(mangel);
    const Lauf klein = unterMangel(mangel, dateien.namen, "");
    EXPECT_EQ(klein.ausgabe, erwarteterBericht());
    EXPECT_TRUE(endeteMit(klein, 0)) << klein.fehler;
    const Lauf kurz = unterMangel(mangel, {"--kurz"}, eingabe);
    EXPECT_EQ(kurz.ausgabe, kGrosserKurzbericht);
    EXPECT_TRUE(endeteMit(kurz, 0)) << kurz.fehler;
    const Lauf spalten = unterMangel(mangel, {"--kurz", "-s", "1,2"}, tabelle);
    EXPECT_EQ(spalten.ausgabe, std::string("Spalte 1\n") + kGrosserKurzbericht + "\nSpalte 2\n" +
                                   kGrosserKurzbericht);
    EXPECT_TRUE(endeteMit(spalten, 0)) << spalten.fehler;
    const Lauf mitZahlen = unterMangel(mangel, mitStatistik, tabelle);
    EXPECT_EQ(mitZahlen.ausgabe, statistik);
    EXPECT_TRUE(endeteMit(mitZahlen, 0)) << mitZahlen.fehler;
    const Lauf zweimal = unterMangel(mangel, {"--kurz", eingabeDatei}, "");
    EXPECT_EQ(zweimal.ausgabe, kGrosserKurzbericht);
    EXPECT_TRUE(endeteMit(zweimal, 0)) << zweimal.fehler;
    const Lauf spaltenZweimal = unterMangel(mangel, {"--kurz", "-s", "1,2", tabelleDatei}, "");
    EXPECT_EQ(spaltenZweimal.ausgabe, spalten.ausgabe);
    EXPECT_TRUE(endeteMit(spaltenZweimal, 0)) << spaltenZweimal.fehler;
    // Room for some of the values: the second pass reads on behind those held.
    const Lauf teils = unterMangel(mangel, {"--kurz", eingabeDatei}, "", kTeilVorrat);
    EXPECT_EQ(teils.ausgabe, kGrosserKurzbericht);
    EXPECT_TRUE(endeteMit(teils, 0)) << teils.fehler;
    const Lauf spaltenTeils =
        unterMangel(mangel, {"--kurz", "-s", "1,2", tabelleDatei}, "", kTeilVorrat);
    EXPECT_EQ(spaltenTeils.ausgabe, spalten.ausgabe);
    EXPECT_TRUE(endeteMit(spaltenTeils, 0)) << spaltenTeils.fehler;
    const Lauf dateiAbgelehnt = unterMangel(mangel, {"--kurz", falschDatei}, "");
    EXPECT_EQ(dateiAbgelehnt.fehler,
              "messreihe: " + falschDatei + ':' + std::to_string(kWerte + 2) +
                  ": kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)\n");
    EXPECT_EQ(dateiAbgelehnt.ausgabe, "");
    EXPECT_TRUE(endeteMit(dateiAbgelehnt, 1));
    const Lauf voll = unterMangel(mangel, {}, eingabe);
    EXPECT_TRUE(voll.ausgabe == bericht) << voll.ausgabe.size() << " bytes, not " << bericht.size();
    EXPECT_TRUE(endeteMit(voll, 0)) << voll.fehler;
    const Lauf abgelehnt = unterMangel(mangel, {"--kurz"}, falsch);
    EXPECT_EQ(abgelehnt.fehler, "messreihe: -:" + std::to_string(kWerte + 2) +
                                    ": kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)\n");
    EXPECT_EQ(abgelehnt.ausgabe, "");
    EXPECT_TRUE(endeteMit(abgelehnt, 1));
  }
}

// Every allocation from the n-th on fails, for each n until a run needs no more: each run ends
// with the full report or with the one line (written without allocating, or it would abort).
void pruefeJedesVersagen(const std::string& eingabe, const std::vector<std::string>& argumente,
                         const std::string& bericht, const char* vorrat = nullptr) {
  bool fertig = false;
  for (int erlaubt = 0; erlaubt < 20000 && !fertig; ++erlaubt) {
    const Lauf lauf =
        unterMangel("MANGEL_SPEICHER=" + std::to_string(erlaubt), argumente, eingabe, vorrat);
    fertig = endeteMit(lauf, 0);
    if (fertig) {
      EXPECT_TRUE(lauf.ausgabe == bericht) << erlaubt << " allocations";
      EXPECT_EQ(lauf.fehler, "");
    } else {
      ASSERT_TRUE(endeteMit(lauf, 1)) << erlaubt << " allocations, wait status " << lauf.status;
      ASSERT_EQ(lauf.fehler, kSpeicher) << erlaubt << " allocations";
      ASSERT_EQ(lauf.ausgabe, "") << erlaubt << " allocations";
    }
  }
  EXPECT_TRUE(fertig) << "no run got through";
}

TEST(Mangel, MemoryThatRunsOutEndsWithOneLineWhereverItRunsOut) {
  pruefeJedesVersagen("1 7 3.2 1.5", {}, erwarteterBericht());
  const KleineDateien dateien;
  pruefeJedesVersagen("", dateien.namen, erwarteterBericht());
  pruefeJedesVersagen(grosseEingabe(), {"--kurz"}, kGrosserKurzbericht);
  // A long series' statistics: the selection's passes on helpers, the spread summed beside them.
  const std::vector<std::string> grosseStatistik = {"--kurz", "--statistik"};
  pruefeJedesVersagen(grosseEingabe(), grosseStatistik,
                      ohneMangel(grosseStatistik, grosseEingabe()));
  // A plain file read twice, its values not held; and its columns as rows.
  const Ordner ordner;
  const std::string grosseDatei = ordner.datei("gross.txt", grosseEingabe().c_str());
  pruefeJedesVersagen("", {"--kurz", grosseDatei}, kGrosserKurzbericht);
  pruefeJedesVersagen("", {"--kurz", grosseDatei}, kGrosserKurzbericht, kTeilVorrat);
  const std::string tabelle = ordner.datei("t.txt", "1;10\n7;70\n;3\n");
  const std::vector<std::string> zeilen = {"--ausgabe=tsv", "-s", "1,2", "-l", tabelle};
  pruefeJedesVersagen("", zeilen,
                      "nummer\tspalte\tname\tanzahl\tfehlend\tmittelwert\tstreuung\n"
                      "1\t1\t\t2\t1\t4\t2.1213203435596424\n"
                      "2\t2\t\t3\t0\t27.666666666666668\t17.361088888874665\n");
  // The statistics, the comparison and a table are worked out before writing, too.
  const std::vector<std::string> vergleich = {"--kurz", "-s", "1,2", "--statistik", "--vergleich"};
  pruefeJedesVersagen("1;10\n7;70\n", vergleich, ohneMangel(vergleich, "1;10\n7;70\n"));
  const std::vector<std::string> json = {"--ausgabe=json", "--statistik"};
  pruefeJedesVersagen("1 7 3.2 1.5", json, ohneMangel(json, "1 7 3.2 1.5"));
  pruefeJedesVersagen(
      "1;10\n7;70\n", {"--kurz", "-s", "1,2"},
      "Spalte 1\nAnzahlA=2\nMittelwert der Messwerte: 4\nStreuung der Messwerte: 2.12132\n\n"
      "Spalte 2\nAnzahlA=2\nMittelwert der Messwerte: 40\nStreuung der Messwerte: 21.2132\n");
}

// Once the report has begun, it must need no memory: a partial report with a failure after it
// would leave figures that look whole.
TEST(Mangel, WritingTheReportNeedsNoMemory) {
  const Lauf lauf = unterMangel("MANGEL_SPEICHER=schreiben", {}, grosseEingabe());
  EXPECT_TRUE(lauf.ausgabe == grosserBericht()) << lauf.ausgabe.size() << " bytes";
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
}

// Huge pages refused, as where transparent huge pages are off: the large blocks (the series'
// store, the pieces read from a file) come in small pages, and the report is the same.
TEST(Mangel, HugePagesRefusedChangeNoAnswer) {
  const Ordner ordner;
  const std::string eingabe = grosseEingabe();
  const std::string datei = ordner.datei("gross.txt", eingabe.c_str());
  for (const std::vector<std::string>& argumente :
       {std::vector<std::string>{"--kurz", datei}, std::vector<std::string>{"--kurz"}}) {
    SCOPED_TRACE(argumente.size() == 2 ? "a file" : "a pipe");
    const Lauf lauf = unterMangel("MANGEL_GROSSSEITEN=nein", argumente, eingabe);
    EXPECT_EQ(lauf.ausgabe, kGrosserKurzbericht);
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
  }
}

// The pieces of a plain file are read by the parsers, each its own: a read that fails there is a
// refusal, one that fails while the file is cut into pieces leaves it to be read in order.
TEST(Mangel, AFailedReadOfAPieceIsARefusal) {
  cpu_set_t erlaubt;
  CPU_ZERO(&erlaubt);
  if (sched_getaffinity(0, sizeof erlaubt, &erlaubt) != 0 || CPU_COUNT(&erlaubt) < 2) {
    GTEST_SKIP() << "one processor: the file is read in order, on no helper";
  }
  const Ordner ordner;
  // 2^21 values, 8 MiB: more blocks than the file is read in order for. The mean is 1, the
  // spread sqrt(2^21 * 0.25) / 2^21 = 0.000345267 (Python: 0.5 / math.sqrt(2**21)).
  const std::string datei = ordner.datei("gross.txt", (grosseEingabe() + grosseEingabe()).c_str());
  struct Fall {
    const char* mangel;
    std::string ausgabe;
    std::string fehler;
    int status;
  };
  const std::vector<Fall> faelle = {
      {"MANGEL_LESEN=0",
       "AnzahlA=2097152\nMittelwert der Messwerte: 1\nStreuung der Messwerte: 0.000345267\n", "",
       0},
      {"MANGEL_LESEN=65536", "", "messreihe: " + datei + ": " + std::strerror(EIO) + "\n", 1},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.mangel);
    const Lauf lauf = unterMangel(fall.mangel, {"--kurz", datei}, "");
    EXPECT_EQ(lauf.ausgabe, fall.ausgabe);
    EXPECT_EQ(lauf.fehler, fall.fehler);
    EXPECT_TRUE(endeteMit(lauf, fall.status)) << "wait status " << lauf.status;
  }
}

// A signal may interrupt open (a FIFO's waits for its writer): it is tried again, not refused.
TEST(Mangel, AnInterruptedOpenIsTriedAgain) {
  const KleineDateien dateien;
  const Lauf lauf = unterMangel("MANGEL_UNTERBROCHEN=3", dateien.namen, "");
  EXPECT_EQ(lauf.ausgabe, erwarteterBericht());
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_TRUE(endeteMit(lauf, 0)) << "wait status " << lauf.status;
}

}  // namespace
