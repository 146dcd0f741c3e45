// The table of the options: what it says of an option holds for the option's reading.

#include <gtest/gtest.h>
#include <kommando/Optionstabelle.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// The words bash offers as an argument are the ones the option takes, and only those: a word
// with a letter more is refused.
TEST(Optionstabelle, OffersOnlyWordsTheOptionTakes) {
  int listen = 0;
  for (const messreihe::Optionseintrag& eintrag : messreihe::optionstabelle()) {
    if (eintrag.ergaenzung != messreihe::Ergaenzung::Woerter) {
      continue;
    }
    ++listen;
    SCOPED_TRACE(eintrag.name);
    ASSERT_NE(eintrag.setze, nullptr);
    std::istringstream woerter{std::string(eintrag.woerter)};
    for (std::string wort; woerter >> wort;) {
      messreihe::Optionen optionen;
      EXPECT_EQ(eintrag.setze(wort.c_str(), optionen), "") << wort;
      EXPECT_NE(eintrag.setze((wort + "x").c_str(), optionen), "") << wort;
    }
  }
  EXPECT_GE(listen, 2);  // --ausgabe and --je at least
}

// getopt_long takes the first of two entries of one name or letter, and the other would never
// be reached.
TEST(Optionstabelle, NamesEachOptionOnce) {
  std::set<std::string> namen;
  std::set<char> buchstaben;
  for (const messreihe::Optionseintrag& eintrag : messreihe::optionstabelle()) {
    for (const char* name : {eintrag.name, eintrag.auchName}) {
      EXPECT_TRUE(name == nullptr || namen.insert(name).second) << name;
    }
    EXPECT_TRUE(eintrag.kurz == 0 || buchstaben.insert(eintrag.kurz).second) << eintrag.kurz;
  }
}

}  // namespace
