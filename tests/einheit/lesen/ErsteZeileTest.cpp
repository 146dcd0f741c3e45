// The first line with content: found across blocks after empty lines and comments, and blanked
// out for the parsers.

#include <gtest/gtest.h>
#include <lesen/ErsteZeile.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A separator given, and one to find on the line.
constexpr messreihe::Trennung mit(char zeichen) { return messreihe::Trennung::mit(zeichen); }
constexpr messreihe::Trennung kFinden = messreihe::Trennung::ausDatei();

TEST(ErsteZeile, FindsTheFirstLineWithContentAcrossBlocks) {
  std::string text = "\n  # Messung\n\tZeit;Druck\r\n1;2\n";
  messreihe::ErsteZeile erste({true, false, messreihe::Trennung::mit(';')});
  for (std::size_t i = 0; i < text.size() && !erste.gefunden(); i += 3) {
    erste.sieh(&text[i], std::min<std::size_t>(3, text.size() - i));
  }
  ASSERT_TRUE(erste.gefunden());
  EXPECT_EQ(erste.zeile(), 3U);
  EXPECT_EQ(erste.text(), "\tZeit;Druck\r");
  // Blanked out, with the comment before it: the parsers see empty lines there, and the lines
  // keep their numbers. A blank at a line's start may be a separator, and stays.
  EXPECT_EQ(text, "\n           \n\t           \n1;2\n");

  std::string ohneEnde = "# nur\n5";
  messreihe::ErsteZeile ohne({});
  ohne.sieh(ohneEnde.data(), ohneEnde.size());
  EXPECT_FALSE(ohne.gefunden());
  ohne.ende();
  EXPECT_TRUE(ohne.gefunden());
  EXPECT_EQ(ohne.zeile(), 2U);
  EXPECT_EQ(ohneEnde, "# nur\n5");  // not a header: left as it is

  // A header past the length of a line is too long before its end comes.
  std::string lang(std::size_t{1} << 20U, 'a');
  messreihe::ErsteZeile kopf({true});
  kopf.sieh(lang.data(), lang.size());
  EXPECT_FALSE(kopf.zuLang());
  kopf.sieh(lang.data(), 1);
  EXPECT_TRUE(kopf.zuLang());
  EXPECT_FALSE(kopf.gefunden());
}

// A quote opens a quoted field of the header only at a field's start; where one inside an
// unquoted field would join the header's line to the next, the header ends there, refused, at
// once. The separator may not be known yet: any that may be one starts a field, or the given one.
// Asked to, the lines after the header are gathered as they stand, blocks apart, up to kDanach of
// them or the input's end; and an input that ends before the line asked for says how many it had.
TEST(ErsteZeile, GathersTheLinesAfterTheHeader) {
  messreihe::ErsteZeile::Vorgabe art;
  art.kopf = true;
  art.danach = true;
  std::string text = "Titel\nZeit;Wert\r\n\n1;2";
  messreihe::ErsteZeile erste(art);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    erste.sieh(&text[i], std::min<std::size_t>(4, text.size() - i));
  }
  EXPECT_TRUE(erste.gefunden());
  EXPECT_TRUE(erste.sammeltDanach());
  EXPECT_FALSE(erste.erledigt());
  erste.ende();
  EXPECT_FALSE(erste.sammeltDanach());
  EXPECT_EQ(erste.zeilenDanach(), (std::vector<std::string>{"Zeit;Wert\r", "", "1;2"}));
  EXPECT_EQ(erste.ersteNachKopf(), 2U);
  EXPECT_EQ(text, "     \nZeit;Wert\r\n\n1;2");  // only the header blanked

  std::string viele(300, '\n');
  messreihe::ErsteZeile bis(art);
  viele.insert(0, "Kopf");
  bis.sieh(viele.data(), viele.size());
  EXPECT_EQ(bis.zeilenDanach().size(), messreihe::ErsteZeile::kDanach);
  EXPECT_TRUE(bis.erledigt());

  for (const auto& [eingabe, zeilen] :
       {std::pair<std::string, std::size_t>{"a\nb\n", 2}, {"a\nb", 2}, {"", 0}, {"\n\n\n", 3}}) {
    SCOPED_TRACE(eingabe);
    messreihe::ErsteZeile::Vorgabe weit;
    weit.kopf = true;
    weit.zeile = 9;
    weit.davor = 9;
    std::string bytes = eingabe;
    messreihe::ErsteZeile ohne(weit);
    ohne.sieh(bytes.data(), bytes.size());
    ohne.ende();
    EXPECT_FALSE(ohne.gefunden());
    EXPECT_EQ(ohne.zeilen(), zeilen);
  }
}

TEST(ErsteZeile, RefusesAStrayQuoteInTheHeaderAtItsLineEnd) {
  struct Fall {
    const char* eingabe;
    messreihe::Trennung trenner;
    std::size_t verbindend;  // the line a stray quote joins to the next; 0 for none
    const char* text;        // the header gathered
  };
  const Fall faelle[] = {
      {"a;b\"c;d\n1;2;3\n4;5\"x;6\n", kFinden, 1, "a;b\"c;d"},
      {"a;\"b\nc\";d\n1;2\n", kFinden, 0, "a;\"b\nc\";d"},
      {"a;b\"c\"d;e\n1;2\n", kFinden, 0, "a;b\"c\"d;e"},        // two on one line: as today
      {"\"a\"\"\nb\"|c\n1|2\n", kFinden, 0, "\"a\"\"\nb\"|c"},  // "" inside quotes
      {"a;\"b\nc\";d\"e\n1;2\n", kFinden, 2, "a;\"b\nc\";d\"e"},
      {"a;b\"c;\"d\ne\";f\n", kFinden, 1, "a;b\"c;\"d"},       // a quoted field after a stray quote
      {"a\t\"b;c\nd\"\n1\t2\n", kFinden, 0, "a\t\"b;c\nd\""},  // a tab may be the separator
      {"a \"b c\nd\"\n", kFinden, 0, "a \"b c\nd\""},          // so may blanks
      {"a,\"b;c\nd\"\n", mit(';'), 1, "a,\"b;c"},  // with ';' given, a ',' starts no field
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    for (std::size_t block = 1; block <= std::strlen(fall.eingabe); ++block) {
      std::string text = fall.eingabe;
      messreihe::ErsteZeile kopf({true, false, fall.trenner});
      for (std::size_t i = 0; i < text.size() && !kopf.erledigt(); i += block) {
        kopf.sieh(&text[i], std::min(block, text.size() - i));
      }
      ASSERT_TRUE(kopf.gefunden());
      EXPECT_EQ(kopf.verbindendeZeile(), fall.verbindend);
      EXPECT_EQ(kopf.text(), fall.text);
      EXPECT_EQ(kopf.zeile(), 1U);
    }
  }
}

// In a table, a '#' starts a comment above the header, but not right before a separator, where
// it is a header's first name; a header given by its line is read without it; a comment declared
// is one whatever follows. Comments are blanked out for the parsers, with or without a header.
TEST(ErsteZeile, TellsACommentFromACommentedHeaderAndAName) {
  struct Fall {
    const char* eingabe;
    std::size_t zeile;  // the header's line given, 0 for none
    std::size_t gefunden;
    std::size_t kommentarZeile;
    const char* text;    // the line gathered, where one is
    const char* danach;  // the input as the parsers see it
    bool kopf;
    char kommentar;               // declared, or 0 for '#' as it stands
    messreihe::Trennung trenner;  // given, or kFinden
  };
  const Fall faelle[] = {
      {"# t U I\n0 1 2\n", 1, 1, 0, " t U I", "       \n0 1 2\n", true, 0, kFinden},
      {"# Messung\n# t U I\n0 1 2\n", 0, 3, 2, "0 1 2", nullptr, true, 0, kFinden},
      {"#;Temperatur\n1;20\n", 0, 1, 0, "#;Temperatur", nullptr, true, 0, kFinden},
      {"  #|Wert\n1|2\n", 0, 1, 0, "  #|Wert", nullptr, true, 0, mit('|')},
      {"#\tWert\nA;B\n", 0, 2, 1, "A;B", nullptr, true, 0, mit(';')},  // a tab is no ';'
      {"#;x\n% a;b\nc;d\n", 0, 1, 0, "#;x", nullptr, true, '%', kFinden},
      {"%;x\n% a;b\nc;d\n", 0, 3, 2, "c;d", nullptr, true, '%', kFinden},
      {"% a;b\nc;d\n", 1, 1, 0, " a;b", nullptr, true, '%', kFinden},
      {"# a \"b\n1;2\n", 0, 2, 1, nullptr, "      \n1;2\n", false, 0, mit(';')},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    messreihe::ErsteZeile::Vorgabe art;
    art.kopf = fall.kopf;
    art.trennung = fall.trenner;
    art.zeile = fall.zeile;
    art.davor = fall.zeile;
    art.kommentar = fall.kommentar != 0 ? fall.kommentar : '#';
    art.erklaert = fall.kommentar != 0;
    art.tabelle = true;
    for (std::size_t block = 1; block <= std::strlen(fall.eingabe); ++block) {
      std::string text = fall.eingabe;
      messreihe::ErsteZeile erste(art);
      for (std::size_t i = 0; i < text.size(); i += block) {
        erste.sieh(&text[i], std::min(block, text.size() - i));
      }
      ASSERT_TRUE(erste.gefunden());
      EXPECT_EQ(erste.zeile(), fall.gefunden);
      EXPECT_EQ(erste.kommentarZeile(), fall.kommentarZeile);
      if (fall.text != nullptr) {
        EXPECT_EQ(erste.text(), fall.text);
      }
      if (fall.danach != nullptr) {
        EXPECT_EQ(text, fall.danach);
      }
    }
  }
  // The last comment's text is kept with a header, for a header commented out.
  std::string text = "# Messung\n# t U I\n0 1 2\n";
  messreihe::ErsteZeile::Vorgabe art;
  art.kopf = true;
  art.tabelle = true;
  messreihe::ErsteZeile erste(art);
  erste.sieh(text.data(), text.size());
  EXPECT_EQ(erste.kommentarText(), " t U I");
}

}  // namespace
