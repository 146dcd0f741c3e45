/*
 * Checks how sheet columns are named, how a sheet is picked, and how its text is read. The reads
 * use a descriptor held by Offen, declared before the Mappe so that it closes after it. A caller
 * repeats lies until it returns 0, or -1 with the reason in fehler().
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Mappentext.h"
#include "mappe/Mappe.h"

namespace {

TEST(Mappe, NamesColumnsAsASheetDoes) {
  // Columns count from 0: one letter covers 0 to 25, two letters the next 676, up to 701, so 702
  // is "AAA".
  const std::pair<std::size_t, const char*> faelle[] = {
      {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
  for (const auto& [spalte, name] : faelle) {
    EXPECT_EQ(messreihe::spaltenBuchstaben(spalte), name);
  }
}

// A name before a number, so a sheet named as a number is still found by its place.
TEST(Mappe, PicksTheSheetByNameOrNumber) {
  const std::vector<std::string> namen = {"Messung", "2024", "Rest"};
  std::string fehler;
  EXPECT_EQ(messreihe::waehleBlatt(namen, "", fehler), 0U);
  EXPECT_EQ(messreihe::waehleBlatt(namen, "Rest", fehler), 2U);
  // A number counts sheets from 1 but the result counts from 0, so "2" gives 1.
  EXPECT_EQ(messreihe::waehleBlatt(namen, "2", fehler), 1U);
  EXPECT_EQ(messreihe::waehleBlatt(namen, "4", fehler), std::string::npos);
  EXPECT_EQ(fehler, "kein Blatt 4 (die Mappe hat 1 „Messung“, 2 „2024“, 3 „Rest“; Option --blatt)");
  EXPECT_EQ(messreihe::waehleBlatt(namen, "messung", fehler), std::string::npos);
  EXPECT_EQ(messreihe::waehleBlatt({}, "", fehler), std::string::npos);
  EXPECT_EQ(fehler, "die Arbeitsmappe hat kein Blatt");
}

// Read in reads of any size, a sheet is the same text; a fault comes after the text before it.
TEST(Mappe, GivesTheSheetInReadsOfAnySize) {
  for (const std::size_t groesse : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16U}) {
    SCOPED_TRACE(groesse);
    const Offen datei("Messung.xlsx");
    messreihe::Mappe mappe(messreihe::Mappenart::Xlsx, datei.nummer, "", "", false);
    std::string text;
    std::vector<char> block(groesse);
    // Starting at 1 enters the loop; the assertion stops on -1 before the cast could turn it into
    // a huge length.
    for (ssize_t n = 1; n > 0;) {
      n = mappe.lies(block.data(), block.size());
      ASSERT_GE(n, 0) << mappe.fehler();
      text.append(block.data(), static_cast<std::size_t>(n));
    }
    EXPECT_EQ(text, kMessungText);
    EXPECT_EQ(mappe.blattAnzeige(), "Blatt „Messung“");
  }
  const Offen datei("abgeschnitten.xlsx");
  messreihe::Mappe mappe(messreihe::Mappenart::Xlsx, datei.nummer, "", "", false);
  std::array<char, 64> block{};
  // This fault comes at the first read, with no text before it.
  EXPECT_EQ(mappe.lies(block.data(), block.size()), -1);
  EXPECT_EQ(mappe.fehler(), "ein beschädigtes Zip-Archiv (ZIP decompression failed (-5))");
}

}  // namespace
