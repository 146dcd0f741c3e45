// How a refusal is worded: one message for each kind, with the file, the line, the column and,
// where it helps, a hint at the option that was likely meant.

#include <gtest/gtest.h>
#include <lesen/Ablehnung.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

messreihe::Ablehnung ablehnung(messreihe::Ablehnung::Art art, std::size_t zeile) {
  messreihe::Ablehnung grund;
  grund.art = art;
  grund.zeile = zeile;
  return grund;
}

TEST(Ablehnung, WordsEachKindWithFileLineAndColumn) {
  using Art = messreihe::Ablehnung::Art;
  messreihe::Lesart ohneSpalten;
  messreihe::Lesart mitSpalten;
  mitSpalten.spalten = {{3, ""}, {0, "Druck"}};
  messreihe::Spaltenwahl wahl;
  wahl.felder = {2, 4};
  wahl.namen = {"", "Druck"};
  const messreihe::Fundort ort{"t.csv", mitSpalten, wahl};

  messreihe::Ablehnung token = ablehnung(Art::KeinMesswert, 7);
  messreihe::zeigeToken("abc", '.', token);
  EXPECT_EQ(messreihe::meldung(token, {"w.txt", ohneSpalten, wahl}),
            "w.txt:7: kein Messwert: „abc“");
  token.spalte = 1;
  EXPECT_EQ(messreihe::meldung(token, ort), "t.csv:7: Spalte 5 („Druck“): kein Messwert: „abc“");
  messreihe::Ablehnung fehlt = ablehnung(Art::KeineSpalte, 2);
  EXPECT_EQ(
      messreihe::meldung(fehlt, ort),
      "t.csv:2: keine Spalte 3" + std::string(" (Option --luecken überspringt fehlende Felder)"));
  messreihe::Ablehnung leer = ablehnung(Art::SpalteLeer, 3);
  leer.spalte = 1;
  EXPECT_EQ(messreihe::meldung(leer, ort),
            "t.csv:3: Spalte 5 („Druck“) ist leer (Option --luecken überspringt leere Felder)");
  EXPECT_EQ(messreihe::meldung(ablehnung(Art::ZeileZuLang, 4), ort),
            "t.csv:4: die Zeile ist länger als 1 MiB");
  messreihe::Ablehnung kopf = ablehnung(Art::Kopf, 1);
  kopf.grund = "Kopfzeile: ein Feld in Anführungszeichen reicht über das Zeilenende";
  EXPECT_EQ(messreihe::meldung(kopf, ort), "t.csv:1: " + kopf.grund);
  messreihe::Ablehnung lesen = ablehnung(Art::Lesefehler, 0);
  lesen.fehler = ENOENT;
  EXPECT_EQ(messreihe::meldung(lesen, ort), std::string("t.csv: ") + std::strerror(ENOENT));
}

TEST(Ablehnung, HintsAtTheOptionThatWasLikelyMeant) {
  using Art = messreihe::Ablehnung::Art;
  const messreihe::Lesart lesart;
  const messreihe::Spaltenwahl wahl;
  messreihe::Ablehnung komma = ablehnung(Art::KeinMesswert, 1);
  messreihe::zeigeToken("3,25", '.', komma);
  EXPECT_TRUE(komma.kommaOhneOption);
  EXPECT_EQ(messreihe::meldung(komma, {"-", lesart, wahl}),
            "-:1: kein Messwert: „3,25“ (Dezimalkomma? Option --dezimalkomma)");
  messreihe::Ablehnung name = ablehnung(Art::KeinMesswert, 1);
  messreihe::zeigeToken("Temperatur", '.', name);
  name.erstesInZeile = true;
  EXPECT_EQ(messreihe::meldung(name, {"-", lesart, wahl, true}),
            "-:1: kein Messwert: „Temperatur“ (Kopfzeile? Option --kopf)");
  EXPECT_EQ(messreihe::meldung(name, {"-", lesart, wahl, false}),
            "-:1: kein Messwert: „Temperatur“");
}

TEST(Ablehnung, ShowsALongTokenCutAndSafe) {
  messreihe::Ablehnung grund;
  messreihe::zeigeToken(std::string(45, 'x') + "\x1b", '.', grund);
  EXPECT_EQ(grund.anzeige, std::string(40, 'x'));
  EXPECT_TRUE(grund.gekuerzt);
  messreihe::Ablehnung kurz;
  messreihe::zeigeToken("a\x1b", '.', kurz);
  EXPECT_EQ(kurz.anzeige, "a\\x1b");
  EXPECT_FALSE(kurz.gekuerzt);
}

TEST(Ablehnung, NamesAColumnInAMessageAndAboveItsReport) {
  messreihe::Spaltenwahl wahl;
  wahl.felder = {1, 2};
  wahl.namen = {"Temperatur", ""};
  EXPECT_EQ(messreihe::spaltenName(wahl, 0), "Spalte 2 („Temperatur“)");
  EXPECT_EQ(messreihe::spaltenName(wahl, 1), "Spalte 3");
  EXPECT_EQ(messreihe::spaltenUeberschrift(wahl, 0), "Spalte 2: Temperatur");
  EXPECT_EQ(messreihe::spaltenUeberschrift(wahl, 1), "Spalte 3");
}

}  // namespace
