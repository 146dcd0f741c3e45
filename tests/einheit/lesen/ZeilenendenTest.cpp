// Line ends as exporters write them, made LF or CR LF, whatever the sizes the bytes come in and
// are asked for.

#include <gtest/gtest.h>
#include <lesen/Zeilenenden.h>

#include <cstddef>
#include <string>

#include "Lesequelle.h"

namespace {

// How many bytes the source gives at most a read, and how many the reader asks for.
struct Groessen {
  std::size_t quelle;
  std::size_t frage;
};

// All of text through Zeilenenden, read in those sizes.
std::string gelesen(const std::string& text, Groessen groessen) {
  messreihe::Zeilenenden zeilen(ausBytes(text, groessen.quelle));
  const Gelesen ergebnis = liesZuEnde(zeilen, groessen.frage);
  EXPECT_FALSE(ergebnis.abgelehnt);
  return ergebnis.text;
}

TEST(Zeilenenden, MakesEachExportersLineEndsLineEnds) {
  struct Fall {
    const char* name;
    std::string ein;
    std::string aus;
  };
  const Fall faelle[] = {
      {"LF as it is", "a;1\nb;2\n", "a;1\nb;2\n"},
      {"CR LF as it is", "a;1\r\nb;2\r\n", "a;1\r\nb;2\r\n"},
      {"CR alone, as Excel for Mac writes it", "Zeit;Wert\r1;5\r2;6\r", "Zeit;Wert\n1;5\n2;6\n"},
      {"an empty line of CRs alone", "1\r\r2", "1\n\n2"},
      {"stray CRs before CR LF", "1\r\r\n2\r\r\r\n", "1\r\n2\r\n"},
      {"a CR at the very end", "1\n2\r", "1\n2\n"},
      {"a final Ctrl-Z", "1\r\n2\r\n\x1a", "1\r\n2\r\n"},
      {"a final Ctrl-Z after a CR alone", "1\r\x1a", "1\n"},
      {"a Ctrl-Z inside stays",
       "1\x1a"
       "2\n",
       "1\x1a"
       "2\n"},
      {"two Ctrl-Z at the end: the last goes", "1\x1a\x1a", "1\x1a"},
      {"nothing", "", ""},
      {"a Ctrl-Z alone", "\x1a", ""},
      {"CRs alone", "\r\r\r", "\n\n\n"},
  };
  for (const Fall& fall : faelle) {
    for (const std::size_t quelle : {1U, 2U, 3U, 5U, 64U}) {
      for (const std::size_t frage : {1U, 2U, 4U, 64U}) {
        SCOPED_TRACE(std::string(fall.name) + ", source " + std::to_string(quelle) + ", asked " +
                     std::to_string(frage));
        EXPECT_EQ(gelesen(fall.ein, {quelle, frage}), fall.aus);
      }
    }
  }
}

}  // namespace
