// The arguments that name columns: lists, forced numbers, quoted names, one part of a group's key.

#include <gtest/gtest.h>
#include <kommando/Spaltenargumente.h>

#include <string>
#include <vector>

namespace {

// A column list; where a comma stands beside a name, the header may name the whole argument,
// so it is kept as well; where a part can be no column, the argument is one name.
TEST(Spaltenargumente, ReadColumnsAsAListOrOneName) {
  messreihe::Lesart lesart;
  std::string fehler;
  ASSERT_TRUE(messreihe::leseSpalten("2,3", lesart, fehler)) << fehler;
  ASSERT_TRUE(messreihe::leseSpalten("Temp, °C (LGR S/N: 20512345),4", lesart, fehler)) << fehler;
  ASSERT_TRUE(messreihe::leseSpalten("Wert,0", lesart, fehler)) << fehler;
  const std::vector<messreihe::Spaltenangabe> erwartet = {
      {2, ""}, {3, ""}, {0, "Temp"}, {0, " °C (LGR S/N: 20512345)"}, {4, ""}, {0, "Wert,0"}};
  EXPECT_EQ(lesart.spalten, erwartet);
  ASSERT_EQ(lesart.ganzeNamen.size(), 1U);
  EXPECT_EQ(lesart.ganzeNamen[0].erste, 2U);
  EXPECT_EQ(lesart.ganzeNamen[0].teile, 3U);
  EXPECT_EQ(lesart.ganzeNamen[0].name, "Temp, °C (LGR S/N: 20512345),4");
  // Numbers alone are a list, and a wrong one is refused.
  EXPECT_FALSE(messreihe::leseSpalten("2,0", lesart, fehler));
  EXPECT_EQ(fehler, "ungültige Spalte „0“: eine Nummer ab 1 oder ein Name aus der Kopfzeile");
  EXPECT_FALSE(messreihe::leseSpalten("2,,3", lesart, fehler));
  EXPECT_EQ(fehler, "ungültige Spalte „“: eine Nummer ab 1 oder ein Name aus der Kopfzeile");
}

// #N is a number and never a name, "NAME" a name and never a number nor a list; either makes
// the argument a list of its parts.
TEST(Spaltenargumente, ReadForcedNumbersAndQuotedNames) {
  messreihe::Lesart lesart;
  std::string fehler;
  for (const char* text : {"#1", "\"1\"", "\"Temp, °C\"", "#2,\"1\",Druck", R"("a ""b""")", "#"}) {
    ASSERT_TRUE(messreihe::leseSpalten(text, lesart, fehler)) << text << fehler;
  }
  const std::vector<messreihe::Spaltenangabe> erwartet = {{1, "", true},  {0, "1"}, {0, "Temp, °C"},
                                                          {2, "", true},  {0, "1"}, {0, "Druck"},
                                                          {0, "a \"b\""}, {0, "#"}};
  EXPECT_EQ(lesart.spalten, erwartet);
  EXPECT_TRUE(lesart.ganzeNamen.empty());
}

// A part of a group's key is one column, commas and all; a second --zeit is refused.
TEST(Spaltenargumente, ReadOnePartOfAGroupKey) {
  messreihe::Lesart lesart;
  EXPECT_EQ(messreihe::leseGruppe("Ort, Raum", false, lesart), "");
  EXPECT_EQ(messreihe::leseGruppe("#3", true, lesart), "");
  const std::vector<messreihe::Gruppenteil> erwartet = {{{0, "Ort, Raum", false}, false},
                                                        {{3, "", true}, true}};
  EXPECT_EQ(lesart.gruppen, erwartet);
  EXPECT_EQ(messreihe::leseGruppe("2", true, lesart),
            "--zeit nur einmal: die Zeitstempel einer Spalte teilen die Datensätze ein");
  EXPECT_EQ(messreihe::leseGruppe("", false, lesart),
            "--gruppe braucht eine Spalte: eine Nummer ab 1 oder einen Namen");
}

}  // namespace
