// Comment lines declared by --kommentar: blanked out wherever they stand, but for a line that
// begins inside a quoted field, whatever block the bytes come in.

#include <gtest/gtest.h>
#include <lesen/Kommentare.h>

#include <algorithm>
#include <string>

namespace {

constexpr messreihe::Trennung kFinden = messreihe::Trennung::ausDatei();
constexpr messreihe::Trennung mit(char zeichen) { return messreihe::Trennung::mit(zeichen); }

TEST(Kommentare, BlankTheLinesThatBeginWithTheCommentByte) {
  struct Fall {
    const char* eingabe;
    char zeichen;
    messreihe::Trennung trenner;  // given, or kFinden
    const char* erwartet;         // written out by hand, a blank for each byte of a comment
  };
  const Fall faelle[] = {
      // A quote in a comment opens no field: the record after it is one of its own.
      {"a;1\n# x\"y\nb;2\n", '#', mit(';'), "a;1\n     \nb;2\n"},
      // A line end inside quotes: the line after it goes on with the field, no comment.
      {"\"a\n#b\";1\n#c\n", '#', mit(';'), "\"a\n#b\";1\n  \n"},
      // Blanks before it, and the CR of a CRLF, are blanks.
      {"  % n\r\nx\n", '%', kFinden, "      \nx\n"},
      // A tab that separates fields is an empty field before it: a record.
      {"\t#1\n#2\n", '#', mit('\t'), "\t#1\n  \n"},
      // Only at a line's start; the quotes of records still count across lines.
      {"a # b\n\"c\"\"\n#d\"\n#e", '#', kFinden, "a # b\n\"c\"\"\n#d\"\n  "},
  };
  for (const Fall& fall : faelle) {
    const std::string eingabe(fall.eingabe);
    for (std::size_t block = 1; block <= eingabe.size(); ++block) {
      SCOPED_TRACE(std::string(fall.eingabe) + ", block " + std::to_string(block));
      std::string text = eingabe;
      messreihe::Lesart lesart;
      lesart.kommentar = fall.zeichen;
      lesart.trennung = fall.trenner;
      messreihe::Kommentare kommentare(lesart);
      for (std::size_t i = 0; i < text.size(); i += block) {
        kommentare.sieh(&text[i], std::min(block, text.size() - i));
      }
      EXPECT_EQ(text, fall.erwartet);
    }
  }
}

}  // namespace
