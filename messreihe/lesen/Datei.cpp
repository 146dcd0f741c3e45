/*
 * Opens an input and gives its bytes in two ways: lies goes through the Weiche to a workbook's
 * Mappe or else to the Wandler, while liesAn takes raw bytes at an offset. Both use one
 * descriptor, whose offset lies moves although it is const. Going over to liesAn starts with
 * rohStelle, which must not give -1; setzeAuf leads back to lies.
 */
#include "lesen/Datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "basis/EinAus.h"

namespace messreihe {

namespace {

// open(2), tried again when a signal interrupts it (a FIFO's open waits for its writer).
int oeffne(const std::string& name) {
  for (;;) {
    const int geoeffnet = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (geoeffnet >= 0 || errno != EINTR) {
      return geoeffnet;
    }
  }
}

// Whether reads of it never wait for ever: a plain file's.
bool istDatei(int nummer) {
  struct stat daten {};
  return nummer >= 0 && fstat(nummer, &daten) == 0 && S_ISREG(daten.st_mode);
}

}  // namespace

// The order of the members matters: grund takes errno before another system call can overwrite it,
// and the Wandler reads through weiche, made before it. The lambda holds this, so the object must
// stay where it is. On a pipe lseek fails, and anfang becomes 0.
Datei::Datei(const std::string& name, const Lesart* lesart, const Abstimmung* abstimmung)
    : nummer(name == "-" ? STDIN_FILENO : oeffne(name)),
      eigene(name != "-"),
      grund(nummer < 0 ? errno : 0),
      anfang(eigene ? 0 : std::max<off_t>(lseek(nummer, 0, SEEK_CUR), 0)),
      weiche(std::make_unique<Weiche>(nummer, lesart != nullptr ? lesart->blatt : std::string(),
                                      lesart != nullptr && lesart->dezimalkomma,
                                      abstimmung != nullptr
                                          ? Mappenhilfe{abstimmung->helfer, abstimmung->faeden}
                                          : Mappenhilfe{})),
      wandler(std::make_unique<Wandler>(
          [this](char* ziel, std::size_t anzahl) { return weiche->roh(ziel, anzahl); },
          lesart != nullptr ? lesart->zeichensatz : std::string(),
          istDatei(nummer) ? Wandler::Voraus::datei : Wandler::Voraus::rohr)) {}

Datei::~Datei() {
  if (eigene && nummer >= 0) {
    close(nummer);
  }
}

std::size_t Datei::groesse() const {
  struct stat daten {};
  // Standard input at offset 100 of a 1000-byte file gives 900; at or past the end the comparison
  // gives 0, where the subtraction could turn negative and wrap.
  return fstat(nummer, &daten) == 0 && S_ISREG(daten.st_mode) && daten.st_size > anfang
             ? static_cast<std::size_t>(daten.st_size - anfang)
             : 0;
}

ssize_t Datei::lies(char* ziel, std::size_t anzahl) const {
  // Comes before mappe() is asked, since the answer picks the reader.
  weiche->entscheide();
  Mappe* const mappe = weiche->mappe();
  return mappe != nullptr ? mappe->lies(ziel, anzahl) : wandler->lies(ziel, anzahl);
}

off_t Datei::rohStelle() const {
  if (!eigene || !istDatei(nummer) || !weiche->alleGegeben() || !wandler->durchgereicht()) {
    return -1;
  }
  return lseek(nummer, 0, SEEK_CUR);
}

off_t Datei::rohEnde() const {
  struct stat daten {};
  return fstat(nummer, &daten) == 0 ? daten.st_size : -1;
}

ssize_t Datei::liesAn(char* ziel, std::size_t anzahl, off_t stelle) const {
  std::size_t gelesen = 0;
  while (gelesen < anzahl) {
    // A short read goes on behind what came: with 60 of 100 bytes read, the next call asks for 40
    // at stelle + 60.
    const ssize_t n =
        pread(nummer, ziel + gelesen, anzahl - gelesen, stelle + static_cast<off_t>(gelesen));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      // Bytes already read in this call are not reported.
      return -1;
    }
    if (n == 0) {
      break;
    }
    gelesen += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(gelesen);
}

bool Datei::setzeAuf(off_t stelle) const { return lseek(nummer, stelle, SEEK_SET) == stelle; }

bool Datei::ueberspringe(std::uint64_t bytes) const {
  std::vector<char> puffer(std::size_t{1} << 16U);
  while (bytes > 0) {
    // At most 64 KiB at a time and never more than is left: for 100000 bytes, up to 65536, then
    // the rest.
    const ssize_t n = lies(puffer.data(), std::min<std::uint64_t>(bytes, puffer.size()));
    if (n <= 0) {
      return n == 0;
    }
    bytes -= static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace messreihe
