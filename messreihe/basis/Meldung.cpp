#include "basis/Meldung.h"

#include <unistd.h>

#include "basis/EinAus.h"

namespace messreihe {

void melde(std::string_view text, std::string_view grund) {
  // A diagnostic has nowhere to report its own failure.
  schreibeAlles(STDERR_FILENO, {"messreihe: ", text, grund, "\n"});
}

std::string sichtbar(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string anzeige;
  for (const char zeichen : text) {
    const auto byte = static_cast<unsigned char>(zeichen);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      anzeige += zeichen;
    } else {
      anzeige += {'\\', 'x', kHex[byte >> 4U], kHex[byte & 0xfU]};
    }
  }
  return anzeige;
}

std::string alsGroesse(std::size_t bytes) {
  constexpr std::size_t kMebibyte = std::size_t{1} << 20U;
  if (bytes >= kMebibyte && bytes % kMebibyte == 0) {
    return std::to_string(bytes / kMebibyte) + " MiB";
  }
  return std::to_string(bytes) + " Bytes";
}

std::string alsBereich(long von, long bis) {
  return std::to_string(von) + " bis " + std::to_string(bis);
}

}  // namespace messreihe
