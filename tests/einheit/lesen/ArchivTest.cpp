// The one file of an archive read out of it as its bytes come, the same whatever the size of
// the reads.

#include <gtest/gtest.h>
#include <lesen/Archiv.h>

#include <cstdint>
#include <string>

#include "Hex.h"
#include "Lesequelle.h"

namespace {

// printf '1\n2\n4\n' > a.txt; zip -X x.zip a.txt (stored, it is too short to shrink).
const std::string kZip = ausHex(
    "504b03040a00000000000000965d1fc21e38060000000600000005000000612e747874310a320a340a504b0102"
    "1e030a00000000000000965d1fc21e380600000006000000050000000000000001000000a48100000000612e"
    "747874504b0506000000000100010033000000290000000000");

Gelesen lies(const std::string& bytes, std::size_t hoechstens) {
  std::size_t gelesen = 0;
  auto quelle = ausBytes(bytes, hoechstens);
  messreihe::Archiv archiv(
      [&](char* ziel, std::size_t anzahl) {
        const ssize_t k = quelle(ziel, anzahl);
        gelesen += static_cast<std::size_t>(k);
        return k;
      },
      messreihe::Archivart::zip, [&gelesen] { return static_cast<std::uint64_t>(gelesen); });
  return liesZuEnde(archiv, hoechstens);
}

TEST(Archiv, GivesTheOneFileWhateverTheSizeOfTheReads) {
  // Cut within the file's data: the archive ends too soon.
  const std::string abgeschnitten = kZip.substr(0, 40);
  for (const std::size_t groesse : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16U}) {
    SCOPED_TRACE(groesse);
    const Gelesen ganz = lies(kZip, groesse);
    EXPECT_EQ(ganz.text, "1\n2\n4\n");
    EXPECT_EQ(ganz.fehler, "");
    const Gelesen kurz = lies(abgeschnitten, groesse);
    EXPECT_NE(kurz.fehler.find("das ZIP-Archiv ist beschädigt oder endet zu früh"),
              std::string::npos)
        << kurz.fehler;
    EXPECT_NE(kurz.fehler.find("„unzip -p ARCHIV a.txt | messreihe …“"), std::string::npos);
  }
}

}  // namespace
