/*
 * Checks a list of words held in one string with spaces between: a word's index counted from 0,
 * the number of words, and the list worded as a German enumeration or joined by bars.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "basis/Woerter.h"

namespace {

TEST(Woerter, FindsAWordOnlyWhole) {
  constexpr std::string_view woerter = "tsv csv json jsonl";
  EXPECT_EQ(messreihe::stelleDesWorts(woerter, "tsv"), 0U);
  EXPECT_EQ(messreihe::stelleDesWorts(woerter, "json"), 2U);
  EXPECT_EQ(messreihe::stelleDesWorts(woerter, "jsonl"), 3U);
  // Near misses: js only begins json, and csv json stands in the list but spans two words.
  for (const std::string_view keines : {"", "js", "jsonlx", "csv json", "TSV", " "}) {
    SCOPED_TRACE(keines);
    EXPECT_EQ(messreihe::stelleDesWorts(woerter, keines), std::string_view::npos);
  }
  static_assert(messreihe::anzahlWoerter(woerter) == 4);
  static_assert(messreihe::anzahlWoerter("tag") == 1);
}

TEST(Woerter, NamesTheWordsForARefusalAndTheHelp) {
  EXPECT_EQ(messreihe::aufgezaehlt("tsv csv json jsonl"), "tsv, csv, json und jsonl");
  EXPECT_EQ(messreihe::aufgezaehlt("ja nein"), "ja und nein");
  EXPECT_EQ(messreihe::aufgezaehlt("tag"), "tag");
  EXPECT_EQ(messreihe::zurWahl("stunde tag woche"), "stunde|tag|woche");
  EXPECT_EQ(messreihe::zurWahl("tag"), "tag");
}

}  // namespace
