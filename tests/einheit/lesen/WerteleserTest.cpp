// The reader of values anywhere in the input: that its answer does not depend on where the
// input is cut into blocks, where it says a token was refused, and that it refuses an endless
// token after a bounded part.

#include <gtest/gtest.h>
#include <lesen/Werteleser.h>

#include <string>
#include <string_view>
#include <vector>

#include "Bloecke.h"

namespace {

// A reader that mishandles a block boundary (a lost byte, a split value read as two, a comment
// or CRLF split in half) gives a different answer for some block size.
TEST(Werteleser, GivesTheSameAnswerForEveryBlockSize) {
  const std::string laenge100(100, '7');
  const std::string laenge101(101, '7');
  const char* const eingaben[] = {
      "1 7 3.2 1.5",
      "1;7\r\n# a comment; 5 6\r\n\r\n3.2\t1.5\n",
      "12345.678e-2 # x\n-0.5;;+.25\n#\n#last",
      "1\n2\n3\nzwei\n4",
      "1 2 # 3\n4 \x01 5",
  };
  for (const char* text : eingaben) {
    SCOPED_TRACE(text);
    const std::string eingabe(text);
    const Ergebnis ganz = liesInBloecken(eingabe, eingabe.size());
    for (std::size_t block = 1; block < eingabe.size(); ++block) {
      SCOPED_TRACE(block);
      EXPECT_TRUE(liesInBloecken(eingabe, block) == ganz);
    }
  }
  for (const std::string& eingabe : {"1 " + laenge100 + " 2", "1 " + laenge101 + " 2"}) {
    const Ergebnis ganz = liesInBloecken(eingabe, eingabe.size());
    for (const std::size_t block : {1U, 2U, 3U, 7U, 50U, 99U, 100U, 101U, 102U}) {
      SCOPED_TRACE(block);
      EXPECT_TRUE(liesInBloecken(eingabe, block) == ganz);
    }
  }
}

// A plain value is read in the pass that finds its end, but only where a separator, a line end
// or a comment ends its token: what goes on after its digits is read whole, and refused as a
// whole where it is no value.
TEST(Werteleser, ReadsAPlainValueOnlyWhereItsTokenEnds) {
  struct Fall {
    std::string eingabe;
    std::vector<double> werte;
    bool angenommen;
  };
  const Fall faelle[] = {
      {"1.5#2\n-0.25;3\t4\r\n5.\n.5", {1.5, -0.25, 3, 4, 5, 0.5}, true},
      {"1.5e3 2.5E-1 +7", {1500, 0.25, 7}, true},
      {"12345678901234567 0.00000000000000000000001",
       {12345678901234567.0, 0.00000000000000000000001},
       true},
      {"1 2x 3", {1}, false},
      {"1 1.2.3", {1}, false},
      {"1 2-3", {1}, false},
      {"1 -", {1}, false},
      {"1 " + std::string(99, '0') + "12", {1}, false},  // 101 bytes: too long for a value
      {"1 " + std::string(98, '0') + "12", {1, 12}, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    const Ergebnis ergebnis = liesInBloecken(fall.eingabe, fall.eingabe.size());
    EXPECT_EQ(ergebnis.angenommen, fall.angenommen);
    EXPECT_EQ(ergebnis.werte, fall.werte);
  }
}

TEST(Werteleser, SaysWhereATokenWasRefusedAndShowsItSafely) {
  struct Fall {
    std::string eingabe;
    std::size_t zeile;
    std::string anzeige;
  };
  const Fall faelle[] = {
      {"1\n2\n\n# x\nabc", 5, "abc"},
      {"1\r\n2\r\n3,2", 3, "3,2"},
      {"\x1b[31m", 1, "\\x1b[31m"},
      {std::string("1 a\0b", 5), 1, "a\\x00b"},
      {R"(C:\Daten)", 1, R"(C:\x5cDaten)"},  // a backslash, too, so that \x.. cannot be faked
      {"gr\xc3\xb6\xc3\x9f"
       "e",
       1,
       "gr\xc3\xb6\xc3\x9f"
       "e"},  // UTF-8 as written
      {std::string(150, '5'), 1, std::string(40, '5')},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.anzeige);
    const Ergebnis ergebnis = liesInBloecken(fall.eingabe, fall.eingabe.size());
    EXPECT_FALSE(ergebnis.angenommen);
    EXPECT_EQ(ergebnis.zeile, fall.zeile);
    EXPECT_EQ(ergebnis.anzeige, fall.anzeige);
  }
}

// Runs of plain values, each behind a blank or a line end, are read in one loop that counts the
// lines on its own: a refusal after them names its line, and whether a value came before it on
// that line (which tells a title from a header), as a step at a time does, for every block size.
TEST(Werteleser, CountsTheLinesOfPlainValuesBeforeARefusal) {
  struct Fall {
    std::string eingabe;
    std::vector<double> werte;
    std::size_t zeile;
    bool erstesInZeile;
  };
  const Fall faelle[] = {
      {"1 2\n3;4\r\n5\t6\n7 x", {1, 2, 3, 4, 5, 6, 7}, 4, false},
      {"1 2\n3;4\n x", {1, 2, 3, 4}, 3, true},
      {"1\n2 # c 3\nx", {1, 2}, 3, true},
      {"1;\n-2\t\n\n.5 5. x", {1, -2, 0.5, 5}, 4, false},
      {"10\n20\n30\n40#\n50x", {10, 20, 30, 40}, 5, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    for (std::size_t block = 1; block <= fall.eingabe.size(); ++block) {
      SCOPED_TRACE(block);
      messreihe::Werteleser leser(false);
      std::vector<double> werte;
      bool angenommen = true;
      for (std::size_t von = 0; angenommen && von < fall.eingabe.size(); von += block) {
        angenommen = leser.lies(std::string_view(fall.eingabe).substr(von, block), werte);
      }
      angenommen = angenommen && leser.ende(werte);
      EXPECT_FALSE(angenommen);
      EXPECT_EQ(werte, fall.werte);
      EXPECT_EQ(leser.ablehnung().zeile, fall.zeile);
      EXPECT_EQ(leser.ablehnung().erstesInZeile, fall.erstesInZeile);
    }
  }
}

// A token without end (/dev/zero, a stream of digits) must be refused after a bounded part of
// it: once 43 bytes (40 to show, and what may finish a character cut there) show it can be no
// value, or at its 101st byte. The shown bytes and the "…" are those of the token read whole,
// however the blocks cut it.
TEST(Werteleser, RefusesAnEndlessTokenAfterABoundedPart) {
  const auto mal = [](const std::string& text, std::size_t n) {
    std::string folge;
    for (std::size_t i = 0; i < n; ++i) {
      folge += text;
    }
    return folge;
  };
  struct Fall {
    std::string muster;             // repeated without end
    std::size_t bytesBisAbgelehnt;  // at most
    std::string anzeige;
  };
  const Fall faelle[] = {
      {std::string(1, '\0'), 43, mal("\\x00", 40)},
      {"x", 43, std::string(40, 'x')},
      {"7", 101, std::string(40, '7')},
      // The 14th euro sign, UTF-8, stands on bytes 40 to 42: left out whole.
      {"\xe2\x82\xac", 43, mal("\xe2\x82\xac", 13)},
      // Windows-1252: one byte a letter.
      {"\xe4", 43, mal("\xc3\xa4", 40)},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.anzeige);
    const std::string strom = mal(fall.muster, 200000 / fall.muster.size());
    for (const std::size_t block : {1U, 7U, 40U, 41U, 42U, 43U, 100U, 4096U}) {
      SCOPED_TRACE(block);
      messreihe::Werteleser leser(false);
      std::vector<double> werte;
      std::size_t gelesen = 0;
      while (gelesen < 100000 &&
             leser.lies(std::string_view(strom).substr(gelesen, block), werte)) {
        gelesen += block;
      }
      EXPECT_LE(gelesen, fall.bytesBisAbgelehnt);
      EXPECT_EQ(leser.ablehnung().anzeige, fall.anzeige);
      EXPECT_TRUE(leser.ablehnung().gekuerzt);
    }
    EXPECT_EQ(liesInBloecken(strom.substr(0, 1000), 1000).anzeige, fall.anzeige);
  }
}

}  // namespace
