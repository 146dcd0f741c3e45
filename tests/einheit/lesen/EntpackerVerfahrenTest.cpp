// The compressions told by their first bytes, as each format's description has its magic
// number, and text that only starts like one left as text.

#include <gtest/gtest.h>
#include <lesen/EntpackerVerfahren.h>

#include <string>

namespace {

using messreihe::Kompression;

TEST(EntpackerVerfahren, TellsEachCompressionByItsMagicBytes) {
  struct Fall {
    std::string anfang;
    bool erkannt;
    Kompression art;
    const char* name;
  };
  const Fall faelle[] = {
      {std::string("\x1f\x8b\x08\x00", 4), true, Kompression::gzip, "gzip"},
      {std::string("\xfd"
                   "7zXZ\x00\x00\x04",
                   8),
       true, Kompression::xz, "xz"},
      {"BZh91AY&SY", true, Kompression::bzip2, "bzip2"},
      {std::string("\x28\xb5\x2f\xfd\x04", 5), true, Kompression::zstd, "zstd"},
      {std::string("\x04\x22\x4d\x18\x64", 5), true, Kompression::lz4, "lz4"},
      // Text that starts as a magic number does, and is none.
      {"BZh;Wert\n", false, Kompression::gzip, ""},
      {"BZh", false, Kompression::gzip, ""},
      {std::string("\xfd"
                   "7zX",
                   4),
       false, Kompression::gzip, ""},
      {"\x1f", false, Kompression::gzip, ""},
      {"Wert\n1\n", false, Kompression::gzip, ""},
      {"", false, Kompression::gzip, ""},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.anfang);
    Kompression art = Kompression::gzip;
    EXPECT_EQ(messreihe::erkenneKompression(fall.anfang, art), fall.erkannt);
    if (fall.erkannt) {
      EXPECT_EQ(art, fall.art);
      EXPECT_STREQ(messreihe::kompressionsName(art), fall.name);
      EXPECT_NE(messreihe::macheVerfahren(art), nullptr);  // this build has every library
    }
  }
}

}  // namespace
