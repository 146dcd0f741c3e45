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

// A spreadsheet runs a cell that begins with =, +, -, @ (and, after a tab or CR, what follows)
// as a formula: such a name gets a ' in front, and is quoted where it must be. Bytes that are no
// UTF-8 become U+FFFD in every format.
TEST(Textform, DefusesFormulasAndMendsUtf8) {
  struct Fall {
    const char* name;
    const char* roh;
    const char* csv;
    const char* tsv;
  };
  const Fall faelle[] = {
      {"=", "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"", "=HYPERLINK(\"x\")"},
      {"+", "+49 30", "'+49 30", "+49 30"},
      {"-", "-2+3", "'-2+3", "-2+3"},
      {"@", "@SUMME(A1)", "'@SUMME(A1)", "@SUMME(A1)"},
      {"a tab", "\t=1", "'\t=1", "\\t=1"},
      {"a CR", "\r=1", "\"'\r=1\"", "\\r=1"},
      {"inside only", "a=b-c", "a=b-c", "a=b-c"},
      {"empty", "", "", ""},
      {"no UTF-8",
       "T\xb0"
       "C",
       "T\xef\xbf\xbd"
       "C",
       "T\xef\xbf\xbd"
       "C"},
      {"no UTF-8 first, then =", "\xff=1", "\xef\xbf\xbd=1", "\xef\xbf\xbd=1"},
      {"a cut sequence", "\xc3", "\xef\xbf\xbd", "\xef\xbf\xbd"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(messreihe::csvText(fall.roh), fall.csv);
    EXPECT_EQ(messreihe::tsvText(fall.roh), fall.tsv);
  }
}

}  // namespace
