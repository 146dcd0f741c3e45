#include <gtest/gtest.h>

#include "lesen/Zeitstempel.h"

namespace messreihe {
namespace {

TEST(Zeitstempel, NamesEachSpanForItsHeading) {
  EXPECT_STREQ(spannenName(Spanne::Stunde), "Stunde");
  EXPECT_STREQ(spannenName(Spanne::Tag), "Tag");
  EXPECT_STREQ(spannenName(Spanne::Woche), "Woche");
  EXPECT_STREQ(spannenName(Spanne::Monat), "Monat");
  EXPECT_STREQ(spannenName(Spanne::Jahr), "Jahr");
}

}  // namespace
}  // namespace messreihe
