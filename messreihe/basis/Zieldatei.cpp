#include "basis/Zieldatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "basis/EinAus.h"

namespace messreihe {

Zieldatei::Zieldatei(std::string pfad) : ziel(std::move(pfad)) {
  struct stat alt {};
  if (stat(ziel.c_str(), &alt) == 0) {
    if (S_ISDIR(alt.st_mode)) {
      grund = EISDIR;
      return;
    }
    if (access(ziel.c_str(), W_OK) != 0) {  // rename would replace a file one may not write
      grund = errno;
      return;
    }
  }
  const std::size_t schnitt = ziel.rfind('/');
  const std::string ordner = schnitt == std::string::npos ? "" : ziel.substr(0, schnitt + 1);
  const std::string name = ziel.substr(ordner.size());
  // A hidden name of the process and a number: O_EXCL makes sure no other file is taken.
  for (int versuch = 0; versuch < 100; ++versuch) {
    neu.assign(ordner).append(1, '.').append(name).append(1, '.');
    neu.append(std::to_string(getpid())).append(1, '.').append(std::to_string(versuch));
    // The mode as for any new file, less the umask.
    datei = open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (datei >= 0 || errno != EEXIST) {
      break;
    }
  }
  if (datei < 0) {
    grund = errno;
    neu.clear();
  }
}

Zieldatei::~Zieldatei() {
  if (datei >= 0) {
    close(datei);
  }
  if (!neu.empty()) {
    unlink(neu.c_str());
  }
}

int Zieldatei::schreibe(std::string_view inhalt) {
  if (grund != 0) {
    return grund;
  }
  int fehler = schreibeAlles(datei, {inhalt});
  if (fehler == 0 && fsync(datei) != 0) {
    fehler = errno;
  }
  if (close(datei) != 0 && fehler == 0) {
    fehler = errno;
  }
  datei = -1;
  if (fehler == 0 && rename(neu.c_str(), ziel.c_str()) != 0) {
    fehler = errno;
  }
  if (fehler == 0) {
    neu.clear();  // it is the file now
  }
  return fehler;
}

}  // namespace messreihe
