#ifndef MESSWERTE_TESTS_HEX_H
#define MESSWERTE_TESTS_HEX_H

#include <cstddef>
#include <string>

// The bytes of a hex dump as xxd -p writes it, for the tests' compressed streams and archives.
inline std::string ausHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

#endif  // MESSWERTE_TESTS_HEX_H
