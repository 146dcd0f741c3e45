#ifndef MESSREIHE_MAPPE_ROHENTPACKER_H
#define MESSREIHE_MAPPE_ROHENTPACKER_H

#include <cstddef>
#include <cstdint>
#include <memory>

namespace messreihe {

// Which library inflates a zip's deflated part: ISA-L, two to three times as fast, where it is
// built in, else zlib; the tests set one against the other.
enum class Zipbibliothek : unsigned char { beste, isal, zlib };

// A zip part's bytes as they stand in the archive, raw deflate (method 8) or stored (method 0),
// given out decompressed, with the CRC-32 of what was given out, which the zip's directory
// holds for it.
class Rohentpacker {
 public:
  enum class Stand : unsigned char { weiter, ende, kaputt };

  Rohentpacker() = default;
  Rohentpacker(const Rohentpacker&) = delete;
  Rohentpacker& operator=(const Rohentpacker&) = delete;
  virtual ~Rohentpacker() = default;

  // From ein into aus as far as either goes, both moved on; ende once the deflate stream has
  // ended (a stored part ends with its bytes: never ende).
  virtual Stand schritt(const char*& ein, std::size_t& einRest, char*& aus,
                        std::size_t& ausRest) = 0;
  [[nodiscard]] virtual std::uint32_t pruefsumme() const = 0;
};

// For a stored part (gespeichert) or a deflated one; nullptr where the library is not built in
// or has no memory.
std::unique_ptr<Rohentpacker> macheRohentpacker(bool gespeichert, Zipbibliothek bibliothek);

// Whether ISA-L is built in.
bool mitIsal();

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_ROHENTPACKER_H
