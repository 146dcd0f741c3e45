/*
 * Writes diagnostics to standard error and turns text of unknown content into something a terminal
 * can show. sichtbar walks the input, copies printable ASCII, and asks utf8Laenge and then
 * unsichtbar whether the bytes at hand form a character worth showing; what fails either test is
 * escaped byte by byte. The functions share no state and can be called in any order.
 */
#include "basis/Meldung.h"

#include <unistd.h>

#include <array>

#include "basis/EinAus.h"

namespace messreihe {

void melde(std::string_view text, std::string_view grund) {
  // A diagnostic has nowhere to report its own failure.
  schreibeAlles(STDERR_FILENO, {"messreihe: ", text, grund, "\n"});
}

namespace {

// A valid character that shows nothing or turns the text around: C1 controls, the byte order
// mark, bidirectional and zero-width marks.
bool unsichtbar(std::string_view zeichen) {
  const auto byte = [&zeichen](std::size_t i) { return static_cast<unsigned char>(zeichen[i]); };
  // The callers pass one sequence that utf8Laenge accepted, so the second byte is at least 0x80
  // and only the upper bound of U+0080 to U+009F needs a test.
  if (zeichen.size() == 2) {
    return byte(0) == 0xc2 && byte(1) <= 0x9f;
  }
  if (zeichen.size() != 3 || byte(0) != 0xe2) {
    return zeichen == "\xef\xbb\xbf";
  }
  // U+200B to U+200F and U+2028 to U+202E, then U+2066 to U+2069.
  return (byte(1) == 0x80 &&
          ((byte(2) >= 0x8b && byte(2) <= 0x8f) || (byte(2) >= 0xa8 && byte(2) <= 0xae))) ||
         (byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9);
}

}  // namespace

void haengeUtf8An(std::string& ziel, char32_t punkt) {
  if (punkt < 0x80) {
    ziel += static_cast<char>(punkt);
    return;
  }
  // The number of continuation bytes, six bits in each. U+20AC has two: 0x20ac >> 12 is 2, giving
  // e2, then the remaining bits give 82 and ac.
  const std::size_t folgende = punkt < 0x800 ? 1 : punkt < 0x10000 ? 2 : 3;
  constexpr std::array<unsigned, 4> kAnfang = {0, 0xc0U, 0xe0U, 0xf0U};
  ziel += static_cast<char>(kAnfang[folgende] | (punkt >> (6 * folgende)));
  for (std::size_t i = folgende; i-- > 0;) {
    ziel += static_cast<char>(0x80U | ((punkt >> (6 * i)) & 0x3fU));
  }
}

std::size_t utf8Laenge(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char erstes = byte(0);
  if (erstes < 0x80) {
    return 1;
  }
  // 0x80 to 0xbf only continue a sequence, 0xc0 and 0xc1 could only begin overlong ones, and from
  // 0xf5 on the value would pass U+10FFFF.
  const std::size_t laenge = erstes >= 0xc2 && erstes <= 0xdf   ? 2
                             : erstes >= 0xe0 && erstes <= 0xef ? 3
                             : erstes >= 0xf0 && erstes <= 0xf4 ? 4
                                                                : 0;
  if (laenge == 0 || text.size() < laenge) {
    return 0;
  }
  // Only the second byte has a narrower range after certain first bytes: the lower bounds after e0
  // and f0 keep out overlong forms, the upper ones after ed and f4 keep out surrogates and values
  // above U+10FFFF.
  const unsigned char tiefst = erstes == 0xe0 ? 0xa0 : erstes == 0xf0 ? 0x90 : 0x80;
  const unsigned char hoechst = erstes == 0xed ? 0x9f : erstes == 0xf4 ? 0x8f : 0xbf;
  if (byte(1) < tiefst || byte(1) > hoechst) {
    return 0;
  }
  for (std::size_t i = 2; i < laenge; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) {
      return 0;
    }
  }
  return laenge;
}

namespace {

// The length of the UTF-8 sequence at text's start that a terminal shows as a character: 0 for
// an invalid one and for one that shows nothing or turns the text around.
std::size_t zeigbaresZeichen(std::string_view text) {
  const std::size_t laenge = utf8Laenge(text);
  return laenge > 0 && !unsichtbar(text.substr(0, laenge)) ? laenge : 0;
}

}  // namespace

std::string sichtbar(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string anzeige;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      anzeige += text[i++];
      continue;
    }
    const std::size_t laenge = byte >= 0x80 ? zeigbaresZeichen(text.substr(i)) : 0;
    if (laenge > 0) {
      anzeige.append(text.substr(i, laenge));
      i += laenge;
      continue;
    }
    // Only one byte is consumed, so the scan finds the next valid character itself: c3 41 becomes
    // \xc3A. The rest of a refused character starts with a continuation byte and is escaped as
    // well.
    anzeige += {'\\', 'x', kHex[byte >> 4U], kHex[byte & 0xfU]};
    ++i;
  }
  return anzeige;
}

std::string alsGroesse(std::size_t bytes) {
  constexpr std::size_t kMebibyte = std::size_t{1} << 20U;
  // Only exact multiples are shortened, so the message never rounds a limit: 1572864 stays in
  // bytes.
  if (bytes >= kMebibyte && bytes % kMebibyte == 0) {
    return std::to_string(bytes / kMebibyte) + " MiB";
  }
  return std::to_string(bytes) + " Bytes";
}

std::string alsBereich(long von, long bis) {
  return std::to_string(von) + " bis " + std::to_string(bis);
}

}  // namespace messreihe
