// Pieces of whole lines: cut from an input block by block, what follows a piece's last line end
// carried into the next, a byte order mark left out; and a piece read as a whole.

#include <gtest/gtest.h>
#include <lesen/Stuecke.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Kind.h"

namespace {

std::string text(const messreihe::Stueck& stueck) { return {stueck.text.data(), stueck.laenge}; }

void legeHinein(messreihe::Stueck& stueck, const std::string& text) {
  stueck.text.mindestens(text.size());
  std::copy(text.begin(), text.end(), stueck.text.data());
  stueck.laenge = text.size();
}

TEST(Stuecke, CutAnInputIntoPiecesOfWholeLines) {
  using Gefuellt = messreihe::Stueckschneider::Gefuellt;
  const Ordner ordner;
  const messreihe::Datei datei(ordner.datei("w.txt",
                                            "\xef\xbb\xbf"
                                            "1 2\n3\n45 6\n7"));
  messreihe::Stueckschneider schneider(datei, 4);
  ASSERT_TRUE(schneider.ueberspringeBom());
  messreihe::Stueck stueck;
  std::vector<std::string> stuecke;
  Gefuellt gefuellt = Gefuellt::Zeilen;
  while (gefuellt == Gefuellt::Zeilen) {
    gefuellt = schneider.fuelle(stueck);
    stuecke.push_back(text(stueck));
  }
  EXPECT_EQ(gefuellt, Gefuellt::Ende);
  EXPECT_EQ(stuecke, (std::vector<std::string>{"1 2\n", "3\n", "45 6\n", "7"}));
}

TEST(Stuecke, SayWhenALineIsLongerThanABlock) {
  const Ordner ordner;
  const messreihe::Datei datei(ordner.datei("w.txt", "123456789 1\n"));
  messreihe::Stueckschneider schneider(datei, 4);
  ASSERT_TRUE(schneider.ueberspringeBom());
  messreihe::Stueck stueck;
  EXPECT_EQ(schneider.fuelle(stueck), messreihe::Stueckschneider::Gefuellt::LangeZeile);
  // The 3 bytes read to look for a byte order mark, then one block of 4 makes 7 > 4.
  EXPECT_GT(stueck.laenge, 4U);
  EXPECT_EQ(text(stueck), "1234567");
}

TEST(Stuecke, ReadAPieceWithTheReaderTheLesartChooses) {
  messreihe::Stueck stueck;
  legeHinein(stueck, "1 2\n# x\n3\n");
  messreihe::Lesart lesart;
  stueck.form = std::make_shared<const messreihe::Eingabeform>();
  messreihe::liesStueck(stueck, lesart);
  EXPECT_TRUE(stueck.angenommen);
  EXPECT_EQ(stueck.werte, (messreihe::Werteschub{{1, 2, 3}}));
  EXPECT_EQ(stueck.zeilenenden, 3U);

  legeHinein(stueck, "a;1\nb;x\n");
  lesart.spalten = {{2, ""}};
  lesart.trennung = messreihe::Trennung::mit(';');
  messreihe::Spaltenwahl zweite;
  zweite.feldnummern = {1};
  zweite.namen = {""};
  // The input's form, as the piece was handed over with it.
  stueck.form = std::make_shared<const messreihe::Eingabeform>(
      messreihe::Eingabeform{lesart.trennung, zweite});
  messreihe::liesStueck(stueck, lesart);
  EXPECT_FALSE(stueck.angenommen);
  EXPECT_EQ(stueck.werte, (messreihe::Werteschub{{1}}));
  EXPECT_EQ(stueck.grund.zeile, 2U);
  EXPECT_EQ(stueck.grund.anzeige, "x");
}

}  // namespace
