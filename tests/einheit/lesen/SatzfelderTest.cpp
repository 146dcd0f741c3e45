// The fields of a record counted against its header's: a record with fewer fields than the
// header is refused or skipped whole, and a record whose line begins as a comment would is
// refused with a mark for the hint at --kommentar.

#include <gtest/gtest.h>
#include <lesen/Satzleser.h>

#include <string>
#include <vector>

#include "Bloecke.h"

namespace {

// Under a header, a record with fewer fields than it names is refused, or with luecken skipped
// whole and counted in each column, whatever fault its shifted fields show; empty fields at a
// record's end, or at its header's, are no fields too many or too few. What luecken and the
// markers skip is counted per column, the same for every block size.
TEST(Satzleser, RefusesOrSkipsShortRecordsAndCountsWhatItSkips) {
  using Art = messreihe::Ablehnung::Fall;
  messreihe::Spaltenwahl blanks;  // Zeit Temp Druck, the last two selected
  blanks.feldnummern = {1, 2};
  blanks.namen = {"Temp", "Druck"};
  blanks.kopfFelder = 3;
  blanks.kopfBenannt = 3;
  messreihe::Spaltenwahl wert = blanks;  // Zeit;Wert
  wert.feldnummern = {1};
  wert.namen = {"Wert"};
  wert.kopfFelder = 2;
  wert.kopfBenannt = 2;
  messreihe::Spaltenwahl leerAmEnde = wert;  // Zeit;Wert;
  leerAmEnde.kopfFelder = 3;
  messreihe::Spaltenwahl ohneKopf = blanks;
  ohneKopf.feldnummern = {1, 3};
  ohneKopf.kopfFelder = 0;
  ohneKopf.kopfBenannt = 0;
  messreihe::Fehlwerte nan;
  nan.texte = {"NaN"};
  messreihe::Satzart leer;
  messreihe::Satzart luecken;
  luecken.luecken = true;
  messreihe::Satzart komma;
  komma.trennung = messreihe::Trennung::mit(';');
  komma.dezimalzeichen = ',';
  messreihe::Satzart kommaLuecken = komma;
  kommaLuecken.luecken = true;
  kommaLuecken.fehlwerte = &nan;
  struct Fall {
    const char* eingabe;
    const messreihe::Satzart& art;
    const messreihe::Spaltenwahl& wahl;
    std::vector<double> werte;  // each column's after the last's
    std::vector<std::size_t> fehlend;
    std::size_t zeile;  // of the refusal; 0: read
    Art grund;
  };
  const Fall faelle[] = {
      {"12:00  20  1013\n12:01      1014\n12:02  22  1012\n",
       leer,
       blanks,
       {},
       {},
       2,
       Art::KurzerSatz},
      {"12:00  20  1013\n12:01      1014\n12:02  22  1012\n",
       luecken,
       blanks,
       {20, 22, 1013, 1012},
       {1, 1},
       0,
       Art::KeinMesswert},
      // The shift shows as a word where a value should be: the record is short all the same.
      {"12:00  20  1013\n12:01  aus\n", leer, blanks, {}, {}, 2, Art::KurzerSatz},
      {"12:00  20  1013\n12:01  aus\n", luecken, blanks, {20, 1013}, {1, 1}, 0, Art::KeinMesswert},
      {"12:00;1,5;\r\n12:01;2,5;;\r\n", komma, wert, {1.5, 2.5}, {0}, 0, Art::KeinMesswert},
      {"12:00;1,5;;x\r\n", komma, wert, {}, {}, 1, Art::ZuVieleFelder},
      {"12:00\r\n", komma, wert, {}, {}, 1, Art::KurzerSatz},
      {"12:00;1,5\n12:01;2,5;\n", komma, leerAmEnde, {1.5, 2.5}, {0}, 0, Art::KeinMesswert},
      // Without a header: an empty field, a marker and a field past the record's end.
      {"a;;x;4\nb;2\nc;NaN;x;5\n", kommaLuecken, ohneKopf, {2, 4, 5}, {2, 1}, 0, Art::KeinMesswert},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    const std::string text(fall.eingabe);
    for (std::size_t block = 1; block <= text.size(); ++block) {
      SCOPED_TRACE(block);
      const Ergebnis ergebnis = liesSaetzeInBloecken(text, block, fall.art, fall.wahl);
      EXPECT_EQ(ergebnis.angenommen, fall.zeile == 0);
      if (fall.zeile == 0) {
        EXPECT_EQ(ergebnis.werte, fall.werte);
        EXPECT_EQ(ergebnis.fehlend, fall.fehlend);
      } else {
        EXPECT_EQ(ergebnis.zeile, fall.zeile);
        EXPECT_EQ(ergebnis.art, fall.grund);
      }
    }
  }
}

}  // namespace

// A line that begins with '#' is a record: read where its fields are values, refused with a
// mark for the hint at --kommentar where not; a stray quote in it is refused at its own line as
// soon as that line ends, not gathered with the records after it up to the bound of a line.
TEST(Satzleser, ReadsARecordThatBeginsWithAHash) {
  messreihe::Spaltenwahl zweite;
  zweite.feldnummern = {1};
  zweite.namen = {""};
  zweite.kopfFelder = 2;
  messreihe::Satzart art;
  art.trennung = messreihe::Trennung::mit(';');
  struct Fall {
    const char* eingabe;
    std::size_t zeile;
    bool angenommen;
    messreihe::Ablehnung::Fall art;
    bool wieKommentar;  // refused with the hint at --kommentar
  };
  const Fall faelle[] = {
      {"A1;10\r\n#NV;20\r\n", 0, true, messreihe::Ablehnung::Fall::KeinMesswert, false},
      {"1;10\n# Rohr 1/2\" ab hier\n3;30\n4;40\n", 2, false, messreihe::Ablehnung::Fall::Anfuehrung,
       true},
      {"1;10\n  # Pause\n", 2, false, messreihe::Ablehnung::Fall::KeineSpalte, true},
      {"1;10\n#Ende\n", 2, false, messreihe::Ablehnung::Fall::KeineSpalte, true},
      {"1;10\n#3;x\n", 2, false, messreihe::Ablehnung::Fall::KeinMesswert, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    const std::string text(fall.eingabe);
    for (std::size_t block = 1; block <= text.size(); ++block) {
      const Ergebnis ergebnis = liesSaetzeInBloecken(text, block, art, zweite);
      EXPECT_EQ(ergebnis.angenommen, fall.angenommen);
      EXPECT_EQ(ergebnis.zeile, fall.zeile);
      EXPECT_EQ(ergebnis.art, fall.art);
    }
    messreihe::Satzleser leser(art, zweite);
    messreihe::Werteschub werte(1);
    if (!leser.lies(text, werte) || !leser.ende(werte)) {
      EXPECT_EQ(leser.ablehnung().wieKommentar, fall.wieKommentar);
    }
  }
  // Refused at the line end after the stray quote, before the input ends.
  messreihe::Satzleser leser(art, zweite);
  messreihe::Werteschub werte(1);
  EXPECT_FALSE(leser.lies("1;10\n# 1/2\" Rohr\n3;", werte));
  EXPECT_EQ(leser.ablehnung().zeile, 2U);
  // With '#' as the separator, such a line is a record of an empty first field, no comment.
  art.trennung = messreihe::Trennung::mit('#');
  messreihe::Satzleser raute(art, zweite);
  EXPECT_FALSE(raute.lies("1#10\n#x\n", werte));
  EXPECT_FALSE(raute.ablehnung().wieKommentar);
}
