// Each operation of the series beside the plainest std::vector code that does the same work, so
// the two can be compared as a ratio within one run.

#include <MesswerteA.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::size_t anzahl(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

// Values in [0, 100) from a fixed linear congruential sequence: the same on every run, with no
// pattern the compiler could fold.
std::vector<double> messdaten(std::size_t menge) {
  std::vector<double> werte(menge);
  std::uint64_t zustand = 42;
  for (double& wert : werte) {
    zustand = zustand * 6364136223846793005U + 1442695040888963407U;
    wert = static_cast<double>(zustand >> 11U) * 0x1p-53 * 100.0;
  }
  return werte;
}

MesswerteA reiheAus(const std::vector<double>& werte) {
  MesswerteA reihe;
  for (const double wert : werte) {
    reihe.add(wert);
  }
  return reihe;
}

double plainMean(const std::vector<double>& werte) {
  double summe = 0.0;
  for (const double wert : werte) {
    summe += wert;
  }
  return summe / static_cast<double>(werte.size());
}

double plainSpread(const std::vector<double>& werte) {
  const double mittelwert = plainMean(werte);
  double summe = 0.0;
  for (const double wert : werte) {
    const double abweichung = wert - mittelwert;
    summe = abweichung * abweichung + summe;
  }
  return std::sqrt(summe) / static_cast<double>(werte.size());
}

void zaehle(benchmark::State& state) {
  const auto werte = static_cast<std::int64_t>(state.iterations()) * state.range(0);
  state.SetItemsProcessed(werte);
  state.SetBytesProcessed(werte * static_cast<std::int64_t>(sizeof(double)));
}

void MesswerteAdd(benchmark::State& state) {
  const std::vector<double> werte = messdaten(anzahl(state));
  for (auto _ : state) {
    Messwerte reihe;
    for (const double wert : werte) {
      reihe.add(wert);
    }
    benchmark::DoNotOptimize(reihe);
  }
  zaehle(state);
}

void VectorPushBack(benchmark::State& state) {
  const std::vector<double> werte = messdaten(anzahl(state));
  for (auto _ : state) {
    // No reserve: add grows its store too, and the growth is part of what is measured.
    std::vector<double> reihe;
    for (const double wert : werte) {
      reihe.push_back(wert);  // NOLINT(performance-inefficient-vector-operation)
    }
    benchmark::DoNotOptimize(reihe);
  }
  zaehle(state);
}

void MesswerteToArray(benchmark::State& state) {
  MesswerteA reihe = reiheAus(messdaten(anzahl(state)));
  for (auto _ : state) {
    const std::unique_ptr<double[]> array(reihe.toArray());
    benchmark::DoNotOptimize(array.get());
    benchmark::ClobberMemory();
  }
  zaehle(state);
}

void NewArrayCopy(benchmark::State& state) {
  const std::vector<double> werte = messdaten(anzahl(state));
  for (auto _ : state) {
    const std::unique_ptr<double[]> array(new double[werte.size()]);
    std::copy(werte.begin(), werte.end(), array.get());
    benchmark::DoNotOptimize(array.get());
    benchmark::ClobberMemory();
  }
  zaehle(state);
}

using Statistik = double (MesswerteA::*)();
using PlainStatistik = double (*)(const std::vector<double>&);

// Times a statistic of the series once the plain loop is seen to give the very same result;
// otherwise the comparison would be void.
template <Statistik statistik, PlainStatistik plain>
void StatistikDerReihe(benchmark::State& state) {
  const std::vector<double> werte = messdaten(anzahl(state));
  MesswerteA reihe = reiheAus(werte);
  if ((reihe.*statistik)() != plain(werte)) {
    state.SkipWithError("the series and the plain loop disagree");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize((reihe.*statistik)());
  }
  zaehle(state);
}

template <PlainStatistik plain>
void PlainStatistikDerDaten(benchmark::State& state) {
  const std::vector<double> werte = messdaten(anzahl(state));
  for (auto _ : state) {
    benchmark::DoNotOptimize(plain(werte));
  }
  zaehle(state);
}

void groessen(benchmark::internal::Benchmark* benchmark) {
  for (const int exponent : {10, 16, 20, 24}) {
    benchmark->Arg(std::int64_t{1} << exponent);
  }
}

}  // namespace

BENCHMARK(MesswerteAdd)->Apply(groessen);
BENCHMARK(VectorPushBack)->Apply(groessen);
BENCHMARK(MesswerteToArray)->Apply(groessen);
BENCHMARK(NewArrayCopy)->Apply(groessen);
BENCHMARK_TEMPLATE2(StatistikDerReihe, &MesswerteA::berechneMittelwert, plainMean)
    ->Name("BerechneMittelwert")
    ->Apply(groessen);
BENCHMARK_TEMPLATE(PlainStatistikDerDaten, plainMean)->Name("PlainMean")->Apply(groessen);
BENCHMARK_TEMPLATE2(StatistikDerReihe, &MesswerteA::berechneStreuung, plainSpread)
    ->Name("BerechneStreuung")
    ->Apply(groessen);
BENCHMARK_TEMPLATE(PlainStatistikDerDaten, plainSpread)->Name("PlainSpread")->Apply(groessen);

namespace {

// The console report, remembering whether any benchmark stopped with an error: a benchmark
// whose series and plain loop disagree must fail the run, not only print "ERROR OCCURRED".
class FehlerMerker : public benchmark::ConsoleReporter {
 public:
  explicit FehlerMerker(OutputOptions ausgabe) : ConsoleReporter(ausgabe) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      fehler = fehler || run.error_occurred;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  bool fehler = false;
};

// Whether a flag's value says yes, as Google Benchmark reads it.
bool ja(std::string_view wert) {
  const std::string_view zustimmungen[] = {"1", "t", "true", "y", "yes", "on"};
  return std::any_of(std::begin(zustimmungen), std::end(zustimmungen),
                     [wert](std::string_view zustimmung) { return wert == zustimmung; });
}

// What the library's own console reporter takes from --benchmark_color and
// --benchmark_counters_tabular (and BENCHMARK_COLOR), which a reporter of one's own must be told:
// colour on a terminal only, unless asked for or against.
benchmark::ConsoleReporter::OutputOptions ausgabeNachFlags(int argc, char** argv) {
  const char* umgebung = std::getenv("BENCHMARK_COLOR");  // NOLINT(concurrency-mt-unsafe)
  std::string farbe = umgebung != nullptr ? umgebung : "auto";
  bool tabellarisch = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    for (const std::string_view name : {"--benchmark_color=", "--benchmark_counters_tabular="}) {
      if (flag.rfind(name, 0) == 0) {
        const std::string_view wert = flag.substr(name.size());
        if (name == "--benchmark_color=") {
          farbe = std::string(wert);
        } else {
          tabellarisch = ja(wert);
        }
      }
    }
  }
  const char* terminal = std::getenv("TERM");  // NOLINT(concurrency-mt-unsafe)
  const bool bunt = farbe == "auto" ? isatty(STDOUT_FILENO) != 0 && terminal != nullptr &&
                                          std::string_view(terminal) != "dumb"
                                    : ja(farbe);
  int optionen = benchmark::ConsoleReporter::OO_None;
  if (bunt) {
    optionen |= benchmark::ConsoleReporter::OO_Color;
  }
  if (tabellarisch) {
    optionen |= benchmark::ConsoleReporter::OO_Tabular;
  }
  return static_cast<benchmark::ConsoleReporter::OutputOptions>(optionen);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // By default glibc maps large blocks afresh and hands freed ones back to the kernel, so each
  // iteration would time page faults, as many as the benchmarks run before left it. Keeping all
  // memory in the heap makes every operation and its plain counterpart start from the same state.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
#endif
  const benchmark::ConsoleReporter::OutputOptions ausgabe = ausgabeNachFlags(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  FehlerMerker bericht(ausgabe);
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
  return bericht.fehler ? 1 : 0;
}
