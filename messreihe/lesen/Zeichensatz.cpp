/*
 * Converts text to UTF-8, through iconv for a set given by name or through a fixed table for
 * Windows-1252, and checks whether bytes already are UTF-8. Each iconv descriptor is closed in the
 * call that opened it.
 */
#include "lesen/Zeichensatz.h"

#include <array>
#include <string>

#include "basis/Meldung.h"

namespace messreihe {

bool kenntZeichensatz(const std::string& name) {
  const iconv_t probe = iconv_open("UTF-8", name.c_str());
  if (!iconvOffen(probe)) {
    return false;
  }
  iconv_close(probe);
  return true;
}

bool umkodiere(std::string_view text, const std::string& satz, std::string& ziel) {
  const iconv_t kodierung = iconv_open("UTF-8", satz.c_str());
  if (!iconvOffen(kodierung)) {
    return false;
  }
  std::string ein(text);
  // Sized once, never grown: output that outgrows it makes iconv return -1, so the result is
  // false.
  ziel.assign(4 * text.size() + 4, '\0');
  char* von = ein.data();
  std::size_t einRest = ein.size();
  char* nach = ziel.data();
  std::size_t ausRest = ziel.size();
  const std::size_t antwort = iconv(kodierung, &von, &einRest, &nach, &ausRest);
  iconv_close(kodierung);
  // ausRest is the room left over: 3 ASCII bytes get 16, leave 13, and ziel keeps 3.
  ziel.resize(ziel.size() - ausRest);
  return antwort != static_cast<std::size_t>(-1) && einRest == 0;
}

std::string ausWindows1252(std::string_view text) {
  // 0x80 to 0x9f; the rest of the upper half is ISO-8859-1, U+00A0 to U+00FF.
  static constexpr std::array<char16_t, 32> kObere = {
      0x20ac, 0xfffd, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xfffd, 0x017d, 0xfffd, 0xfffd, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
      0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0xfffd, 0x017e, 0x0178};
  std::string utf8;
  for (const char zeichen : text) {
    const auto byte = static_cast<unsigned char>(zeichen);
    // 0x80 becomes U+20AC by the table, 0x81 U+FFFD, and 0xe4 stays U+00E4.
    const char16_t punkt = byte < 0x80 ? byte : byte < 0xa0 ? kObere[byte - 0x80] : byte;
    haengeUtf8An(utf8, punkt);
  }
  return utf8;
}

bool istUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t laenge = utf8Laenge(text.substr(i));
    // Has to leave the loop, since i would not advance.
    if (laenge == 0) {
      return false;
    }
    i += laenge;
  }
  return true;
}

}  // namespace messreihe
