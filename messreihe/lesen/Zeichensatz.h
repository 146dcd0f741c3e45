#ifndef MESSREIHE_LESEN_ZEICHENSATZ_H
#define MESSREIHE_LESEN_ZEICHENSATZ_H

#include <iconv.h>

#include <string>
#include <string_view>

namespace messreihe {

// iconv_open says it failed with (iconv_t) -1, as its interface has it.
inline bool iconvOffen(iconv_t kodierung) {
  return kodierung != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
}

// Whether iconv(3) converts the character set name to UTF-8.
bool kenntZeichensatz(const std::string& name);

// text, in the character set satz, converted to UTF-8 into ziel; false where iconv(3) does not
// know the set or the bytes are no text in it.
bool umkodiere(std::string_view text, const std::string& satz, std::string& ziel);

// Text of an input whose header or shown text is not UTF-8, read as Windows-1252, in UTF-8.
std::string ausWindows1252(std::string_view text);

// Whether text is valid UTF-8.
bool istUtf8(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ZEICHENSATZ_H
