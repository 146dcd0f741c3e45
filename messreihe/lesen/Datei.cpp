#include "lesen/Datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "basis/EinAus.h"

namespace messreihe {

Datei::Datei(const std::string& name)
    : nummer(name == "-" ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC)),
      eigene(name != "-") {}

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
  return liesEtwas(nummer, ziel, anzahl);
}

}  // namespace messreihe
