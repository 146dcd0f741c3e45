// How much text a compressed input gives, for the series to make room for its values at once:
// never less than the text once it is read, however much smaller the compressed bytes are. The
// streams were written once by gzip -9n, xz, bzip2 -9, lz4 -9 and zstd (xxd -p); their text is
// 50000 lines "1;2\n", 200000 bytes.

#include <gtest/gtest.h>
#include <lesen/Entpacker.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Hex.h"

namespace {

using messreihe::Kompression;

// A compressed input read through the Entpacker.
struct Lauf {
  Lauf(std::string daten, Kompression art)
      : bytes(std::move(daten)),
        entpacker(
            [this](char* ziel, std::size_t anzahl) {
              const std::size_t k = std::min(anzahl, bytes.size() - gelesen);
              std::copy_n(bytes.data() + gelesen, k, ziel);
              gelesen += k;
              return static_cast<ssize_t>(k);
            },
            art) {}
  // The bytes of text read: all that are left (ganz), or one.
  std::size_t text(bool ganz) {
    std::string puffer(4096, '\0');
    std::size_t n = 0;
    ssize_t k = 0;
    do {
      k = entpacker.lies(puffer.data(), ganz ? puffer.size() : 1);
      n += static_cast<std::size_t>(std::max<ssize_t>(k, 0));
    } while (ganz && k > 0);
    return n;
  }
  [[nodiscard]] std::size_t schaetzung() const { return entpacker.textGroesse(bytes.size()); }

  std::string bytes;
  std::size_t gelesen = 0;
  messreihe::Entpacker entpacker;
};

TEST(EntpackerTextgroesse, IsNeverShortOnceTheTextIsRead) {
  constexpr std::size_t kText = 200000;
  const std::pair<Kompression, std::string> faelle[] = {
      {Kompression::gzip,
       ausHex("1f8b0800000000000203edc3310d00000803b01f37e39d7f5f68e06f93a63b51") +
           std::string(193, '\x55') + ausHex("5f0f8d011f44400d0300")},
      {Kompression::xz,
       ausHex(
           "fd377a585a000004e6d6b4460200210116000000742fe5a3e30d3f00675d00188ec285d54a240dd1c143"
           "cb48aa7687785a600d966eb7ec1387dad8db0a619c0f179450a08c2fe5951557103e91f0b5e12196fdc4"
           "b2c6603ceb38e3fef0bcbbdc386910d6942809886b664bfb665ad905bc58b8298defdb184038fb662ef5"
           "345a759e2367000000009dc01ded6c042ac700018301c09a0c0037076d4cb1c467fb020000000004595a")},
      {Kompression::bzip2,
       ausHex("425a68393141592653592445e4ad00c34fc80000103008200050669a05283424a0b024a0b824a0b824a0"
              "bc5dc914e14240911792b4")},
      {Kompression::lz4, ausHex("04224d186450081e0300004f313b320a0400") + std::string(784, '\xff') +
                             ausHex("34500a313b320a00000000192054ab")},
      {Kompression::zstd,
       ausHex("28b52ffd045864000020313b320a0100f9ffe78e084d0000083101003c0d391002c4fdfbce")},
      // From the file, zstd writes the size of its text in the frame's header.
      {Kompression::zstd,
       ausHex("28b52ffda4400d030064000020313b320a0100f9ffe78e084d0000083101003c0d391002c4fdfbce")},
  };
  for (const auto& [art, bytes] : faelle) {
    SCOPED_TRACE(messreihe::kompressionsName(art));
    Lauf lauf(bytes, art);
    EXPECT_EQ(lauf.schaetzung(), bytes.size());  // nothing decompressed yet
    EXPECT_EQ(lauf.text(false), 1U);
    EXPECT_GE(lauf.schaetzung(), kText);  // the first read decompressed it all
    EXPECT_EQ(lauf.text(true), kText - 1);
    EXPECT_GE(lauf.schaetzung(), kText);
    EXPECT_LE(lauf.schaetzung(), kText * 5 / 4);  // a guess, not a multiple of it
  }
}

}  // namespace
