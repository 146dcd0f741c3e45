// messreihe's reading of a time stamp into its span, which --zeit does once a record: the ISO
// 8601 and German layouts read byte by byte, and a --zeitformat layout through strptime(3).

#include <benchmark/benchmark.h>
#include <lesen/Zeitstempel.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Stamps of a logger that writes every 7 minutes and 13 seconds from 1 January 2026, in the
// layout given by its printf form (year, month, day, hour, minute, second in that order, or
// day, month, year first with tagZuerst).
std::vector<std::string> stempel(std::size_t anzahl, const char* form, bool tagZuerst) {
  std::vector<std::string> alle;
  long sekunden = 0;
  for (std::size_t k = 0; k < anzahl; ++k, sekunden += 433) {
    const long tage = sekunden / 86400;
    const int monat = static_cast<int>(tage / 28 % 12) + 1;  // 28 days a month: valid in each
    const int tag = static_cast<int>(tage % 28) + 1;
    const int jahr = 2026 + static_cast<int>(tage / 336);
    const int stunde = static_cast<int>(sekunden / 3600 % 24);
    const int minute = static_cast<int>(sekunden / 60 % 60);
    const int sekunde = static_cast<int>(sekunden % 60);
    char text[64];
    if (tagZuerst) {
      std::snprintf(text, sizeof text, form, tag, monat, jahr, stunde, minute, sekunde);
    } else {
      std::snprintf(text, sizeof text, form, jahr, monat, tag, stunde, minute, sekunde);
    }
    alle.emplace_back(text);
  }
  return alle;
}

void lies(benchmark::State& state, const std::vector<std::string>& alle, messreihe::Spanne je,
          const std::string& format) {
  std::string spanne;
  spanne.reserve(16);
  for (auto _ : state) {
    for (const std::string& text : alle) {
      benchmark::DoNotOptimize(messreihe::zeitspanne(text, je, format, spanne));
      benchmark::DoNotOptimize(spanne.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(alle.size()));
}

void ZeitstempelIso(benchmark::State& state) {
  const auto alle = stempel(static_cast<std::size_t>(state.range(0)),
                            "%04d-%02d-%02dT%02d:%02d:%02d.250+01:00", false);
  lies(state, alle, messreihe::Spanne::Stunde, "");
}

void ZeitstempelIsoWoche(benchmark::State& state) {
  const auto alle =
      stempel(static_cast<std::size_t>(state.range(0)), "%04d-%02d-%02dT%02d:%02d:%02d", false);
  lies(state, alle, messreihe::Spanne::Woche, "");
}

void ZeitstempelDeutsch(benchmark::State& state) {
  const auto alle =
      stempel(static_cast<std::size_t>(state.range(0)), "%02d.%02d.%04d %02d:%02d:%02d", true);
  lies(state, alle, messreihe::Spanne::Tag, "");
}

// For comparison: the same stamps as the German ones, through strptime.
void ZeitstempelZeitformat(benchmark::State& state) {
  const auto alle =
      stempel(static_cast<std::size_t>(state.range(0)), "%02d.%02d.%04d %02d:%02d:%02d", true);
  lies(state, alle, messreihe::Spanne::Tag, "%d.%m.%Y %H:%M:%S");
}

BENCHMARK(ZeitstempelIso)->Arg(1024)->Arg(1 << 16);
BENCHMARK(ZeitstempelIsoWoche)->Arg(1024)->Arg(1 << 16);
BENCHMARK(ZeitstempelDeutsch)->Arg(1024)->Arg(1 << 16);
BENCHMARK(ZeitstempelZeitformat)->Arg(1024)->Arg(1 << 16);

}  // namespace
