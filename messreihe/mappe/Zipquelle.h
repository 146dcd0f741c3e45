#ifndef MESSREIHE_MAPPE_ZIPQUELLE_H
#define MESSREIHE_MAPPE_ZIPQUELLE_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "mappe/Rohentpacker.h"

namespace messreihe {

// A part as the zip's directory tells of it.
struct Zipeintrag {
  std::string name;
  bool groesseBekannt = false;
  std::uint64_t groesse = 0;  // decompressed
  bool verschluesselt = false;
};

// What Zipteile reads a zip with: the parts in their order, and the bytes of the one reached.
class Zipquelle {
 public:
  Zipquelle() = default;
  Zipquelle(const Zipquelle&) = delete;
  Zipquelle& operator=(const Zipquelle&) = delete;
  virtual ~Zipquelle() = default;

  // 1 with the next part in eintrag, 0 after the last, -1 with the refusal in fehler.
  virtual int naechster(Zipeintrag& eintrag, std::string& fehler) = 0;
  // As read(2) from the part reached; -1 with why the part is damaged in fehler.
  virtual ssize_t lies(char* ziel, std::size_t anzahl, std::string& fehler) = 0;
};

// Through libarchive, which inflates with zlib inside itself; the refusal of a file it cannot
// open as a zip in fehler.
std::unique_ptr<Zipquelle> archivQuelle(int datei, std::string& fehler);

// Through libzip, the deflated and stored parts inflated here (ISA-L or zlib, as bibliothek
// says), with their CRC-32 and size checked; nullptr where libzip is not built in or does not
// open the file (a damaged zip: libarchive then says what it can read of it).
std::unique_ptr<Zipquelle> libzipQuelle(int datei, Zipbibliothek bibliothek);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_ZIPQUELLE_H
