#include "mappe/Weiche.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "basis/EinAus.h"

namespace messreihe {

void Weiche::entscheide() {
  if (entschieden) {
    return;
  }
  entschieden = true;
  // A zip's first part tells the kind by its name (and an ods by its mimetype after it): some
  // hundred bytes. Only as many are waited for as the bytes so far may be a workbook.
  constexpr std::size_t kHoechstens = 512;
  std::array<char, kHoechstens> block{};
  Mappenart art = erkenneMappe(vorab, false);
  while (art == Mappenart::Mehr && vorab.size() < kHoechstens) {
    const ssize_t n = liesEtwas(nummer, block.data(), kHoechstens - vorab.size());
    if (n < 0) {
      lesefehler = errno;
      return;  // the error comes with the first read, after the bytes
    }
    vorab.append(block.data(), static_cast<std::size_t>(n));
    art = erkenneMappe(vorab, n == 0);
  }
  if (art != Mappenart::Keine && art != Mappenart::Mehr) {
    gefunden = std::make_unique<Mappe>(art, nummer, std::move(vorab), wahl, komma);
    vorab.clear();
  }
}

ssize_t Weiche::roh(char* ziel, std::size_t anzahl) {
  if (vorabGelesen < vorab.size()) {
    const std::size_t n = std::min(anzahl, vorab.size() - vorabGelesen);
    std::memcpy(ziel, vorab.data() + vorabGelesen, n);
    vorabGelesen += n;
    return static_cast<ssize_t>(n);
  }
  if (lesefehler != 0) {
    errno = std::exchange(lesefehler, 0);
    return -1;
  }
  return liesEtwas(nummer, ziel, anzahl);
}

}  // namespace messreihe
