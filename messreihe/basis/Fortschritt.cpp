/*
 * Formats the state of a run as one line of text and keeps that line current on a terminal from a
 * separate thread. A tick asks the clock first and, past the threshold, the byte count, then
 * writes the new line over the last one. Once the thread runs, the owner reaches it only through
 * ende, set under the mutex and signalled; joining it then guarantees that the line is erased.
 */
#include "basis/Fortschritt.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace messreihe {

namespace {

// Bytes in the units of 1000: "512 B", "1,5 kB", "312 MB"; one decimal, a comma, below 10.
std::string alsBytes(double bytes) {
  static constexpr const char* kEinheiten[] = {"B", "kB", "MB", "GB", "TB", "PB"};
  std::size_t einheit = 0;
  // From 999.5 on, rounding would show 1000, so the next unit takes over: 999600 bytes become
  // 999.6 kB, then 0.9996 MB, shown as "1,0 MB".
  while (bytes >= 999.5 && einheit + 1 < std::size(kEinheiten)) {
    bytes /= 1000;
    ++einheit;
  }
  char text[32];
  // 9.95 and above would round to "10,0", so it takes the form without a decimal.
  if (einheit > 0 && bytes < 9.95) {
    const long zehntel = std::lround(bytes * 10);
    std::snprintf(text, sizeof text, "%ld,%ld %s", zehntel / 10, zehntel % 10, kEinheiten[einheit]);
  } else {
    std::snprintf(text, sizeof text, "%ld %s", std::lround(bytes), kEinheiten[einheit]);
  }
  return text;
}

// Whole seconds as "45 s", "3 min 20 s", "2 h 5 min".
std::string alsDauer(double sekunden) {
  // Rounded before the form is chosen: 59.6 gives "1 min 0 s", not "60 s".
  const long s = std::lround(sekunden);
  constexpr long kMinute = 60;
  constexpr long kStunde = 3600;
  if (s < kMinute) {
    return std::to_string(s) + " s";
  }
  if (s < kStunde) {
    return std::to_string(s / kMinute) + " min " + std::to_string(s % kMinute) + " s";
  }
  return std::to_string(s / kStunde) + " h " + std::to_string(s % kStunde / kMinute) + " min";
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): bytes, seconds, columns, as named
std::string fortschrittsZeile(std::uint64_t gelesen, std::uint64_t gesamt, double sekunden,
                              std::size_t breite) {
  const auto bytes = static_cast<double>(gelesen);
  std::string zeile = "messreihe: " + alsBytes(bytes);
  if (gesamt > 0) {
    // Rounded down, so 100 appears only once gesamt is reached: 787 of 788 gives 99.
    const std::uint64_t prozent = gelesen >= gesamt ? 100 : gelesen * 100 / gesamt;
    zeile += " von " + alsBytes(static_cast<double>(gesamt)) + " gelesen (" +
             std::to_string(prozent) + " %)";
  } else {
    zeile += " gelesen";
  }
  const double rate = sekunden > 0 ? bytes / sekunden : 0;
  if (rate > 0) {
    zeile += ", " + alsBytes(rate) + "/s";
    if (gesamt > gelesen) {
      zeile += ", noch " + alsDauer(static_cast<double>(gesamt - gelesen) / rate);
    }
  }
  if (breite > 0 && zeile.size() >= breite) {
    zeile.resize(breite - 1);
  }
  return zeile;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): bytes and columns, as named
Fortschritt::Fortschritt(Quellen quellen, std::uint64_t bytes, std::size_t spalten)
    : von(std::move(quellen)), gesamt(bytes), breite(spalten) {}

void Fortschritt::ticke() {
  const double sekunden = von.uhr();
  if (sekunden < kAb) {
    return;
  }
  // From the line's start, and what the last one left beyond this one cleared.
  von.zeige("\r" + fortschrittsZeile(von.gelesen(), gesamt, sekunden, breite) + "\x1b[K");
  gezeigt = true;
}

void Fortschritt::loesche() {
  if (gezeigt) {
    von.zeige("\r\x1b[K");
    gezeigt = false;
  }
}

Fortschrittsfaden::Fortschrittsfaden(Fortschritt anzeige)
    : fortschritt(std::move(anzeige)), faden([this] {
        std::unique_lock<std::mutex> sperre(mutex);
        // Gives false when kTakt passes without a stop, and a tick follows; gives true as soon as
        // ende is seen. The mutex is held during a tick, so the destructor waits until it is
        // drawn.
        while (!halt.wait_for(sperre, kTakt, [this] { return ende; })) {
          fortschritt.ticke();
        }
        fortschritt.loesche();
      }) {}

Fortschrittsfaden::~Fortschrittsfaden() {
  {
    const std::lock_guard<std::mutex> sperre(mutex);
    ende = true;
  }
  halt.notify_one();
  faden.join();
}

}  // namespace messreihe
