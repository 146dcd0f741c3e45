// One input read on its own: the columns its header names, its values, and the message for what
// it refuses, with the line counted across the pieces it was read in.

#include <gtest/gtest.h>
#include <lesen/Eingabelauf.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Kind.h"

namespace {

TEST(Eingabelauf, TakesTheColumnsFromTheHeaderAndCountsLinesAcrossPieces) {
  const Ordner ordner;
  std::string text = "# Messung\nZeit;Druck\n";
  for (int i = 0; i < 300; ++i) {
    text += "t;" + std::to_string(i) + "\n";
  }
  const std::string pfad = ordner.datei("t.csv", (text + "t;x\n").c_str());
  messreihe::Lesart lesart;
  lesart.kopf = true;
  lesart.trennung = messreihe::Trennung::mit(';');
  lesart.spalten = {{0, "Druck"}};
  messreihe::Helferschar helfer(3);
  messreihe::Werteablage sammelstelle(1);
  const messreihe::Datei datei(pfad);
  messreihe::Eingabelauf lauf(pfad, lesart, {64, 2, &helfer}, sammelstelle);
  EXPECT_FALSE(lauf.lies(datei));
  EXPECT_TRUE(lauf.hatteKopf());
  EXPECT_EQ(lauf.spalten().feldnummern, (std::vector<std::size_t>{1}));
  EXPECT_EQ(
      lauf.meldung(),
      pfad + ":303: Spalte 2 („Druck“): kein Messwert: „x“ (fehlender Wert? Option --fehlwert=x)");
  ASSERT_EQ(sammelstelle.werte.front().size(), 300U);
  EXPECT_EQ(sammelstelle.werte.front().back(), 299);
}

TEST(Eingabelauf, NamesAFileThatCannotBeOpened) {
  const Ordner ordner;
  const std::string pfad = ordner.pfad + "/fehlt.txt";
  messreihe::Werteablage sammelstelle(1);
  const messreihe::Datei datei(pfad);
  const messreihe::Lesart lesart;  // the defaults; the Eingabelauf takes its own copy
  messreihe::Eingabelauf lauf(pfad, lesart, {}, sammelstelle);
  EXPECT_FALSE(lauf.lies(datei));
  EXPECT_EQ(lauf.meldung(), pfad + ": " + std::strerror(ENOENT));
  EXPECT_FALSE(lauf.hatteKopf());
}

}  // namespace
