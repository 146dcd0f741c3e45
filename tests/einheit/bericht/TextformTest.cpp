// Names in the rows for scripts: each format's own escapes, so that a name can neither break a
// row nor its file.

#include <bericht/Textform.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Textform, EscapesWhatWouldBreakARow) {
  EXPECT_EQ(messreihe::tsvText("a\tb\\c\nd"), "a\\tb\\\\c\\nd");
  EXPECT_EQ(messreihe::tsvText("T \xc2\xb0"), "T \xc2\xb0");  // UTF-8 as it is
  EXPECT_EQ(messreihe::csvText("Spalte 1: Zeit"), "Spalte 1: Zeit");
  EXPECT_EQ(messreihe::csvText("Spalte 2: T; \"innen\""), "\"Spalte 2: T; \"\"innen\"\"\"");
  EXPECT_EQ(messreihe::jsonText("a\"\xc2\xb0\t"), "\"a\\\"\xc2\xb0\\u0009\"");
  EXPECT_EQ(messreihe::jsonText("\xff"), "\"\xef\xbf\xbd\"");  // no UTF-8: U+FFFD
}

}  // namespace
