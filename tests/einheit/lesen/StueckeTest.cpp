// Pieces of whole lines: cut from an input block by block, what follows a piece's last line end
// carried into the next, a byte order mark left out; a plain file's pieces planned for their
// parsers to read; and a piece read as a whole.

#include <gtest/gtest.h>
#include <lesen/Stuecke.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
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

std::string mal(const std::string& text, std::size_t anzahl) {
  std::string ergebnis;
  for (std::size_t i = 0; i < anzahl; ++i) {
    ergebnis += text;
  }
  return ergebnis;
}

constexpr std::size_t kBlock = 5000;  // more than the cutter looks back for a line end

// The whole text of an input as its pieces give it, planned where the cutter can, the rest
// filled as it reads; geplant counts the pieces planned.
std::string liesGeplant(const messreihe::Datei& datei, std::size_t& geplant) {
  using Gefuellt = messreihe::Stueckschneider::Gefuellt;
  messreihe::Stueckschneider schneider(datei, kBlock);
  EXPECT_TRUE(schneider.ueberspringeBom());
  messreihe::Stueck stueck;
  stueck.form = std::make_shared<const messreihe::Eingabeform>();
  const messreihe::Lesart lesart;
  Gefuellt gefuellt = schneider.fuelle(stueck);
  std::string alles = text(stueck);
  while (gefuellt == Gefuellt::Zeilen) {
    if (schneider.plane(stueck) == messreihe::Stueckschneider::Geplant::Ja) {
      ++geplant;
      messreihe::liesStueck(stueck, lesart);
      EXPECT_TRUE(stueck.angenommen);
      EXPECT_EQ(text(stueck).back(), '\n');
      alles += text(stueck);
      continue;
    }
    gefuellt = schneider.fuelle(stueck);
    alles += text(stueck);
  }
  EXPECT_EQ(gefuellt, Gefuellt::Ende);
  return alles;
}

// Planned pieces meet without a gap or an overlap, their line ends made as in order (a CR alone
// ends a line, CRs before a LF are one CR LF), and the rest of the file is read behind them:
// its last line without a line end, a Ctrl-Z at its end, a line too long to be cut near.
TEST(Stuecke, PlanPiecesOfAPlainFileForTheirParsersToRead) {
  struct Fall {
    const char* name;
    std::string inhalt;
    std::string text;  // as the reading gives it, worked out by hand
    std::size_t geplantMindestens;
  };
  const std::string lang = std::string(7000, '9') + "\n";  // longer than a block
  const std::vector<Fall> faelle = {
      {"line ends of all kinds", mal("5\r6\r\r\n7\r\n", 3000) + "8",
       mal("5\n6\r\n7\r\n", 3000) + "8", 2},
      {"a Ctrl-Z at the end", mal("12\n", 8000) + "\x1a", mal("12\n", 8000), 3},
      {"a long line", mal("1\n", 6000) + lang + mal("2\n", 6000),
       mal("1\n", 6000) + lang + mal("2\n", 6000), 1},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Ordner ordner;
    const messreihe::Datei datei(ordner.datei("w.txt", fall.inhalt.c_str()));
    std::size_t geplant = 0;
    EXPECT_EQ(liesGeplant(datei, geplant), fall.text);
    EXPECT_GE(geplant, fall.geplantMindestens);
  }
}

// A file that is shorter when a piece's parser reads it than when it was cut: a refusal that
// says so, not the figures of what is left.
TEST(Stuecke, RefuseAPieceOfAFileThatShrankMeanwhile) {
  const Ordner ordner;
  const std::string pfad = ordner.datei("w.txt", mal("1\n", 20000).c_str());
  const messreihe::Datei datei(pfad);
  messreihe::Stueckschneider schneider(datei, kBlock);
  ASSERT_TRUE(schneider.ueberspringeBom());
  messreihe::Stueck stueck;
  stueck.form = std::make_shared<const messreihe::Eingabeform>();
  ASSERT_EQ(schneider.fuelle(stueck), messreihe::Stueckschneider::Gefuellt::Zeilen);
  ASSERT_EQ(schneider.plane(stueck), messreihe::Stueckschneider::Geplant::Ja);
  ASSERT_EQ(truncate(pfad.c_str(), 7000), 0);
  messreihe::liesStueck(stueck, messreihe::Lesart{});
  EXPECT_FALSE(stueck.angenommen);
  EXPECT_EQ(stueck.grund.fall, messreihe::Ablehnung::Fall::Lesefehler);
  EXPECT_NE(stueck.grund.grund.find("beim Lesen kürzer"), std::string::npos);
  EXPECT_EQ(stueck.werte, (messreihe::Werteschub{{}}));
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
