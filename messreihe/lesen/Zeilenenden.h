#ifndef MESSREIHE_LESEN_ZEILENENDEN_H
#define MESSREIHE_LESEN_ZEILENENDEN_H

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace messreihe {

// Line ends as exporters write them, made the LF (or CR LF) that every reader goes by, as the
// text comes: a CR alone ends a line (Excel for Mac's "CSV (Macintosh)"), stray CRs before a
// CR LF are one line end with it, and a Ctrl-Z (0x1a, DOS's end of file) as the input's last
// byte is left out. The rest passes unchanged, read into the caller's buffer as it is.
class Zeilenenden {
 public:
  using Quelle = std::function<ssize_t(char*, std::size_t)>;

  explicit Zeilenenden(Quelle quelle) : lese(std::move(quelle)) {}

  // As read(2): 0 only at the input's end; a failure of the source is passed on.
  ssize_t lies(char* ziel, std::size_t anzahl);
  // Whether every byte read so far was given on, nothing held for the bytes after it.
  [[nodiscard]] bool haeltNichts() const {
    return crs == 0 && !sub && gegeben >= vorrat.size() && !amEnde;
  }

 private:
  std::size_t wandle(char* text, std::size_t laenge);
  ssize_t gib(char* ziel, std::size_t anzahl);

  Quelle lese;
  std::size_t crs = 0;  // CRs at the end of what was read, which the next byte decides
  bool sub = false;     // a Ctrl-Z at its end, which the input's end leaves out
  std::string vorrat;   // text ready, where held bytes came before a read
  std::size_t gegeben = 0;
  bool amEnde = false;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ZEILENENDEN_H
