#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Zipbau.h"
#include "mappe/Rohentpacker.h"

namespace {

using messreihe::Rohentpacker;
using messreihe::Zipbibliothek;

// The libraries built in: zlib always, ISA-L where it was found.
std::vector<Zipbibliothek> bibliotheken() {
  std::vector<Zipbibliothek> alle{Zipbibliothek::zlib};
  if (messreihe::mitIsal()) {
    alle.push_back(Zipbibliothek::isal);
  }
  return alle;
}

struct Ergebnis {
  std::string text;
  Rohentpacker::Stand stand = Rohentpacker::Stand::weiter;
};

// Everything the decompressor gives of ein, fed in pieces of einStueck bytes into outputs of
// ausStueck bytes, until it ends, fails, or takes and gives nothing more.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the two pieces' sizes
Ergebnis entpacke(Rohentpacker& entpacker, const std::string& ein, std::size_t einStueck,
                  std::size_t ausStueck) {
  Ergebnis ergebnis;
  std::vector<char> block(ausStueck);
  std::size_t gegeben = 0;
  for (;;) {
    const std::size_t neu = std::min(einStueck, ein.size() - gegeben);
    const char* von = ein.data() + gegeben;
    std::size_t rest = neu;
    char* aus = block.data();
    std::size_t ausRest = block.size();
    ergebnis.stand = entpacker.schritt(von, rest, aus, ausRest);
    gegeben += neu - rest;
    ergebnis.text.append(block.data(), static_cast<std::size_t>(aus - block.data()));
    if (ergebnis.stand != Rohentpacker::Stand::weiter ||
        (neu == rest && aus == block.data() && gegeben == ein.size())) {
      return ergebnis;
    }
  }
}

// ISA-L and zlib give the same bytes of a stream of many blocks, fed and taken in odd pieces,
// with the CRC-32 Python's zlib.crc32 gives of them.
TEST(Rohentpacker, InflatesTheSameBytesWithEitherLibrary) {
  const std::string text = zipText();
  ASSERT_EQ(text.size(), 2266846U);
  const std::string roh = deflateRoh(text);
  for (const Zipbibliothek bibliothek : bibliotheken()) {
    for (const auto& [einStueck, ausStueck] :
         {std::pair<std::size_t, std::size_t>{1000, 4099}, {std::size_t{1} << 18U, 1U << 20U}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(bibliothek)) + " " + std::to_string(einStueck));
      const auto entpacker = messreihe::macheRohentpacker(false, bibliothek);
      ASSERT_NE(entpacker, nullptr);
      const Ergebnis ergebnis = entpacke(*entpacker, roh, einStueck, ausStueck);
      EXPECT_EQ(ergebnis.stand, Rohentpacker::Stand::ende);
      EXPECT_TRUE(ergebnis.text == text);
      EXPECT_EQ(entpacker->pruefsumme(), kZipTextCrc);
    }
  }
}

// A stored part is its own bytes; it never ends by itself, its size ends it.
TEST(Rohentpacker, GivesAStoredPartAsItIsWithItsCrc) {
  const auto entpacker = messreihe::macheRohentpacker(true, Zipbibliothek::beste);
  ASSERT_NE(entpacker, nullptr);
  const Ergebnis ergebnis = entpacke(*entpacker, "Zeile;Wert\n1;2\n", 4, 3);
  EXPECT_EQ(ergebnis.stand, Rohentpacker::Stand::weiter);
  EXPECT_EQ(ergebnis.text, "Zeile;Wert\n1;2\n");
  EXPECT_EQ(entpacker->pruefsumme(), 0x6155f5c3U);
}

// A block of the type deflate does not have (0b11) is damaged data with either library.
TEST(Rohentpacker, RefusesABlockOfNoDeflateType) {
  for (const Zipbibliothek bibliothek : bibliotheken()) {
    SCOPED_TRACE(static_cast<int>(bibliothek));
    const auto entpacker = messreihe::macheRohentpacker(false, bibliothek);
    ASSERT_NE(entpacker, nullptr);
    EXPECT_EQ(entpacke(*entpacker, std::string("\x07\x00\x00\x00", 4), 4, 64).stand,
              Rohentpacker::Stand::kaputt);
  }
}

}  // namespace
