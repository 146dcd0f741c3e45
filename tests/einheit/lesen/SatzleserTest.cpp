// The reader of records on its own: how a line splits into fields, and that the values of the
// selected columns do not depend on where the input is cut into blocks.

#include <gtest/gtest.h>
#include <lesen/Satzleser.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bloecke.h"

namespace {

// A record reader that mishandles a block boundary (a line, a quote or a CRLF split in half)
// gives another answer for some block size.
TEST(Satzleser, GivesTheSameAnswerForEveryBlockSize) {
  messreihe::Spaltenwahl zweiUndVier;
  zweiUndVier.feldnummern = {1, 3};
  zweiUndVier.namen = {"", ""};
  messreihe::Satzart komma;
  komma.dezimalzeichen = ',';
  komma.trennung = messreihe::Trennung::mit(';');
  messreihe::Satzart luecken;
  luecken.luecken = true;
  struct Fall {
    const char* eingabe;
    const messreihe::Satzart& art;
  };
  const messreihe::Satzart normal;
  const Fall faelle[] = {
      {"a 1 b 2\r\n# x 9 y 9\n\nc 3 d 4\n  e\t5 f 6", normal},
      {"\"a;b\";1,5;\"\"\"x\";2\r\nc;3;d;4,25\n", komma},
      {"a 1 b\nc 2 d 3\n", normal},      // a missing field
      {"a 1 b\nc 2 d 3\n", luecken},     // skipped
      {"a 1 b \"x\nc 2 d 3\n", normal},  // an open quote
      {"a 1 b 2\nc zwei d 3\n", normal},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    const std::string eingabe(fall.eingabe);
    const Ergebnis ganz = liesSaetzeInBloecken(eingabe, eingabe.size(), fall.art, zweiUndVier);
    for (std::size_t block = 1; block < eingabe.size(); ++block) {
      SCOPED_TRACE(block);
      EXPECT_TRUE(liesSaetzeInBloecken(eingabe, block, fall.art, zweiUndVier) == ganz);
    }
  }
  // A line that begins with '#' is a record: comments are blanked before the reader sees them.
  const Ergebnis ganz =
      liesSaetzeInBloecken("a 1 b 2\r\n#NV 5 x 6\nc 3 d 4", 100, normal, zweiUndVier);
  EXPECT_EQ(ganz.werte, (std::vector<double>{1, 5, 3, 2, 6, 4}));
}

// A line without end must be refused after a bounded part of it, not gathered for ever.
TEST(Satzleser, RefusesALineLongerThanAMebibyte) {
  messreihe::Spaltenwahl erste;
  erste.feldnummern = {0};
  erste.namen = {""};
  const messreihe::Satzart art;
  messreihe::Satzleser leser(art, erste);
  messreihe::Werteschub werte(1);
  const std::string block(4096, 'x');
  std::size_t gelesen = 0;
  while (gelesen <= 2 * messreihe::Satzleser::kMaxZeilenLaenge && leser.lies(block, werte)) {
    gelesen += block.size();
  }
  EXPECT_LE(gelesen, messreihe::Satzleser::kMaxZeilenLaenge);
  EXPECT_EQ(leser.ablehnung().fall, messreihe::Ablehnung::Fall::ZeileZuLang);
}

// Markers of a missing reading are skipped, by value or by text; a line of empty fields is no
// record; a record with more fields than its header is refused, whatever field it shifted; a
// refusal names the physical line of its fault.
TEST(Satzleser, SkipsMissingReadingsAndRefusesShiftedRecords) {
  messreihe::Spaltenwahl zweite;
  zweite.feldnummern = {1};
  zweite.namen = {""};
  zweite.kopfFelder = 3;
  messreihe::Fehlwerte fehlwerte;
  fehlwerte.zahlen = {-999};
  fehlwerte.texte = {"NaN"};
  messreihe::Satzart art;
  art.trennung = messreihe::Trennung::mit(';');
  art.fehlwerte = &fehlwerte;
  // Past the last selected field, a separator inside quotes or empty fields at the end are no
  // fields too many.
  const std::string eingabe =
      "a;1;x\r\n;;\r\nb; -999.0 ;x\nc;\"nan\";x\nd;2,5;x\ne;3;\"x;y\"\nf;4;x;;\ng;5;\"x\";\r\n";
  messreihe::Satzart komma = art;
  komma.dezimalzeichen = ',';
  const Ergebnis gelesen = liesSaetzeInBloecken(eingabe, eingabe.size(), komma, zweite);
  EXPECT_TRUE(gelesen.angenommen);
  EXPECT_EQ(gelesen.werte, (std::vector<double>{1, 2.5, 3, 4, 5}));

  struct Fall {
    const char* eingabe;
    std::size_t zeile;
    messreihe::Ablehnung::Fall art;
  };
  const Fall faelle[] = {
      {"a;1;x\nb;2;x;y\n", 2, messreihe::Ablehnung::Fall::ZuVieleFelder},
      {"a;1;x\nb;zwei;drei;x\n", 2, messreihe::Ablehnung::Fall::ZuVieleFelder},
      // Fields past the last selected one, a quote among them or not.
      {"a;1;x\nb;2;\"x\";y\n", 2, messreihe::Ablehnung::Fall::ZuVieleFelder},
      {"a;1;x\nb;2;\"x\";;y\r\n", 2, messreihe::Ablehnung::Fall::ZuVieleFelder},
      {"a;1;x\nb;2;x;;y\n", 2, messreihe::Ablehnung::Fall::ZuVieleFelder},
      {"a;1;x\nb;2;x;\"y\"z\n", 2, messreihe::Ablehnung::Fall::Anfuehrung},
      {"a;1;x\nb;NA;x\n", 2, messreihe::Ablehnung::Fall::KeinMesswert},
      {"a;1;x\nb\n", 2, messreihe::Ablehnung::Fall::KeineSpalte},
      // In a record of several lines, the line the fault is on: a field that holds "" is read
      // from a copy, an empty field may end the record, a missing one comes at its end, and a
      // field too many may stand on a later line than the one it shifted.
      {"a;1;x\n\"a\nb\";\"1\"\"x\";x\n", 3, messreihe::Ablehnung::Fall::KeinMesswert},
      {"a;1;x\n\"a\nb\";\n", 3, messreihe::Ablehnung::Fall::SpalteLeer},
      {"a;1;x\n\"a\nb\";\"\"\n", 3, messreihe::Ablehnung::Fall::SpalteLeer},
      {"a;1;x\n\"a\nb\"\n", 3, messreihe::Ablehnung::Fall::KeineSpalte},
      {"a;1;x\n\"a\nb\";1;x;\"c\nd\"\n", 3, messreihe::Ablehnung::Fall::ZuVieleFelder},
      {"a;1;x\n\"a\nb\";\"c\nd\";x;\"e\nf\"\n", 4, messreihe::Ablehnung::Fall::ZuVieleFelder},
      {"a;1;x\n\"a\nb\";\"1\"x\n", 3, messreihe::Ablehnung::Fall::Anfuehrung},
      {"a;1;x\n\"a\"\"\nb\";1\"x\ny\n", 3, messreihe::Ablehnung::Fall::Anfuehrung},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    const std::string text(fall.eingabe);
    for (std::size_t block = 1; block <= text.size(); ++block) {
      const Ergebnis ergebnis = liesSaetzeInBloecken(text, block, art, zweite);
      EXPECT_FALSE(ergebnis.angenommen);
      EXPECT_EQ(ergebnis.zeile, fall.zeile);
      EXPECT_EQ(ergebnis.art, fall.art);
    }
  }
}

// Split by blanks, a ';' is a byte of its field: it shifts no column, and ";;;" is a record.
TEST(Satzleser, TakesASemicolonAsAByteWhereBlanksSplit) {
  messreihe::Spaltenwahl zweite;
  zweite.feldnummern = {1};
  zweite.namen = {""};
  const messreihe::Satzart blanks;
  const std::string eingabe = "a 1\nb;2 3\n";
  const std::string leer = "a 1\n;;;\n";
  // Every block size up to the longer input, so that each is read in one block, too.
  const std::size_t laengste = std::max(eingabe.size(), leer.size());
  for (std::size_t block = 1; block <= laengste; ++block) {
    SCOPED_TRACE(block);
    EXPECT_EQ(liesSaetzeInBloecken(eingabe, block, blanks, zweite).werte,
              (std::vector<double>{1, 3}));
    const Ergebnis ergebnis = liesSaetzeInBloecken(leer, block, blanks, zweite);
    EXPECT_FALSE(ergebnis.angenommen);
    EXPECT_EQ(ergebnis.zeile, 2U);
    EXPECT_EQ(ergebnis.art, messreihe::Ablehnung::Fall::KeineSpalte);
  }
}

// Columns selected out of order and one twice, the selection filled in after the reader is
// made and changed between blocks: each column gets its own field's values, and a fault names
// the first column in the order selected that holds the field.
TEST(Satzleser, ReadsColumnsSelectedOutOfOrderAndTwice) {
  messreihe::Spaltenwahl wahl;
  const messreihe::Satzart art;
  messreihe::Satzleser leser(art, wahl);
  wahl.feldnummern = {3, 0, 3};
  wahl.namen = {"", "", ""};
  messreihe::Werteschub werte(3);
  ASSERT_TRUE(leser.lies("1 2 3 4\n5 6 7 8\n", werte));
  EXPECT_EQ(werte[0], (std::vector<double>{4, 8}));
  EXPECT_EQ(werte[1], (std::vector<double>{1, 5}));
  EXPECT_EQ(werte[2], (std::vector<double>{4, 8}));
  wahl.feldnummern = {1, 2, 0};
  ASSERT_TRUE(leser.lies("9 10 11 12\n", werte));
  EXPECT_EQ(werte[0], (std::vector<double>{4, 8, 10}));
  EXPECT_EQ(werte[1], (std::vector<double>{1, 5, 11}));
  EXPECT_EQ(werte[2], (std::vector<double>{4, 8, 9}));
  wahl.feldnummern = {3, 0, 0};
  EXPECT_FALSE(leser.lies("x 2 3 y\n", werte));
  EXPECT_EQ(leser.ablehnung().fall, messreihe::Ablehnung::Fall::KeinMesswert);
  EXPECT_EQ(leser.ablehnung().spalte, 1U);
}

}  // namespace
