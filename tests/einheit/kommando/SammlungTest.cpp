// The sink of the reading: a series for each column, or with groups for each key and column,
// the keys in the order they first come, however the batches cut the input.

#include <gtest/gtest.h>
#include <kommando/Sammlung.h>
#include <lesen/Eingabe.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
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

// A file of records whose keys first come in an order worked out by hand: record i has value i
// and key i * 7 mod m, which for a prime m first comes at record i < m, in that order; from
// record max(1000, m) on, records 100 n and 100 n + 37 have the key Nn instead, which first
// comes after all the others; every 17th record's value is missing (--luecken).
struct Schluesseldatei {
  std::string text = "Wert;Sensor\n";
  std::vector<std::string> schluessel;     // in the order they first come
  std::vector<std::vector<double>> werte;  // of each, in input order
  std::vector<std::size_t> fehlend;        // of each
};

// m keys, a prime, in so many records, read in blocks of so many bytes on so many threads.
struct Fall {
  int m;
  int saetze;
  std::size_t block;
  std::size_t faeden;
};

Schluesseldatei schluesseldatei(const Fall& fall) {
  const int m = fall.m;
  const int saetze = fall.saetze;
  Schluesseldatei datei;
  std::map<std::string, std::size_t> gruppe;
  for (int i = 0; i < m; ++i) {
    datei.schluessel.push_back("S" + std::to_string(i * 7 % m));
  }
  for (int i = std::max(1000, m); i < saetze; i += 100) {
    datei.schluessel.push_back("N" + std::to_string(i / 100));
  }
  for (std::size_t g = 0; g < datei.schluessel.size(); ++g) {
    gruppe[datei.schluessel[g]] = g;
  }
  datei.werte.resize(datei.schluessel.size());
  datei.fehlend.resize(datei.schluessel.size());
  for (int i = 0; i < saetze; ++i) {
    const bool neu = i >= std::max(1000, m) && (i % 100 == 0 || i % 100 == 37);
    const std::string key = neu ? "N" + std::to_string(i / 100) : "S" + std::to_string(i * 7 % m);
    const bool fehlt = i % 17 == 4;
    datei.text += (fehlt ? std::string() : std::to_string(i)) + ";" + key + "\n";
    if (fehlt) {
      ++datei.fehlend[gruppe.at(key)];
    } else {
      datei.werte[gruppe.at(key)].push_back(i);
    }
  }
  return datei;
}

// The parsers look each key up in the sink's book of keys while the sink adds to it, one by
// one while the book is small and a piece's keys at once when it has thousands: pieces parsed
// ahead find the keys of pieces before them, and keys that first come in a later piece, some
// found there and some not, still come after the others in the order they first appear, each
// series with its values and its values skipped in input order, whatever the blocks and threads.
TEST(Sammlung, KeepsFirstAppearanceWithTheParsersLookingKeysUp) {
  const Fall faelle[] = {{13, 3000, 7, 1},       {13, 3000, 16, 8},     {13, 3000, 64, 8},
                         {13, 3000, 100000, 4},  {5003, 20000, 7, 1},   {5003, 20000, 64, 8},
                         {5003, 20000, 1000, 8}, {5003, 20000, 4096, 2}};
  const Ordner ordner;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::to_string(fall.m) + " keys, " + std::to_string(fall.block) +
                 " bytes a block, " + std::to_string(fall.faeden) + " threads");
    const Schluesseldatei erwartet = schluesseldatei(fall);
    const std::string datei =
        ordner.datei("s" + std::to_string(fall.m) + ".csv", erwartet.text.c_str());
    messreihe::Lesart lesart;
    lesart.trennung = messreihe::Trennung::mit(';');
    lesart.kopf = true;
    lesart.luecken = true;
    lesart.spalten = {{0, "Wert"}};
    lesart.gruppen = {{{2, ""}, false}};
    messreihe::Helferschar helfer(fall.faeden + 1);
    std::deque<messreihe::Reihe> reihen;
    messreihe::Sammlung sammlung(reihen, helfer, 1);
    lesart.gruppenbuch = &sammlung.gruppenbuch();
    ASSERT_EQ(
        messreihe::leseEingaben({datei}, lesart, {fall.block, fall.faeden, &helfer}, sammlung), "");
    EXPECT_EQ(sammlung.schluessel(), erwartet.schluessel);
    EXPECT_EQ(alle(reihen), erwartet.werte);
    std::vector<std::size_t> fehlend;
    fehlend.reserve(reihen.size());
    for (const messreihe::Reihe& reihe : reihen) {
      fehlend.push_back(reihe.fehlend);
    }
    EXPECT_EQ(fehlend, erwartet.fehlend);
  }
}

}  // namespace
