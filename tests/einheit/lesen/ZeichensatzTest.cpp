// The character sets of text held whole: Windows-1252 read into UTF-8, UTF-8 told from other bytes.

#include <gtest/gtest.h>
#include <lesen/Zeichensatz.h>

namespace {

TEST(Zeichensatz, ReadsWindows1252AndTellsUtf8) {
  EXPECT_EQ(messreihe::ausWindows1252("Temperatur [\xb0"
                                      "C] \x80"),
            "Temperatur [\xc2\xb0"
            "C] \xe2\x82\xac");
  EXPECT_TRUE(messreihe::istUtf8("H\xc3\xb6he"));
  EXPECT_FALSE(messreihe::istUtf8("H\xf6he"));
}

}  // namespace
