#ifndef MESSWERTE_TESTS_EINHEIT_MAPPE_ZIPBAU_H
#define MESSWERTE_TESTS_EINHEIT_MAPPE_ZIPBAU_H

// What the tests of the zip readers pack: a text of many deflate blocks, and its raw deflate.

#include <cstdint>
#include <string>

#include "Deflate.h"

// 200000 lines "i;i*7919 mod 10007", 2266846 bytes whose CRC-32 is 0x9213d006 (Python's
// zlib.crc32).
inline std::string zipText() {
  std::string text;
  for (unsigned i = 0; i < 200000; ++i) {
    text += std::to_string(i) + ";" + std::to_string(i * 7919U % 10007U) + "\n";
  }
  return text;
}
constexpr std::uint32_t kZipTextCrc = 0x9213d006U;

inline std::string deflateRoh(const std::string& text) { return deflateMit(text, -MAX_WBITS, 6); }

#endif  // MESSWERTE_TESTS_EINHEIT_MAPPE_ZIPBAU_H
