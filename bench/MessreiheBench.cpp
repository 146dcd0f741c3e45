// messreihe's reading and writing of a number, which a long run does once a value: the grammar
// and conversion of a token, and the %g form of a double.

#include <benchmark/benchmark.h>
#include <bericht/Zahlschrift.h>
#include <lesen/Zahl.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

// Values of N(20, 3) with six significant digits, as the datamash comparison writes them.
std::vector<double> normalverteilt(std::size_t anzahl) {
  std::mt19937_64 zufall(20261223);
  std::normal_distribution<double> verteilung(20, 3);
  std::vector<double> werte(anzahl);
  for (double& wert : werte) {
    wert = verteilung(zufall);
  }
  return werte;
}

void ZahlLesen(benchmark::State& state) {
  std::vector<std::string> tokens;
  for (const double wert : normalverteilt(static_cast<std::size_t>(state.range(0)))) {
    char text[messreihe::kZahlPlatz];
    tokens.emplace_back(text, messreihe::schreibeZahl(text, wert));
  }
  for (auto _ : state) {
    for (const std::string& token : tokens) {
      double wert = 0;
      benchmark::DoNotOptimize(messreihe::alsZahl(token, '.', wert));
      benchmark::DoNotOptimize(wert);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ZahlSchreiben(benchmark::State& state) {
  const std::vector<double> werte = normalverteilt(static_cast<std::size_t>(state.range(0)));
  char text[messreihe::kZahlPlatz];
  for (auto _ : state) {
    for (const double wert : werte) {
      benchmark::DoNotOptimize(messreihe::schreibeZahl(text, wert));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ZahlLesen)->Arg(1024)->Arg(1 << 16);
BENCHMARK(ZahlSchreiben)->Arg(1024)->Arg(1 << 16);

}  // namespace
