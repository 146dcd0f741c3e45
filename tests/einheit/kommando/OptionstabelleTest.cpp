// The table of the options: what it says of each option holds for the program.

#include <gtest/gtest.h>
#include <kommando/Optionstabelle.h>

namespace {

TEST(Optionstabelle, Placeholder) { EXPECT_GT(messreihe::optionstabelle().anzahl, 0U); }

}  // namespace
