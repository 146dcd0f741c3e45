// The sink of the reading: a series for each column, or with groups for each key and column,
// the keys in the order they first come, however the batches cut the input.

#include <gtest/gtest.h>
#include <kommando/Sammlung.h>
#include <lesen/Eingabe.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Kind.h"

namespace {

// A batch of two columns with the keys given, and the key of each value of both columns.
messreihe::Gruppenschub gruppen(const std::vector<std::string>& schluessel,
                                const std::vector<std::size_t>& zeilen,
                                const std::vector<std::uint32_t>& jeWert) {
  messreihe::Gruppenschub schub;
  schub.leere(2);
  for (std::size_t g = 0; g < schluessel.size(); ++g) {
    schub.fuegeAn(schluessel[g], messreihe::hashwert(schluessel[g]), zeilen[g]);
  }
  schub.jeWert = {jeWert, jeWert};
  return schub;
}

std::vector<std::vector<double>> alle(std::deque<messreihe::Reihe>& reihen) {
  std::vector<std::vector<double>> werte;
  werte.reserve(reihen.size());
  for (messreihe::Reihe& reihe : reihen) {
    werte.push_back(reihe.alleWerte());
  }
  return werte;
}

// Batches with keys of their own, in their own order: series are made as keys first come, after
// the series of the inputs before, each with its values in input order once the reading ends,
// and the values skipped go to their key's series.
TEST(Sammlung, MakesASeriesForEachKeyAndColumnInInputOrder) {
  messreihe::Helferschar schar(2);
  std::deque<messreihe::Reihe> reihen(1);  // an earlier file's
  messreihe::Sammlung sammlung(reihen, schar, 1);
  const messreihe::Gruppenschub erster = gruppen({"B", "A"}, {1, 2}, {0, 1, 0});
  EXPECT_EQ(sammlung.nimm({{1, 3, 2}, {10, 30, 20}}, erster, 0), messreihe::Empfaenger::kKeine);
  sammlung.fehlen({0, 1, 2, 0});
  messreihe::Gruppenschub zweiter = gruppen({"C", "B"}, {1, 3}, {0, 1});
  zweiter.ohneSchluessel = 4;
  EXPECT_EQ(sammlung.nimm({{5, 6}, {50, 60}}, zweiter, 2), messreihe::Empfaenger::kKeine);
  sammlung.fehlen({0, 0, 0, 7});
  messreihe::Spaltenwahl wahl;  // the reading's end, which gives the series their values
  wahl.feldnummern = {1, 2, 0};
  wahl.namen = {"", "", ""};
  sammlung.spalten(wahl);
  EXPECT_EQ(sammlung.schluessel(), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(alle(reihen),
            (std::vector<std::vector<double>>{{}, {1, 2, 6}, {10, 20, 60}, {3}, {30}, {5}, {50}}));
  std::vector<std::size_t> fehlend;
  fehlend.reserve(reihen.size());
  for (const messreihe::Reihe& reihe : reihen) {
    fehlend.push_back(reihe.fehlend);
  }
  EXPECT_EQ(fehlend, (std::vector<std::size_t>{0, 0, 8, 2, 0, 0, 0}));
  EXPECT_EQ(sammlung.ohneSchluessel(), 4U);
}

// Without groups the columns' series are made by the first batch, or by the columns told at
// the end when no value came; with groups and no record, each column has its series all the
// same, so that its report can say it has no values.
TEST(Sammlung, MakesTheColumnsSeriesWhereNoKeyCame) {
  messreihe::Helferschar schar(1);
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {1, 2, 0};
  wahl.namen = {"", "", ""};
  std::deque<messreihe::Reihe> ohne;
  messreihe::Sammlung ohneGruppen(ohne, schar, 0);
  ohneGruppen.spalten(wahl);
  EXPECT_EQ(ohne.size(), 3U);
  std::deque<messreihe::Reihe> mit;
  messreihe::Sammlung mitGruppen(mit, schar, 1);
  mitGruppen.spalten(wahl);
  EXPECT_EQ(mit.size(), 2U);
  EXPECT_TRUE(mitGruppen.schluessel().empty());
}

// The parsers look each key up in the sink's book of keys while the sink adds to it: pieces
// parsed ahead find the keys of pieces before them, and keys that first come in a later piece,
// some found there and some not, still come after the others in the order they first appear,
// each series with its values and its values skipped in input order, whatever the blocks and
// threads.
TEST(Sammlung, KeepsFirstAppearanceWithTheParsersLookingKeysUp) {
  // Record i has value i and key i * 7 mod 13, except that from record 1000 on, records 100 n
  // and 100 n + 37 have the key Nn; every 17th record's value is missing (--luecken). The keys
  // first come as 0, 7, 1, 8, 2, 9, 3, 10, 4, 11, 5, 12, 6 (records 0 to 12), then N10 to N29.
  std::string text = "Wert;Sensor\n";
  const auto schluesselVon = [](int i) {
    const int n = i / 100;
    return i >= 1000 && (i % 100 == 0 || i % 100 == 37) ? "N" + std::to_string(n)
                                                          : "S" + std::to_string(i * 7 % 13);
  };
  std::vector<std::string> erwartet;
  for (const int k : {0, 7, 1, 8, 2, 9, 3, 10, 4, 11, 5, 12, 6}) {
    erwartet.push_back("S" + std::to_string(k));
  }
  for (int n = 10; n < 30; ++n) {
    erwartet.push_back("N" + std::to_string(n));
  }
  std::vector<std::vector<double>> werte(erwartet.size());
  std::vector<std::size_t> fehlend(erwartet.size());
  for (int i = 0; i < 3000; ++i) {
    const std::string key = schluesselVon(i);
    const std::size_t g = static_cast<std::size_t>(
        std::find(erwartet.begin(), erwartet.end(), key) - erwartet.begin());
    const bool fehlt = i % 17 == 4;
    text += (fehlt ? std::string() : std::to_string(i)) + ";" + key + "\n";
    if (fehlt) {
      ++fehlend[g];
    } else {
      werte[g].push_back(i);
    }
  }
  const Ordner ordner;
  const std::string datei = ordner.datei("s.csv", text.c_str());
  messreihe::Lesart lesart;
  lesart.trennung.trenner = ';';
  lesart.kopf = true;
  lesart.luecken = true;
  lesart.spalten = {{0, "Wert"}};
  lesart.gruppen = {{{2, ""}, false}};
  const std::pair<std::size_t, std::size_t> faelle[] = {{7, 1}, {16, 8}, {64, 8}, {100000, 4}};
  for (const auto& [block, faeden] : faelle) {
    SCOPED_TRACE(std::to_string(block) + " bytes a block, " + std::to_string(faeden) + " threads");
    messreihe::Helferschar helfer(faeden + 1);
    std::deque<messreihe::Reihe> reihen;
    messreihe::Sammlung sammlung(reihen, helfer, 1);
    messreihe::Lesart mitBuch = lesart;
    mitBuch.gruppenbuch = &sammlung.gruppenbuch();
    ASSERT_EQ(messreihe::leseEingaben({datei}, mitBuch, {block, faeden, &helfer}, sammlung), "");
    EXPECT_EQ(sammlung.schluessel(), erwartet);
    EXPECT_EQ(alle(reihen), werte);
    std::vector<std::size_t> uebersprungen;
    uebersprungen.reserve(reihen.size());
    for (const messreihe::Reihe& reihe : reihen) {
      uebersprungen.push_back(reihe.fehlend);
    }
    EXPECT_EQ(uebersprungen, fehlend);
  }
}

}  // namespace
