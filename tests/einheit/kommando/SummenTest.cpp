// The sink of a file read twice: each column's count and sum in the first pass, its squared
// deviations in the second, in input order however the batches cut the input, so that the
// figures are MesswerteA's to the bit.

#include <MesswerteA.h>
#include <basis/Helfer.h>
#include <gtest/gtest.h>
#include <kommando/Summen.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace {

using Werte = std::vector<double>;

// Both passes over the values of one column, given in batches of the sizes schnitte has (the
// last batch takes the rest).
std::vector<messreihe::Summenzahlen> beideDurchgaenge(const Werte& werte,
                                                      const std::vector<std::size_t>& schnitte) {
  const auto lies = [&](messreihe::Summen& summen) {
    std::size_t von = 0;
    for (std::size_t k = 0; von < werte.size(); ++k) {
      const std::size_t bis =
          k < schnitte.size() ? std::min(werte.size(), von + schnitte[k]) : werte.size();
      const auto anfang = werte.begin() + static_cast<std::ptrdiff_t>(von);
      summen.nimm({Werte(anfang, werte.begin() + static_cast<std::ptrdiff_t>(bis))}, {}, 0);
      von = bis;
    }
  };
  messreihe::Summen erster;
  lies(erster);
  messreihe::Summen zweiter(messreihe::Summen::mittelwerte(erster.ergebnis()));
  lies(zweiter);
  return messreihe::Summen::zahlen(erster.ergebnis(), zweiter.ergebnis());
}

TEST(Summen, SumsInInputOrderAsTheLibraryDoes) {
  const double p53 = 9007199254740992.0;  // 2^53: 2^53 + 1 rounds back to 2^53
  struct Fall {
    const char* name;
    Werte werte;
    double mittelwert;  // worked out by hand where it is exact, else NaN
  };
  // 2^53, 1, 1, 1, 1, -2^53 summed in order: each 1 is lost, so the mean is 0, where the ones
  // summed first would give 4/6.
  const double keiner = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Fall> faelle = {
      {"the report's values", {1, 7, 3.2, 1.5}, 3.175},
      {"ones lost beside 2^53", {p53, 1, 1, 1, 1, -p53}, 0.0},
      {"large and small magnitudes", {1e300, -1e-300, 3e299, 7.5, -1.3e300, 2e-310}, keiner},
      {"one value", {-42.5}, -42.5},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    MesswerteA bibliothek;
    for (const double wert : fall.werte) {
      bibliothek.add(wert);
    }
    for (const std::vector<std::size_t>& schnitte :
         {std::vector<std::size_t>{}, {1}, {2, 1, 3}, {1, 1, 1, 1, 1}}) {
      SCOPED_TRACE(schnitte.size());
      const std::vector<messreihe::Summenzahlen> z = beideDurchgaenge(fall.werte, schnitte);
      ASSERT_EQ(z.size(), 1U);
      EXPECT_EQ(z[0].anzahl, static_cast<std::int64_t>(fall.werte.size()));
      // Bit for bit: EXPECT_EQ on doubles, not a tolerance.
      EXPECT_EQ(z[0].grundzahlen.mittelwert, bibliothek.berechneMittelwert());
      EXPECT_EQ(z[0].grundzahlen.streuung, bibliothek.berechneStreuung());
      if (!std::isnan(fall.mittelwert)) {
        EXPECT_EQ(z[0].grundzahlen.mittelwert, fall.mittelwert);
      }
      EXPECT_FALSE(z[0].unterlaufen);
    }
  }
}

// The columns as the reading's end tells them, also when no value came; the values skipped
// counted to their columns; squares below double's normal range said, not a spread of 0.
TEST(Summen, KeepsEachColumnAndSaysWhatTheSpreadLost) {
  messreihe::Summen leer;
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {2, 0, 5};
  leer.spalten(wahl);
  ASSERT_EQ(leer.ergebnis().size(), 3U);
  EXPECT_EQ(leer.ergebnis()[1].anzahl, 0);
  EXPECT_EQ(leer.wahl().feldnummern, wahl.feldnummern);

  messreihe::Summen erster;
  erster.nimm({{1, 2}, {1e-170}}, {}, 0);
  erster.fehlen({0, 3});
  erster.nimm({{3}, {3e-170}}, {}, 0);
  erster.fehlen({1, 0});
  erster.spalten(wahl);  // told at the end: the batches decided two columns
  ASSERT_EQ(erster.ergebnis().size(), 2U);
  messreihe::Summen zweiter(messreihe::Summen::mittelwerte(erster.ergebnis()));
  zweiter.nimm({{1, 2, 3}, {1e-170, 3e-170}}, {}, 0);
  const std::vector<messreihe::Summenzahlen> z =
      messreihe::Summen::zahlen(erster.ergebnis(), zweiter.ergebnis());
  ASSERT_EQ(z.size(), 2U);
  EXPECT_EQ(z[0].anzahl, 3);
  EXPECT_EQ(z[0].fehlend, 1);
  EXPECT_EQ(z[0].grundzahlen.mittelwert, 2.0);
  EXPECT_EQ(z[0].grundzahlen.streuung, std::sqrt(2.0) / 3);  // sqrt(1 + 0 + 1) / 3
  EXPECT_FALSE(z[0].unterlaufen);
  EXPECT_EQ(z[1].anzahl, 2);
  EXPECT_EQ(z[1].fehlend, 3);
  // Deviations of 1e-170 square to 1e-340, below 2.2e-308.
  EXPECT_TRUE(z[1].unterlaufen);

  // Values all equal to their mean: a spread of 0 is exact, nothing lost.
  messreihe::Summen gleich;
  gleich.nimm({{1e-170, 1e-170}}, {}, 0);
  messreihe::Summen gleichZweiter(messreihe::Summen::mittelwerte(gleich.ergebnis()));
  gleichZweiter.nimm({{1e-170, 1e-170}}, {}, 0);
  const std::vector<messreihe::Summenzahlen> g =
      messreihe::Summen::zahlen(gleich.ergebnis(), gleichZweiter.ergebnis());
  EXPECT_EQ(g[0].grundzahlen.streuung, 0.0);
  EXPECT_FALSE(g[0].unterlaufen);
}

// The first pass holds the values as they come, as far as its room goes, and from where it ran
// out only those up to the last place the reading told: the second pass takes them, reads the
// rest, and its figures are the library's to the bit; with room for all, the held values alone
// give them. Three batches: the first two fill three blocks of 1024 values (two of the first
// column, one of the second), the third a block of 2048 more (a block grows with its column).
TEST(Summen, HoldsTheValuesUpToTheLastPlaceWithinTheRoom) {
  Werte erste;  // the first column, large and small magnitudes, in three batches
  for (int i = 0; i < 2548; ++i) {
    erste.push_back(std::sin(i * 0.7) * (i % 7 == 0 ? 1e15 : 1e-3));
  }
  const auto teil = [&](std::ptrdiff_t von, std::ptrdiff_t bis) {
    return Werte(erste.begin() + von, erste.begin() + bis);
  };
  const std::vector<messreihe::Werteschub> schuebe = {
      {teil(0, 1024), {1, 2, 3}}, {teil(1024, 2048), {4, 5}}, {teil(2048, 2548), {6}}};
  const std::vector<messreihe::Fehlende> fehlend = {{0, 1}, {2, 0}, {0, 4}};
  MesswerteA bibliothek;
  for (const double wert : erste) {
    bibliothek.add(wert);
  }
  struct Fall {
    const char* name;
    std::size_t bytes;
    bool alle;
  };
  for (const Fall& fall : {Fall{"room for two batches", 3072 * sizeof(double), false},
                           Fall{"room for all", 5120 * sizeof(double), true}}) {
    SCOPED_TRACE(fall.name);
    messreihe::Summen erster(messreihe::Summen::Vorrat{fall.bytes});
    for (std::size_t b = 0; b < schuebe.size(); ++b) {
      erster.nimm(schuebe[b], {}, 0);
      erster.fehlen(fehlend[b]);
      erster.stelle({0, 100 * (b + 1), 10 * (b + 1), nullptr});
    }
    ASSERT_EQ(erster.alleGehalten(), fall.alle);
    messreihe::Summen zweiter(messreihe::Summen::mittelwerte(erster.ergebnis()));
    erster.gibGehaltene(zweiter);
    if (!fall.alle) {
      EXPECT_EQ(erster.gehaltenBis().byte, 200U);
      EXPECT_EQ(erster.gehaltenBis().zeilen, 20U);
      zweiter.nimm(schuebe[2], {}, 0);  // the rest, read again
      zweiter.fehlen(fehlend[2]);
    }
    ASSERT_EQ(zweiter.ergebnis().size(), 2U);
    EXPECT_EQ(zweiter.ergebnis()[0].anzahl, 2548);
    EXPECT_EQ(zweiter.ergebnis()[1].anzahl, 6);
    EXPECT_EQ(zweiter.ergebnis()[0].fehlend, 2);
    EXPECT_EQ(zweiter.ergebnis()[1].fehlend, 5);
    const std::vector<messreihe::Summenzahlen> z =
        messreihe::Summen::zahlen(erster.ergebnis(), zweiter.ergebnis());
    EXPECT_EQ(z[0].grundzahlen.mittelwert, bibliothek.berechneMittelwert());
    EXPECT_EQ(z[0].grundzahlen.streuung, bibliothek.berechneStreuung());
    EXPECT_EQ(z[1].grundzahlen.mittelwert, 3.5);
    EXPECT_EQ(z[1].grundzahlen.streuung, std::sqrt(17.5) / 6);  // 2 * (2.5² + 1.5² + 0.5²)
  }
}

// Past 256Ki values a column's blocks are 2 MiB, made ahead on a helper: as many as the room
// leaves, or as the values the reading expects fill. The figures are the library's to the bit
// whether the room holds all, or runs out in such a block and the rest is read again, and
// whether or not the reading told how many values to expect.
TEST(Summen, HoldsBlocksMadeAheadOnAHelper) {
  constexpr std::size_t kSchub = 65536;
  constexpr std::size_t kBlock = std::size_t{1} << 18U;  // values in a block of 2 MiB
  Werte werte;  // 1024 + 1024 + ... + 128Ki values in the growing blocks, then three of 256Ki
  for (std::size_t i = 0; i < 3 * kBlock + 5000; ++i) {
    werte.push_back(std::sin(static_cast<double>(i) * 0.37) * (i % 11 == 0 ? 1e12 : 0.5));
  }
  MesswerteA bibliothek;
  for (const double wert : werte) {
    bibliothek.add(wert);
  }
  const auto schub = [&](std::size_t b) {
    const auto von = werte.begin() + static_cast<std::ptrdiff_t>(b * kSchub);
    return messreihe::Werteschub{Werte(von, werte.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                werte.size(), (b + 1) * kSchub)))};
  };
  const std::size_t schuebe = (werte.size() + kSchub - 1) / kSchub;
  struct Fall {
    const char* name;
    std::size_t bytes;
    std::size_t erwartet;  // 0: not told
    bool alle;
  };
  messreihe::Helferschar schar(1);
  for (const Fall& fall :
       {Fall{"room for all", 4 * kBlock * sizeof(double), 0, true},
        Fall{"room for all, the count told", 8 * kBlock * sizeof(double), werte.size(), true},
        Fall{"room up to the last block", 3 * kBlock * sizeof(double), 0, false}}) {
    SCOPED_TRACE(fall.name);
    messreihe::Summen erster(messreihe::Summen::Vorrat{fall.bytes, &schar});
    if (fall.erwartet > 0) {
      erster.erwarte(fall.erwartet);
    }
    for (std::size_t b = 0; b < schuebe; ++b) {
      erster.nimm(schub(b), {}, 0);
      erster.stelle({0, b + 1, b + 1, nullptr});
    }
    ASSERT_EQ(erster.alleGehalten(), fall.alle);
    messreihe::Summen zweiter(messreihe::Summen::mittelwerte(erster.ergebnis()));
    erster.gibGehaltene(zweiter);
    if (!fall.alle) {
      // Room for 3 * 256Ki values runs out in the last batch: the batches before it are held.
      ASSERT_EQ(erster.gehaltenBis().byte, schuebe - 1);
      zweiter.nimm(schub(schuebe - 1), {}, 0);
    }
    const std::vector<messreihe::Summenzahlen> z =
        messreihe::Summen::zahlen(erster.ergebnis(), zweiter.ergebnis());
    ASSERT_EQ(z.size(), 1U);
    EXPECT_EQ(z[0].anzahl, static_cast<std::int64_t>(werte.size()));
    EXPECT_EQ(z[0].grundzahlen.mittelwert, bibliothek.berechneMittelwert());
    EXPECT_EQ(z[0].grundzahlen.streuung, bibliothek.berechneStreuung());
  }
}

}  // namespace
