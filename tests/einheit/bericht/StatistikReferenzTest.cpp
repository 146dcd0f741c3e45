// The statistics of a series against figures certified by NIST and computed by R.

#include <basis/Helfer.h>
#include <bericht/Rangwahl.h>
#include <bericht/Statistik.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Statistikhilfe.h"
namespace {

using namespace statistikhilfe;  // NOLINT(google-build-using-namespace): the shared helpers

// NIST StRD univariate NumAcc1 to NumAcc4, built from their definitions: a centre value, then
// pairs of centre - d and centre + d. The deviations are 0 once and +-d otherwise, so the sample
// standard deviation is d * sqrt(2 pairs / (2 pairs)) = d exactly, as certified: NumAcc1 (three
// values, d = 1) has mean 10000002 and sd 1; the others 1001 values with d = 0.1. What is left
// is each value's decimal rounding: its ulp against d, 1e-16 to 2e-9 / 0.1. Symmetric, they have
// the skewness 0; with m2 = 1000 d^2 / 1001 and m4 = 1000 d^4 / 1001, g2 = 1001 / 1000 - 3 and
// the sample excess kurtosis ((n + 1) g2 + 6) (n - 1) / ((n - 2) (n - 3)) = -2.003003003003003
// (datamash's skurt gives the same; NumAcc1's three values have none).
TEST(Statistik, MatchesTheCertifiedFiguresOfNistsNumAcc) {
  struct Datensatz {
    const char* name;
    double mitte;
    double unten;
    double oben;
    int paare;
    double abweichung;  // certified
    double toleranz;    // relative, from the values' own rounding
    double exzess;
  };
  const Datensatz saetze[] = {
      {"NumAcc1", 10000002, 10000001, 10000003, 1, 1, 0, std::nan("")},
      {"NumAcc2", 1.2, 1.1, 1.3, 500, 0.1, 1e-13, -2.003003003003003},
      {"NumAcc3", 1000000.2, 1000000.1, 1000000.3, 500, 0.1, 1e-8, -2.003003003003003},
      {"NumAcc4", 10000000.2, 10000000.1, 10000000.3, 500, 0.1, 1e-7, -2.003003003003003},
  };
  for (const Datensatz& satz : saetze) {
    SCOPED_TRACE(satz.name);
    std::vector<double> werte = {satz.mitte};
    for (int i = 0; i < satz.paare; ++i) {
      werte.push_back(satz.unten);
      werte.push_back(satz.oben);
    }
    if (satz.paare == 1) {  // NumAcc1 has the order 10000001, 10000003, 10000002
      werte = {satz.unten, satz.oben, satz.mitte};
    }
    const double mittelwert = mittel(werte);
    nahe(mittelwert, satz.mitte, 1e-13, "mean");  // summed in order, as the report does
    const messreihe::Kennzahlen k = messreihe::kennzahlen(helferschar(), werte, mittelwert, 2);
    nahe(k.abweichungN1, satz.abweichung, satz.toleranz, "sd");
    EXPECT_EQ(k.median, satz.mitte);
    EXPECT_EQ(k.minimum, satz.unten);
    EXPECT_EQ(k.maximum, satz.oben);
    // About the report's mean, whose rounding is 1e-13 of 1e7, the skewness would be 3e-6.
    EXPECT_NEAR(k.schiefe, 0, satz.toleranz / 100) << "skewness";
    if (std::isnan(satz.exzess)) {
      EXPECT_TRUE(std::isnan(k.exzess));
    } else {
      nahe(k.exzess, satz.exzess, satz.toleranz, "kurtosis");
    }
  }
}

// The series and figures R computed, from tests/daten/r-referenz.txt.
struct RReihe {
  std::vector<double> werte;
  std::map<std::string, std::vector<double>> zahlen;
};

struct RDaten {
  std::map<std::string, RReihe> reihen;
  std::map<std::string, std::map<std::string, std::vector<double>>> welch;  // by "a b"
};

RDaten leseRDaten() {
  RDaten daten;
  std::ifstream datei(MESSREIHE_R_REFERENZ);
  std::string zeile;
  std::map<std::string, std::vector<double>>* ziel = nullptr;
  RReihe* reihe = nullptr;
  while (std::getline(datei, zeile)) {
    std::istringstream teile(zeile);
    std::string wort;
    teile >> wort;
    if (wort.empty() || wort[0] == '#') {
      continue;
    }
    if (wort == "reihe") {
      teile >> wort;
      reihe = &daten.reihen[wort];
      ziel = &reihe->zahlen;
      continue;
    }
    if (wort == "welch") {
      std::string a;
      std::string b;
      teile >> a >> b;
      ziel = &daten.welch[a.append(" ").append(b)];
      continue;
    }
    std::vector<double> zahlen;
    std::string zahl;
    while (teile >> zahl) {
      zahlen.push_back(std::stod(zahl));
    }
    if (wort == "werte" && reihe != nullptr) {
      reihe->werte = zahlen;
    } else if (ziel != nullptr) {
      (*ziel)[wort] = zahlen;
    }
  }
  return daten;
}

TEST(Statistik, AgreesWithRsFiguresOnRandomSeries) {
  const RDaten daten = leseRDaten();
  ASSERT_EQ(daten.reihen.size(), 4U) << MESSREIHE_R_REFERENZ;
  std::map<std::string, messreihe::Kennzahlen> alle;
  for (const auto& [name, reihe] : daten.reihen) {
    SCOPED_TRACE(name);
    const auto& r = reihe.zahlen;
    const double mittelwert = mittel(reihe.werte);
    nahe(mittelwert, r.at("mittelwert")[0], 1e-14, "mean");
    const messreihe::Kennzahlen k =
        messreihe::kennzahlen(helferschar(), reihe.werte, mittelwert, 3, r.at("quantil_p"));
    EXPECT_EQ(k.minimum, r.at("minimum")[0]);
    EXPECT_EQ(k.maximum, r.at("maximum")[0]);
    EXPECT_DOUBLE_EQ(k.erstesQuartil, r.at("q1")[0]);
    EXPECT_DOUBLE_EQ(k.median, r.at("median")[0]);
    EXPECT_DOUBLE_EQ(k.drittesQuartil, r.at("q3")[0]);
    // R sums in long double; the series near 1e6 leaves both about 1e-10 of its deviations.
    nahe(k.abweichungN, r.at("sd_n")[0], 1e-9, "sd n");
    nahe(k.abweichungN1, r.at("sd_n1")[0], 1e-9, "sd n - 1");
    nahe(k.unsicherheit, r.at("unsicherheit")[0], 1e-9, "uncertainty");
    nahe(k.vertrauenUnten, r.at("vertrauen")[0], 1e-12, "lower");
    nahe(k.vertrauenOben, r.at("vertrauen")[1], 1e-12, "upper");
    // R takes h as 1 + (n - 1) p less its floor, which may round apart from (n - 1) p's fraction;
    // the one quantile near 0 (-3.3e-16 in R) is held to the values' scale.
    const std::vector<double>& quantile = r.at("quantil");
    ASSERT_EQ(k.quantile.size(), quantile.size());
    for (std::size_t i = 0; i < quantile.size(); ++i) {
      EXPECT_NEAR(k.quantile[i], quantile[i], 1e-15 * std::fabs(k.maximum)) << "quantile " << i;
    }
    nahe(k.summe, r.at("summe")[0], 1e-15, "sum");
    nahe(k.variationskoeffizient, r.at("variationskoeffizient")[0], 1e-9, "cv");
    // datamash sums in long double; near 1e6 the deviations keep about 1e-9 of their digits,
    // and the skewness of a symmetric series is a small difference of them.
    const double form = name == "gross" ? 1e-10 : 1e-13;
    for (const auto& [ist, schluessel] : {std::pair{k.schiefe, "schiefe"}, {k.exzess, "exzess"}}) {
      const double soll = r.at(schluessel)[0];
      if (std::isnan(soll)) {
        EXPECT_TRUE(std::isnan(ist)) << schluessel;
      } else {
        EXPECT_NEAR(ist, soll, form) << schluessel;
      }
    }
    alle[name] = k;
  }
  ASSERT_EQ(daten.welch.size(), 2U);
  for (const auto& [paar, r] : daten.welch) {
    SCOPED_TRACE(paar);
    const std::string a = paar.substr(0, paar.find(' '));
    const std::string b = paar.substr(paar.find(' ') + 1);
    const messreihe::Vergleich v = messreihe::vergleiche(alle.at(a), alle.at(b));
    ASSERT_TRUE(v.bestimmt);
    nahe(v.differenz, r.at("differenz")[0], 1e-12, "difference");
    nahe(v.unten, r.at("differenz_vertrauen")[0], 1e-12, "lower");
    nahe(v.oben, r.at("differenz_vertrauen")[1], 1e-12, "upper");
    nahe(v.freiheitsgrade, r.at("freiheitsgrade")[0], 1e-12, "df");
    nahe(v.p, r.at("p")[0], 1e-9, "p");
    EXPECT_EQ(v.unterschied, r.at("p")[0] < 0.05);
  }
}

}  // namespace
