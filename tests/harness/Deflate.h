#ifndef MESSWERTE_TESTS_HARNESS_DEFLATE_H
#define MESSWERTE_TESTS_HARNESS_DEFLATE_H

// Bytes deflated in memory by zlib: fenster as deflateInit2 takes it (16 + MAX_WBITS: gzip,
// -MAX_WBITS: raw deflate, as a zip holds it).

#include <zlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): zlib's window bits, then its level
inline std::string deflateMit(std::string_view text, int fenster, int stufe) {
  z_stream z{};
  if (deflateInit2(&z, stufe, Z_DEFLATED, fenster, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    std::abort();
  }
  std::string aus(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(aus.data());
  z.avail_out = static_cast<uInt>(aus.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
    std::abort();
  }
  aus.resize(z.total_out);
  deflateEnd(&z);
  return aus;
}

#endif  // MESSWERTE_TESTS_HARNESS_DEFLATE_H
