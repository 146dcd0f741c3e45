#ifndef MESSREIHE_FUZZ_GZIPZWEI_H
#define MESSREIHE_FUZZ_GZIPZWEI_H

#include <lesen/Entpacker.h>
#include <lesen/EntpackerVerfahren.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "Lesequelle.h"

namespace fuzz {

// What an Entpacker with one of gzip's decoders makes of bytes read in blocks: the text, and
// the reason it stopped ("" at a good end).
inline Gelesen entpackeMit(messreihe::Gzipbibliothek bibliothek, std::string_view bytes,
                           std::size_t block) {
  messreihe::Entpacker entpacker(ausBytes(bytes, block), messreihe::Kompression::gzip,
                                 messreihe::macheGzip(bibliothek));
  return liesZuEnde(entpacker, block);
}

// Whether ISA-L's decoder and zlib's make the same of bytes that start as gzip: the same text
// at a good end, else the same refusal. Before a fault in the deflate data the two may give a
// few bytes more or less of what they decoded (as xz's, zstd's and lz4's tools do beside their
// libraries), but never other bytes. Other input: true.
inline bool gzipWieZlib(std::string_view bytes, std::size_t block) {
  if (bytes.rfind("\x1f\x8b", 0) != 0) {
    return true;
  }
  const Gelesen isal = entpackeMit(messreihe::Gzipbibliothek::isal, bytes, block);
  const Gelesen zlib = entpackeMit(messreihe::Gzipbibliothek::zlib, bytes, block);
  if (isal.fehler != zlib.fehler) {
    return false;
  }
  const std::size_t kuerzer = std::min(isal.text.size(), zlib.text.size());
  return isal.fehler.empty() ? isal.text == zlib.text
                             : isal.text.compare(0, kuerzer, zlib.text, 0, kuerzer) == 0;
}

}  // namespace fuzz

#endif  // MESSREIHE_FUZZ_GZIPZWEI_H
