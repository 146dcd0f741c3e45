// The bytes of an input turned into the text that is read: gzip decompressed, UTF-16 and named
// character sets converted to UTF-8, whatever the size of each read; failures as refusals.

#include <gtest/gtest.h>
#include <lesen/Wandler.h>

#include <cstddef>
#include <string>

#include "Lesequelle.h"

namespace {

// The text a Wandler gives for bytes, read n bytes at a time; "" and the reason on failure.
std::string gewandelt(const std::string& bytes, const char* zeichensatz, std::size_t n,
                      std::string& fehler) {
  messreihe::Wandler wandler(ausBytes(bytes), zeichensatz);
  Gelesen ergebnis = liesZuEnde(wandler, n);
  if (ergebnis.abgelehnt) {
    fehler = ergebnis.fehler;
    return "";
  }
  return ergebnis.text;
}

TEST(Wandler, GivesUtf8WhateverTheInputAndTheReadSize) {
  // printf 'T\xc3\xb6\n1,5\n' | gzip -n | xxd -i, written once by gzip.
  const std::string gzip(
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x0b\x39\xbc\x8d\xcb\x50"
      "\xc7\x94\x0b\x00\x62\x44\xbc\xf4\x08\x00\x00\x00",
      28);
  struct Fall {
    const char* name;
    std::string bytes;
    const char* zeichensatz;
    std::string text;
  };
  const Fall faelle[] = {
      {"plain", "T\xc3\xb6\n1,5\n", "", "T\xc3\xb6\n1,5\n"},
      {"UTF-16LE with a byte order mark", std::string("\xff\xfeT\x00\xf6\x00\n\x00", 8), "",
       "T\xc3\xb6\n"},
      {"UTF-16BE with a byte order mark", std::string("\xfe\xff\x00T\x00\xf6\x00\n", 8), "",
       "T\xc3\xb6\n"},
      {"Windows-1252 named", "T\xf6\x80\n", "CP1252", "T\xc3\xb6\xe2\x82\xac\n"},
      {"CP850 named", "T\x94\n", "CP850", "T\xc3\xb6\n"},
      // Excel for Mac's "CSV (Macintosh)": MacRoman, a CR alone at each line's end.
      {"MacRoman named, with CRs alone", "T\x9a\r1\r", "MACINTOSH", "T\xc3\xb6\n1\n"},
      {"UTF-16LE, a CR alone, a final Ctrl-Z",
       std::string("\xff\xfe"
                   "1\x00\r\x00\x1a\x00",
                   8),
       "", "1\n"},
      // printf '\xff\xfeT\x00\xf6\x00\r\x001\x00\r\x00' | gzip -n | xxd -i, once by gzip.
      {"gzipped UTF-16LE with a byte order mark",
       std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xfb\xff\x2f\x84\xe1\x1b"
                   "\x03\x2f\x83\x21\x10\x03\x00\xc8\x32\x25\x5e\x0c\x00\x00\x00",
                   31),
       "", "T\xc3\xb6\n1\n"},
  };
  for (const Fall& fall : faelle) {
    for (const std::size_t n : {1U, 2U, 3U, 7U, 4096U}) {
      SCOPED_TRACE(std::string(fall.name) + ", " + std::to_string(n) + " bytes a read");
      std::string fehler;
      EXPECT_EQ(gewandelt(fall.bytes, fall.zeichensatz, n, fehler), fall.text);
      EXPECT_EQ(fehler, "");
    }
  }
  std::string fehler;
  EXPECT_EQ(gewandelt(gzip, "", 3, fehler), "T\xc3\xb6\n1,5\n");
  EXPECT_EQ(fehler, "");
}

TEST(Wandler, RefusesWhatItCannotTurnIntoText) {
  struct Fall {
    std::string bytes;
    const char* zeichensatz;
    const char* fehler;  // a part of the reason
  };
  const Fall faelle[] = {
      {std::string("PK\x03\x04\x14\x00", 6), "", "unzip -p"},
      {"\xc3\x28", "UTF-8", "--zeichensatz"},
      {std::string("\xff\xfeT", 3), "", "--zeichensatz"},  // UTF-16 cut in half
      // The byte order mark is taken, and nothing given for it: the bytes shown are those after.
      {std::string("\xff\xfe\x00\xdc"
                   "A\x00",
                   6),
       "UTF-16", "kein Zeichen sind: „\\x00\\xdcA\\x00“"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.fehler);
    std::string fehler;
    gewandelt(fall.bytes, fall.zeichensatz, 64, fehler);
    EXPECT_NE(fehler.find(fall.fehler), std::string::npos) << fehler;
  }
}

}  // namespace
