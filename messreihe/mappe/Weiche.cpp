#include "mappe/Weiche.h"

#include <sys/stat.h>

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
  struct stat daten {};
  regulaer = fstat(nummer, &daten) == 0 && S_ISREG(daten.st_mode);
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
    gefunden = std::make_unique<Mappe>(art, nummer, vorab, wahl, komma, hilfe);
    vorab.clear();
  }
}

ssize_t Weiche::roh(char* ziel, std::size_t anzahl) {
  std::size_t n = 0;
  if (vorabGelesen < vorab.size()) {
    n = std::min(anzahl, vorab.size() - vorabGelesen);
    std::memcpy(ziel, vorab.data() + vorabGelesen, n);
    vorabGelesen += n;
    // A plain file reads on in the same read, so that its reads are as without the look; a
    // pipe's next bytes may be long in coming.
    if (n == anzahl || !regulaer) {
      return static_cast<ssize_t>(n);
    }
  }
  if (lesefehler != 0) {
    if (n > 0) {
      return static_cast<ssize_t>(n);
    }
    errno = std::exchange(lesefehler, 0);
    return -1;
  }
  const ssize_t weiter = liesEtwas(nummer, ziel + n, anzahl - n);
  if (weiter < 0 && n > 0) {
    lesefehler = errno;
    return static_cast<ssize_t>(n);
  }
  return weiter < 0 ? weiter : static_cast<ssize_t>(n) + weiter;
}

}  // namespace messreihe
