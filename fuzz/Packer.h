#ifndef MESSREIHE_FUZZ_PACKER_H
#define MESSREIHE_FUZZ_PACKER_H

// Bytes compressed in memory by each compression's own library, as its tool writes them, so
// that the fuzz target can read every compression of an input beside the input itself.

#include <Deflate.h>
#include <bzlib.h>
#include <lesen/EntpackerVerfahren.h>
#include <lz4frame.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline constexpr messreihe::Kompression kAlleKompressionen[] = {
    messreihe::Kompression::gzip, messreihe::Kompression::xz, messreihe::Kompression::bzip2,
    messreihe::Kompression::zstd, messreihe::Kompression::lz4};

inline std::string gzip(std::string_view text) { return deflateMit(text, 16 + MAX_WBITS, 1); }

// The fastest level of each: the fuzzer runs them on every input.
inline std::string packe(messreihe::Kompression art, std::string_view eingabe) {
  // Never a null pointer, which some of them refuse also for no bytes.
  const std::string_view text = eingabe.empty() ? std::string_view("") : eingabe;
  const auto* ein = reinterpret_cast<const std::uint8_t*>(text.data());
  std::string aus;
  std::size_t laenge = 0;
  switch (art) {
    case messreihe::Kompression::gzip:
      return gzip(text);
    case messreihe::Kompression::xz:
      aus.resize(lzma_stream_buffer_bound(text.size()));
      if (lzma_easy_buffer_encode(0, LZMA_CHECK_CRC64, nullptr, ein, text.size(),
                                  reinterpret_cast<std::uint8_t*>(aus.data()), &laenge,
                                  aus.size()) != LZMA_OK) {
        std::abort();
      }
      break;
    case messreihe::Kompression::bzip2: {
      auto platz = static_cast<unsigned>(text.size() + text.size() / 100 + 600);
      aus.resize(platz);
      if (BZ2_bzBuffToBuffCompress(aus.data(), &platz, const_cast<char*>(text.data()),
                                   static_cast<unsigned>(text.size()), 1, 0, 0) != BZ_OK) {
        std::abort();
      }
      laenge = platz;
      break;
    }
    case messreihe::Kompression::zstd:
      aus.resize(ZSTD_compressBound(text.size()));
      laenge = ZSTD_compress(aus.data(), aus.size(), text.data(), text.size(), 1);
      if (ZSTD_isError(laenge) != 0U) {
        std::abort();
      }
      break;
    case messreihe::Kompression::lz4:
      aus.resize(LZ4F_compressFrameBound(text.size(), nullptr));
      laenge = LZ4F_compressFrame(aus.data(), aus.size(), text.data(), text.size(), nullptr);
      if (LZ4F_isError(laenge) != 0U) {
        std::abort();
      }
      break;
  }
  aus.resize(laenge);
  return aus;
}

}  // namespace fuzz

#endif  // MESSREIHE_FUZZ_PACKER_H
