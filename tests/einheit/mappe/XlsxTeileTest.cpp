#include <gtest/gtest.h>

#include <string>

#include "mappe/XlsxTeile.h"

namespace {

// A format shows a date or a time by d, m, y, h, s outside quotes, brackets and escapes, or by
// an elapsed time; as Excel's and LibreOffice's own formats are.
TEST(XlsxTeile, TellsADateFormatByItsCode) {
  const std::pair<const char*, bool> faelle[] = {{"yyyy\\-mm\\-dd", true},
                                                 {"[$-407]dd/mm/yyyy\\ hh:mm", true},
                                                 {"[h]:mm:ss", true},
                                                 {"h:mm AM/PM", true},
                                                 {"General", false},
                                                 {"0.00", false},
                                                 {"0.00\" d\"", false},
                                                 {"#,##0 \\m", false},
                                                 {"[Red]0.00;[Blue]-0.00", false},
                                                 {"0.00E+00", false},
                                                 {"_(* #,##0_)", false},
                                                 {"[$€-407] #,##0.00", false}};
  for (const auto& [code, datum] : faelle) {
    SCOPED_TRACE(code);
    EXPECT_EQ(messreihe::istDatumsformat(code), datum);
  }
  EXPECT_TRUE(messreihe::istDatumsId(14));
  EXPECT_TRUE(messreihe::istDatumsId(22));
  EXPECT_FALSE(messreihe::istDatumsId(2));
  EXPECT_FALSE(messreihe::istDatumsId(49));
}

TEST(XlsxTeile, FindsASheetsPartFromItsTarget) {
  EXPECT_EQ(messreihe::blattPfad("worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
  EXPECT_EQ(messreihe::blattPfad("/xl/worksheets/typen.xml"), "xl/worksheets/typen.xml");
}

}  // namespace
