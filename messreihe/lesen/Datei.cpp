#include "lesen/Datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

Datei::Datei(const std::string& name, const Lesart* lesart)
    : nummer(name == "-" ? STDIN_FILENO : oeffne(name)),
      eigene(name != "-"),
      grund(nummer < 0 ? errno : 0),
      weiche(std::make_unique<Weiche>(nummer, lesart != nullptr ? lesart->blatt : std::string(),
                                      lesart != nullptr && lesart->dezimalkomma)),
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
  return fstat(nummer, &daten) == 0 && S_ISREG(daten.st_mode)
             ? static_cast<std::size_t>(daten.st_size)
             : 0;
}

ssize_t Datei::lies(char* ziel, std::size_t anzahl) const {
  weiche->entscheide();
  Mappe* const mappe = weiche->mappe();
  return mappe != nullptr ? mappe->lies(ziel, anzahl) : wandler->lies(ziel, anzahl);
}

}  // namespace messreihe
