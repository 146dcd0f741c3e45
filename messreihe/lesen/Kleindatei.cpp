/*
 * Judges a file by its status and its first eight bytes, without reading it through.
 */
#include "lesen/Kleindatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "lesen/ArchivArt.h"
#include "lesen/EntpackerVerfahren.h"

namespace messreihe {

bool istGepackt(const std::string& name) {
  const int nummer = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (nummer < 0) {
    return false;
  }
  std::array<char, 8> anfang{};
  const ssize_t n = pread(nummer, anfang.data(), anfang.size(), 0);
  close(nummer);
  // A failed read gives an empty view and a short file only the bytes it has, never the zeros
  // behind them.
  const std::string_view sicht(anfang.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
  Kompression art{};
  return erkenneKompression(sicht, art) || istZip(sicht);
}

bool istKlein(const std::string& name, std::size_t blockGroesse) {
  struct stat daten {};
  // The file is opened last, once the cheaper tests hold.
  return name != "-" && stat(name.c_str(), &daten) == 0 && S_ISREG(daten.st_mode) &&
         daten.st_size > 0 && static_cast<std::size_t>(daten.st_size) <= blockGroesse &&
         !istGepackt(name);
}

}  // namespace messreihe
