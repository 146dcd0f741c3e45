// The names of the series: headings with a file, a group and a column, what each part of a key
// is, and which series another is compared with.

#include <gtest/gtest.h>
#include <kommando/Titel.h>

#include <string>
#include <vector>

namespace {

messreihe::Spaltenwahl wahl(const std::vector<std::size_t>& felder,
                            const std::vector<std::string>& namen) {
  messreihe::Spaltenwahl w;
  w.feldnummern = felder;
  w.namen = namen;
  return w;
}

// Column 3 "Temp" grouped by column 1 "Sensor" and the day of column 2: a heading for each key
// and column, even for a single column.
TEST(Titel, NamesTheGroupBeforeTheColumn) {
  messreihe::Optionen optionen;
  optionen.dateien = {"a.csv"};
  optionen.lesart.spalten = {{3, ""}};
  optionen.lesart.gruppen = {{{1, ""}, false}, {{2, ""}, true}};
  const messreihe::Gelesen gelesen{wahl({2, 0, 1}, {"Temp", "Sensor", "Zeit"}),
                                   {"2:S22026-12-22", "3:S 12026-12-23"}};
  const std::vector<messreihe::Reihentitel> liste = messreihe::titel(optionen, {gelesen}, 2);
  ASSERT_EQ(liste.size(), 2U);
  EXPECT_EQ(liste[0].ueberschrift, "Gruppe „S2“, Tag 2026-12-22, Spalte 3: Temp");
  EXPECT_EQ(liste[1].ueberschrift, "Gruppe „S 1“, Tag 2026-12-23, Spalte 3: Temp");
  EXPECT_EQ(liste[1].pruefName, "Gruppe „S 1“, Tag 2026-12-23, Spalte 3 („Temp“)");
  EXPECT_EQ(liste[1].gruppe, (std::vector<std::string>{"S 1", "2026-12-23"}));
  EXPECT_EQ(liste[1].gruppenteile, (std::vector<std::string>{"Sensor", "Tag"}));
  EXPECT_EQ(liste[1].bezug, 0U);
}

// With --je-datei the file comes first, then the group, then the column; parts of --gruppe
// stand together; each file's groups are compared with its first group, column by column.
TEST(Titel, NamesTheFileThenTheGroupThenTheColumn) {
  messreihe::Optionen optionen;
  optionen.dateien = {"a.csv", "b.csv"};
  optionen.jeDatei = true;
  optionen.lesart.spalten = {{3, ""}, {4, ""}};
  optionen.lesart.gruppen = {{{1, ""}, false}, {{2, ""}, false}};
  const messreihe::Gelesen a{wahl({2, 3, 0, 1}, {"", "", "", ""}), {"2:S2A"}};
  const messreihe::Gelesen b{wahl({2, 3, 0, 1}, {"", "", "", ""}), {"2:S2A", "2:S3B"}};
  const std::vector<messreihe::Reihentitel> liste = messreihe::titel(optionen, {a, b}, 6);
  ASSERT_EQ(liste.size(), 6U);
  EXPECT_EQ(liste[0].ueberschrift, "Datei: a.csv, Gruppe „S2“ „A“, Spalte 3");
  EXPECT_EQ(liste[5].ueberschrift, "Datei: b.csv, Gruppe „S3“ „B“, Spalte 4");
  EXPECT_EQ(liste[5].gruppenteile, (std::vector<std::string>{"Spalte 1", "Spalte 2"}));
  std::vector<std::size_t> bezug;
  bezug.reserve(liste.size());
  for (const messreihe::Reihentitel& titel : liste) {
    bezug.push_back(titel.bezug);
  }
  EXPECT_EQ(bezug, (std::vector<std::size_t>{0, 1, 2, 3, 2, 3}));
}

// A file without records between two with keys has one series of its column and no group; the
// file after it counts its series from its own first, as each file's are made from its own
// columns.
TEST(Titel, CountsEachFilesSeriesFromItsOwnFirst) {
  messreihe::Optionen optionen;
  optionen.dateien = {"a.csv", "b.csv", "c.csv"};
  optionen.jeDatei = true;
  optionen.lesart.spalten = {{3, ""}};
  optionen.lesart.gruppen = {{{1, ""}, false}};
  const messreihe::Gelesen a{wahl({2, 0}, {"T", "S"}), {"S1", "S2"}};
  const messreihe::Gelesen b{wahl({2, 0}, {"T", "S"}), {}};
  const messreihe::Gelesen c{wahl({2, 0}, {"U", "S"}), {"S3"}};
  const std::vector<messreihe::Reihentitel> liste = messreihe::titel(optionen, {a, b, c}, 4);
  ASSERT_EQ(liste.size(), 4U);
  std::vector<std::string> ueberschriften;
  std::vector<std::size_t> bezug;
  for (const messreihe::Reihentitel& titel : liste) {
    ueberschriften.push_back(titel.ueberschrift);
    bezug.push_back(titel.bezug);
  }
  EXPECT_EQ(ueberschriften,
            (std::vector<std::string>{
                "Datei: a.csv, Gruppe „S1“, Spalte 3: T", "Datei: a.csv, Gruppe „S2“, Spalte 3: T",
                "Datei: b.csv, Spalte 3: T", "Datei: c.csv, Gruppe „S3“, Spalte 3: U"}));
  EXPECT_EQ(bezug, (std::vector<std::size_t>{0, 0, 0, 3}));
  EXPECT_TRUE(liste[2].gruppe.empty());
  EXPECT_EQ(liste[3].pruefName, "Datei c.csv, Gruppe „S3“, Spalte 3 („U“)");
  EXPECT_EQ(liste[3].gruppe, (std::vector<std::string>{"S3"}));
  EXPECT_EQ(liste[3].gruppenteile, (std::vector<std::string>{"S"}));
}

}  // namespace
