// The short way through plain lines: records of every form, mixed, read as the walk over their
// fields reads them, whatever the block size, and a fault after any of them on its own line.

#include <gtest/gtest.h>
#include <lesen/Gruppen.h>
#include <lesen/Satzleser.h>

#include <string>
#include <vector>

#include "Bloecke.h"

namespace {

// Under a header of four fields, with a separator and the decimal comma: plain records, quoted
// ones, and those with blanks, a "", a line end in quotes, a CR, an exponent or an empty field
// at the end, between each other, give each column its values in order, a line without content
// none; and a fault after any of them names its own line.
TEST(Satzleser, ReadsRecordsOfEveryFormInOrderUnderAHeader) {
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {1, 3, 1};
  wahl.namen = {"", "", ""};
  wahl.kopfFelder = 4;
  wahl.kopfBenannt = 4;
  messreihe::Satzart art;
  art.trennung = messreihe::Trennung::mit(';');
  art.dezimalzeichen = ',';
  const std::string eingabe =
      "a;1;x;2\n\"b\";\"1,5\";\"x;y\";\"2,5\"\nc; 3 ;\"x\"\"y\";4\r\n\"d\ne\";5;x;6\n"
      "f;7;\"p\nq\";8;\n\n;;;\ng;-2;x;1e2\nh;9;x;10";
  for (std::size_t block = 1; block <= eingabe.size(); ++block) {
    SCOPED_TRACE(block);
    const Ergebnis ergebnis = liesSaetzeInBloecken(eingabe, block, art, wahl);
    EXPECT_TRUE(ergebnis.angenommen);
    EXPECT_EQ(ergebnis.werte, (std::vector<double>{1, 1.5, 3,  5, 7,   -2, 9, 2, 2.5, 4, 6,
                                                   8, 100, 10, 1, 1.5, 3,  5, 7, -2,  9}));
  }
  // The second field alone: the fields after it are only counted, quotes and all.
  messreihe::Spaltenwahl zweite = wahl;
  zweite.feldnummern = {1};
  zweite.namen = {""};
  struct Fall {
    const char* eingabe;
    const messreihe::Spaltenwahl& wahl;
    std::size_t zeile;
    messreihe::Ablehnung::Fall art;
  };
  const Fall faelle[] = {
      {"a;1;x;2\nb;2;x;3\nc;3;x\n", wahl, 3, messreihe::Ablehnung::Fall::KurzerSatz},
      {"a;1;x;2\nb;2;x;3;4\n", wahl, 2, messreihe::Ablehnung::Fall::ZuVieleFelder},
      {"a;1;x;2\n\"b\";\"2\";\"x\";\"3;4\";5\n", wahl, 2,
       messreihe::Ablehnung::Fall::ZuVieleFelder},
      {"a;1;x;2\nb;;x;3\n", wahl, 2, messreihe::Ablehnung::Fall::SpalteLeer},
      {"\"a\";\"1\";\"x\";\"2\"\n\"b\";\"zwei\";\"x\";\"3\"\n", wahl, 2,
       messreihe::Ablehnung::Fall::KeinMesswert},
      {"a;1;x;2\n\"b\nc\";1;x;2\nd;2;x;3\ne;4;x;vier\n", wahl, 5,
       messreihe::Ablehnung::Fall::KeinMesswert},
      {"a;1;x;2\nb;2;x\"y;3\nc;3;x;4\n", wahl, 2, messreihe::Ablehnung::Fall::Anfuehrung},
      {"a;1;x;2\nb;2;\"x\"y;3\n", wahl, 2, messreihe::Ablehnung::Fall::Anfuehrung},
      {"a;1;x;2\nb;2;x;y\"z\nc;3;x;4\n", zweite, 2, messreihe::Ablehnung::Fall::Anfuehrung},
      {"a;1;x;2\nb;2;x;\"y\"z\n", zweite, 2, messreihe::Ablehnung::Fall::Anfuehrung},
      {"a;1;x;2\nb;2;x;\"y\n;\"\nc;x;x;4\n", zweite, 4, messreihe::Ablehnung::Fall::KeinMesswert},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    const std::string text(fall.eingabe);
    for (std::size_t block = 1; block <= text.size(); ++block) {
      const Ergebnis ergebnis = liesSaetzeInBloecken(text, block, art, fall.wahl);
      EXPECT_FALSE(ergebnis.angenommen);
      EXPECT_EQ(ergebnis.zeile, fall.zeile);
      EXPECT_EQ(ergebnis.art, fall.art);
    }
  }
}

// Grouped by the last field: a key read plain, with blanks about it, a CR after it or quoted with
// the separator inside goes to the group the walk gives it, whatever the block size.
TEST(Satzleser, PutsPlainRecordsInTheGroupsTheWalkGives) {
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {0, 1};
  wahl.namen = {"", ""};
  messreihe::Lesart lesart;
  lesart.gruppen.resize(1);
  messreihe::Satzart art;
  art.trennung = messreihe::Trennung::mit(';');
  art.gruppen = &lesart;
  const std::string eingabe = "1;B\n2;A\n3;B \n4;\"A;x\"\n5;A\r\n6; A\n7;B\n";
  for (std::size_t block = 1; block <= eingabe.size(); ++block) {
    SCOPED_TRACE(block);
    messreihe::Satzleser leser(art, wahl);
    messreihe::Werteschub werte(2);
    for (std::size_t i = 0; i < eingabe.size(); i += block) {
      ASSERT_TRUE(leser.lies(std::string_view(eingabe).substr(i, block), werte));
    }
    ASSERT_TRUE(leser.ende(werte));
    const messreihe::Gruppenschub gruppen = leser.nimmGruppen();
    EXPECT_EQ(messreihe::alleSchluessel(gruppen), (std::vector<std::string>{"B", "A", "A;x"}));
    EXPECT_EQ(messreihe::jeSchluessel(werte, gruppen),
              (messreihe::Werteschub{{1, 3, 7}, {2, 5, 6}, {4}}));
  }
}

}  // namespace
