// gzip's two decoders, step by step: a stream ends where its bytes do, with the next one's
// bytes left to take, and a text larger than the room comes in turns. The streams were written
// by gzip -n (xxd -p).

#include <gtest/gtest.h>
#include <lesen/EntpackerVerfahren.h>

#include <memory>
#include <string>
#include <vector>

#include "Hex.h"

namespace {

using messreihe::Gzipbibliothek;
using messreihe::Stand;

struct Decoder {
  Gzipbibliothek bibliothek;
  const char* name;
};
constexpr Decoder kDecoder[] = {{Gzipbibliothek::isal, "ISA-L"}, {Gzipbibliothek::zlib, "zlib"}};

TEST(EntpackerGzip, EndsAStreamWhereItsBytesEnd) {
  // (printf 'a\n' | gzip -n; printf 'b;c\n' | gzip -n): 22 bytes, then 24.
  const std::string zwei = ausHex(
      "1f8b08000000000000034be40200"
      "07a1eadd02000000"
      "1f8b08000000000000034bb24ee60200"
      "9f3b503604000000");
  for (const Decoder& decoder : kDecoder) {
    SCOPED_TRACE(decoder.name);
    const std::unique_ptr<messreihe::Verfahren> gzip = messreihe::macheGzip(decoder.bibliothek);
    ASSERT_NE(gzip, nullptr);  // this build has both
    ASSERT_TRUE(gzip->bereit());
    std::string aus(64, '\0');
    messreihe::Schrittpuffer p{zwei.data(), zwei.size(), aus.data(), aus.size()};
    EXPECT_EQ(gzip->schritt(p), Stand::ende);
    EXPECT_EQ(p.einRest, 24U);  // the second stream, untouched
    EXPECT_EQ(aus.substr(0, aus.size() - p.ausRest), "a\n");
    ASSERT_TRUE(gzip->neu());
    p.aus = aus.data();
    p.ausRest = aus.size();
    EXPECT_EQ(gzip->schritt(p), Stand::ende);
    EXPECT_EQ(p.einRest, 0U);
    EXPECT_EQ(aus.substr(0, aus.size() - p.ausRest), "b;c\n");
  }
}

TEST(EntpackerGzip, GivesALongTextInTurnsOfTheRoom) {
  // 70000 times x from 103 bytes: gzip -n -9.
  const std::string lang = ausHex("1f8b0800000000000203edc13101000000c2a0da8b6f094fa0" +
                                  std::string(134, '0') + "80b701284861c570110100");
  for (const Decoder& decoder : kDecoder) {
    SCOPED_TRACE(decoder.name);
    const std::unique_ptr<messreihe::Verfahren> gzip = messreihe::macheGzip(decoder.bibliothek);
    ASSERT_NE(gzip, nullptr);
    std::vector<char> raum(1000);
    messreihe::Schrittpuffer p{lang.data(), lang.size(), nullptr, 0};
    std::string text;
    Stand stand = Stand::weiter;
    for (int schritte = 0; stand == Stand::weiter && schritte < 1000; ++schritte) {
      p.aus = raum.data();
      p.ausRest = raum.size();
      stand = gzip->schritt(p);
      text.append(raum.data(), raum.size() - p.ausRest);
    }
    EXPECT_EQ(stand, Stand::ende);
    EXPECT_EQ(text, std::string(70000, 'x'));
    EXPECT_EQ(p.einRest, 0U);
  }
}

}  // namespace
