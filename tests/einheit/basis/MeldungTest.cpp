// Messages: one line on standard error with the program's name, input made safe to show, and
// limits worded from their constants.

#include <basis/Meldung.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

TEST(Meldung, WritesOneLineWithTheProgramsName) {
  const int datei = memfd_create("fehler", MFD_CLOEXEC);
  ASSERT_GE(datei, 0);
  const int fehler = dup(STDERR_FILENO);
  // Descriptor 2 itself is swapped for the memory file, so the text is caught however melde writes
  // to it; the copy in fehler is what brings the real standard error back.
  ASSERT_EQ(dup2(datei, STDERR_FILENO), STDERR_FILENO);
  messreihe::melde("Schreibfehler: ", "No space left on device");
  messreihe::melde("keine Messwerte");
  dup2(fehler, STDERR_FILENO);
  close(fehler);
  char puffer[200] = {};
  // Both writes moved the file offset to the end, so the read names offset 0 instead of going on
  // from there.
  const ssize_t n = pread(datei, puffer, sizeof puffer, 0);
  close(datei);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(puffer, static_cast<std::size_t>(n)),
            "messreihe: Schreibfehler: No space left on device\nmessreihe: keine Messwerte\n");
}

TEST(Meldung, ShowsControlBytesAndInvalidUtf8Escaped) {
  EXPECT_EQ(messreihe::sichtbar("Temperatur 1,5"), "Temperatur 1,5");
  EXPECT_EQ(messreihe::sichtbar("a\tb\x1b[2J"), "a\\x09b\\x1b[2J");
  EXPECT_EQ(messreihe::sichtbar("\\x41"), "\\x5cx41");  // a backslash cannot fake an escape
  // UTF-8 as written; invalid sequences, C1 controls, the byte order mark and bidirectional
  // marks as bytes.
  EXPECT_EQ(messreihe::sichtbar("H\xc3\xb6he \xe2\x80\x9e\xf0\x9f\x8c\xa1\x7f"),
            "H\xc3\xb6he \xe2\x80\x9e\xf0\x9f\x8c\xa1\\x7f");
  // In order: c3 and e4 each lack a continuation byte, c0 af is an overlong slash, ed a0 80 a
  // surrogate, f4 90 80 80 lies past U+10FFFF, and c2 9b is well formed but the control U+009B.
  EXPECT_EQ(messreihe::sichtbar("\xc3\xe4\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xc2\x9b"),
            "\\xc3\\xe4\\xc0\\xaf\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80\\xc2\\x9b");
  // The literal is split because the 1 would otherwise be read as a further hex digit of \xbf.
  EXPECT_EQ(messreihe::sichtbar("\xef\xbb\xbf"
                                "1\xe2\x80\xae"),
            "\\xef\\xbb\\xbf1\\xe2\\x80\\xae");
  // The length is given because a string built from the bare literal would end at the zero byte
  // and be empty.
  EXPECT_EQ(messreihe::sichtbar(std::string("\0", 1)), "\\x00");
}

// Each length of UTF-8 at its bounds, as Python's encode gives them.
TEST(Meldung, AppendsACodePointAsUtf8) {
  // The pairs 7f/80, 7ff/800 and ffff/10000 sit on both sides of each step to a longer sequence.
  const std::pair<char32_t, const char*> faelle[] = {{U'A', "A"},
                                                     {0x7f, "\x7f"},
                                                     {0x80, "\xc2\x80"},
                                                     {U'ä', "\xc3\xa4"},
                                                     {0x7ff, "\xdf\xbf"},
                                                     {0x800, "\xe0\xa0\x80"},
                                                     {U'€', "\xe2\x82\xac"},
                                                     {0xffff, "\xef\xbf\xbf"},
                                                     {0x10000, "\xf0\x90\x80\x80"},
                                                     {0x10ffff, "\xf4\x8f\xbf\xbf"}};
  for (const auto& [punkt, utf8] : faelle) {
    // The x already there shows that the text is extended, not replaced.
    std::string text = "x";
    messreihe::haengeUtf8An(text, punkt);
    EXPECT_EQ(text, std::string("x") + utf8) << static_cast<unsigned>(punkt);
  }
}

TEST(Meldung, WordsLimitsFromTheirValues) {
  // 1048576 and 3145728 are whole multiples of 1 MiB; 1000 is not and stays in bytes.
  EXPECT_EQ(messreihe::alsGroesse(std::size_t{1} << 20U), "1 MiB");
  EXPECT_EQ(messreihe::alsGroesse(std::size_t{3} << 20U), "3 MiB");
  EXPECT_EQ(messreihe::alsGroesse(1000), "1000 Bytes");
  EXPECT_EQ(messreihe::alsBereich(1, 17), "1 bis 17");
}

}  // namespace
