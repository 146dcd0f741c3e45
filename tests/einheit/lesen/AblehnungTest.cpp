// How a refusal is worded: one message for each kind, with the file, the line, the column and,
// where it helps, a hint at the option that was likely meant.

#include <gtest/gtest.h>
#include <lesen/Ablehnung.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Checks the text of refusals in two stages: zeigeToken turns the raw bytes of a token into what
// may be displayed and records what it noticed, and meldung joins that with a Fundort (file name,
// Lesart, Eingabeform) into one line. The tests build each refusal by hand, with no input read, so
// a flag that zeigeToken does not set has to be set in the test. The helper here fills in only the
// kind and the line; the other fields keep their defaults until a test assigns them. Expected
// messages are compared whole, so a changed word, bracket or hint in meldung fails here.
messreihe::Ablehnung ablehnung(messreihe::Ablehnung::Fall art, std::size_t zeile) {
  messreihe::Ablehnung grund;
  grund.fall = art;
  grund.zeile = zeile;
  return grund;
}

// One Fundort serves most of the kinds, so the differences between the messages come from the
// refusal alone. Kinds that do not concern a column, such as a line too long or a read error, name
// none even though the Lesart has columns.
TEST(Ablehnung, WordsEachKindWithFileLineAndColumn) {
  using Art = messreihe::Ablehnung::Fall;
  messreihe::Lesart ohneSpalten;
  messreihe::Lesart mitSpalten;
  // The first column is chosen by number, the second by name. The wahl below holds what they
  // resolve to: field numbers counted from 0, so 2 and 4 are shown as columns 3 and 5.
  mitSpalten.spalten = {{3, ""}, {0, "Druck"}};
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {2, 4};
  wahl.namen = {"", "Druck"};
  const messreihe::Eingabeform form{mitSpalten.trennung, wahl};
  const messreihe::Fundort ort{"t.csv", mitSpalten, form};

  messreihe::Ablehnung token = ablehnung(Art::KeinMesswert, 7);
  messreihe::zeigeToken("1a2", '.', token);
  // The wahl has columns here too, but this Lesart asks for none, and so the message names no
  // column.
  EXPECT_EQ(messreihe::meldung(
                token, {"w.txt", ohneSpalten, messreihe::Eingabeform{ohneSpalten.trennung, wahl}}),
            "w.txt:7: kein Messwert: „1a2“");
  // spalte is an index into the wahl, not a column number: entry 1 has field number 4 and the name
  // "Druck", which gives "Spalte 5 („Druck“)".
  token.spalte = 1;
  EXPECT_EQ(messreihe::meldung(token, ort), "t.csv:7: Spalte 5 („Druck“): kein Messwert: „1a2“");
  // spalte keeps its default, and the message names the first column chosen: field number 2
  // becomes column 3. Its name is empty, so no name in brackets follows.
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
  // For a header the reason is a finished text in grund; meldung puts only the file and the line
  // before it.
  messreihe::Ablehnung kopf = ablehnung(Art::Kopf, 1);
  kopf.grund = "Kopfzeile: ein Feld in Anführungszeichen reicht über das Zeilenende";
  EXPECT_EQ(messreihe::meldung(kopf, ort), "t.csv:1: " + kopf.grund);
  // A read error belongs to no line: with zeile 0 the message goes from the file name straight to
  // the system's text for the errno value in fehler.
  messreihe::Ablehnung lesen = ablehnung(Art::Lesefehler, 0);
  lesen.fehler = ENOENT;
  EXPECT_EQ(messreihe::meldung(lesen, ort), std::string("t.csv: ") + std::strerror(ENOENT));
}

// A header that lacks a name: where its names may be, as far as the reader found out.
TEST(Ablehnung, SaysWhereAHeadersNamesMayBe) {
  using Ort = messreihe::Ablehnung::Namenort;
  const messreihe::Lesart lesart;
  const messreihe::Spaltenwahl wahl;
  struct Fall {
    Ort ort;
    const char* meldung;
  };
  const Fall faelle[] = {
      {Ort::Keiner, "k:1: keine Spalte „x“"},
      {Ort::Anderswo,
       "k:1: keine Spalte „x“ (steht die Kopfzeile in einer anderen Zeile? Option --kopf=ZEILE)"},
      {Ort::Zeile, "k:1: keine Spalte „x“ (steht die Kopfzeile in Zeile 12? Option --kopf=12)"},
      {Ort::Zeichensatz,
       "k:1: keine Spalte „x“ (ein anderer Zeichensatz? Option --zeichensatz=CP850)"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.meldung);
    messreihe::Ablehnung kopf = ablehnung(messreihe::Ablehnung::Fall::Kopf, 1);
    kopf.grund = "keine Spalte „x“";
    kopf.namenOrt = fall.ort;
    kopf.namenZeile = 12;
    kopf.namenSatz = "CP850";
    EXPECT_EQ(
        messreihe::meldung(kopf, {"k", lesart, messreihe::Eingabeform{lesart.trennung, wahl}}),
        fall.meldung);
  }
}

TEST(Ablehnung, HintsAtTheOptionThatWasLikelyMeant) {
  using Art = messreihe::Ablehnung::Fall;
  const messreihe::Lesart lesart;
  const messreihe::Spaltenwahl wahl;
  messreihe::Ablehnung komma = ablehnung(Art::KeinMesswert, 1);
  // The '.' is the decimal sign in force; a token that has a comma instead sets kommaOhneOption,
  // which leads to the hint.
  messreihe::zeigeToken("3,25", '.', komma);
  EXPECT_TRUE(komma.kommaOhneOption);
  EXPECT_EQ(messreihe::meldung(komma, {"-", lesart, messreihe::Eingabeform{lesart.trennung, wahl}}),
            "-:1: kein Messwert: „3,25“ (Dezimalkomma? Option --dezimalkomma)");
  messreihe::Ablehnung name = ablehnung(Art::KeinMesswert, 1);
  messreihe::zeigeToken("Temperatur", '.', name);
  // Set by hand, as zeigeToken sees only the token and not its place in the line. The two messages
  // below differ only in the last value of the Fundort: true gives the hint at a header, false the
  // one at a missing value, with the token itself as the option's argument.
  name.erstesInZeile = true;
  EXPECT_EQ(
      messreihe::meldung(name, {"-", lesart, messreihe::Eingabeform{lesart.trennung, wahl}, true}),
      "-:1: kein Messwert: „Temperatur“ (Kopfzeile? Option --kopf)");
  EXPECT_EQ(
      messreihe::meldung(name, {"-", lesart, messreihe::Eingabeform{lesart.trennung, wahl}, false}),
      "-:1: kein Messwert: „Temperatur“ (fehlender Wert? Option --fehlwert=Temperatur)");
}

TEST(Ablehnung, ShowsALongTokenCutAndSafe) {
  messreihe::Ablehnung grund;
  // 46 bytes, of which the first 40 are shown; the control byte lies behind the cut and leaves no
  // trace but gekuerzt. In the short token below, the same byte is written out as the four
  // characters \x1b.
  messreihe::zeigeToken(std::string(45, 'x') + "\x1b", '.', grund);
  EXPECT_EQ(grund.anzeige, std::string(40, 'x'));
  EXPECT_TRUE(grund.gekuerzt);
  messreihe::Ablehnung kurz;
  messreihe::zeigeToken("a\x1b", '.', kurz);
  EXPECT_EQ(kurz.anzeige, "a\\x1b");
  EXPECT_FALSE(kurz.gekuerzt);
}

// Bytes that are no UTF-8 are shown read as Windows-1252, Excel's German default, byte for byte:
// what has no character there stays \xNN. The display length never cuts a UTF-8 character.
TEST(Ablehnung, ShowsBytesThatAreNoUtf8AsWindows1252) {
  // 39 bytes leave room for one more before the cut at 40, so a character of two bytes that
  // follows would straddle it. The cases with 38 and 37 bytes do the same for characters of three
  // and four.
  const std::string x39(39, 'x');
  struct Fall {
    const char* name;
    // A std::string, since a token may contain a zero byte, which would end a C string.
    std::string token;
    std::string anzeige;
    bool alsWindows1252;
    bool gekuerzt;
  };
  // The cut counts the token's bytes, not those shown: 39 x and \xe4 are 40 bytes of the token but
  // 41 on display, as ä takes two in UTF-8. A UTF-8 character across the cut is dropped whole, so
  // 39, 38 or 37 x remain. With a zero byte in the token nothing is read as Windows-1252, and \xe4
  // stays an escape. A backslash becomes \x5c beside the escapes, so it cannot be taken for the
  // start of one.
  const Fall faelle[] = {
      {"a letter", "\xe4x", "\xc3\xa4x", true, false},
      {"a degree sign", "3\xb0", "3\xc2\xb0", true, false},
      // 0x80 is the euro sign, 0x9f Y with diaeresis; the five between have no character.
      {"the upper half's first row", "\x80\x81\x8d\x8f\x90\x9d\x9f",
       "\xe2\x82\xac\\x81\\x8d\\x8f\\x90\\x9d\xc5\xb8", true, false},
      {"control bytes and a backslash", "\xe4\x01\x7f\\", "\xc3\xa4\\x01\\x7f\\x5c", true, false},
      {"UTF-8 as written", "H\xc3\xb6he", "H\xc3\xb6he", false, false},
      // One byte that is no UTF-8 makes the whole token Windows-1252, as it makes a header.
      {"UTF-8 beside a byte that is none", "\xc3\xb6\xe4", "\xc3\x83\xc2\xb6\xc3\xa4", true, false},
      {"UTF-16 without a byte order mark", std::string("2\0\xe4", 3), "2\\x00\\xe4", false, false},
      {"a UTF-8 character on the cut", x39 + "\xc3\xb6y", x39, false, true},
      {"a euro sign on the cut", x39.substr(1) + "\xe2\x82\xacy", x39.substr(1), false, true},
      {"four bytes on the cut", x39.substr(2) + "\xf0\x9f\x98\x80z", x39.substr(2), false, true},
      {"Windows-1252 on the cut", x39 + "\xe4yyy", x39 + "\xc3\xa4", true, true},
      {"a UTF-8 character cut at the token's end", x39 + "\xe2\x82", x39 + "\xc3\xa2", true, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    messreihe::Ablehnung grund;
    messreihe::zeigeToken(fall.token, '.', grund);
    EXPECT_EQ(grund.anzeige, fall.anzeige);
    EXPECT_EQ(grund.alsWindows1252, fall.alsWindows1252);
    EXPECT_EQ(grund.gekuerzt, fall.gekuerzt);
  }

  messreihe::Lesart lesart;
  lesart.spalten = {{1, "T"}};
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {0};
  wahl.namen = {"T"};
  const std::string hinweis =
      " (als Windows-1252 gelesen; ein anderer Zeichensatz? Option --zeichensatz)";
  // No kind is set in this and the next two refusals; their messages are still those of a token
  // that is no value.
  messreihe::Ablehnung windows;
  windows.zeile = 3;
  messreihe::zeigeToken("\xe4x", '.', windows);
  EXPECT_EQ(
      messreihe::meldung(windows, {"w.csv", lesart, messreihe::Eingabeform{lesart.trennung, wahl}}),
      "w.csv:3: Spalte 1 („T“): kein Messwert: „\xc3\xa4x“" + hinweis);
  // The character set comes first: with it named, a decimal comma may still be wrong.
  messreihe::Ablehnung komma;
  komma.zeile = 2;
  messreihe::zeigeToken("3,5\xb0", '.', komma);
  EXPECT_EQ(
      messreihe::meldung(komma, {"w.csv", lesart, messreihe::Eingabeform{lesart.trennung, wahl}}),
      "w.csv:2: Spalte 1 („T“): kein Messwert: „3,5\xc2\xb0“" + hinweis);
  messreihe::Ablehnung utf16;
  utf16.zeile = 1;
  // The length 2 keeps the zero byte in the string. Nothing was read as Windows-1252 here, so the
  // hint only asks about another character set.
  messreihe::zeigeToken(std::string("2\0", 2), '.', utf16);
  EXPECT_EQ(
      messreihe::meldung(utf16, {"w.csv", lesart, messreihe::Eingabeform{lesart.trennung, wahl}}),
      "w.csv:1: Spalte 1 („T“): kein Messwert: „2\\x00“ (ein anderer Zeichensatz? Option "
      "--zeichensatz)");
}

// A record whose line begins with '#' is likely a comment among the records: every kind of
// refusal of it says so, in place of the hint it has otherwise, or after a header's.
TEST(Ablehnung, HintsAtACommentInEveryKindOfRefusal) {
  using Art = messreihe::Ablehnung::Fall;
  messreihe::Lesart lesart;
  lesart.trennung = messreihe::Trennung::mit(';');
  lesart.spalten = {{3, ""}, {0, "Druck"}};
  messreihe::Spaltenwahl wahl;
  wahl.feldnummern = {2, 4};
  wahl.namen = {"", "Druck"};
  const messreihe::Eingabeform form{lesart.trennung, wahl};
  const messreihe::Fundort ort{"t.csv", lesart, form};
  // Most kinds put this in brackets, where their usual hint would stand. The two whose text comes
  // from grund, Anfuehrung and Kopf, add it after a semicolon, and Kopf keeps its own hint before
  // it.
  const std::string k = "eine Kommentarzeile? Option --kommentar='#'";
  struct Fall {
    Art art;
    bool namenAnderswo;
    std::size_t spalte;
    std::size_t felder;  // and the header's, one more
    const char* grund;
    std::string erwartet;
  };
  // The field counts are printed as given: felder 5 yields "5 Felder" against 6 in the header, and
  // felder 1 the singular "1 Feld" against 2.
  const Fall faelle[] = {
      {Art::KeinMesswert, false, 1, 0, "",
       "t.csv:5: Spalte 5 („Druck“): kein Messwert: „Pause“ (" + k + ")"},
      {Art::KeineSpalte, false, 0, 0, "", "t.csv:5: keine Spalte 3 (" + k + ")"},
      {Art::SpalteLeer, false, 1, 0, "", "t.csv:5: Spalte 5 („Druck“) ist leer (" + k + ")"},
      {Art::Anfuehrung, false, 0, 0, "Feld offen", "t.csv:5: Feld offen; " + k},
      {Art::Kopf, true, 0, 0, "keine Spalte „a“",
       "t.csv:5: keine Spalte „a“ (steht die Kopfzeile in einer anderen Zeile? Option "
       "--kopf=ZEILE); " +
           k},
      {Art::ZuVieleFelder, false, 0, 5, "", "t.csv:5: 5 Felder, die Kopfzeile hat 6 (" + k + ")"},
      {Art::KurzerSatz, false, 0, 1, "", "t.csv:5: 1 Feld, die Kopfzeile hat 2 (" + k + ")"},
      {Art::ZeileZuLang, false, 0, 0, "", "t.csv:5: die Zeile ist länger als 1 MiB (" + k + ")"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.erwartet);
    messreihe::Ablehnung grund = ablehnung(fall.art, 5);
    // Each case gets the token, but only KeinMesswert shows it; the other kinds must leave it out.
    messreihe::zeigeToken("Pause", '.', grund);
    // The flag alone brings the hint: the token "Pause" has no '#' of its own, as the mark stands
    // at the start of the line and not necessarily in the refused field.
    grund.wieKommentar = true;
    grund.spalte = fall.spalte;
    grund.grund = fall.grund;
    grund.namenOrt = fall.namenAnderswo ? messreihe::Ablehnung::Namenort::Anderswo
                                        : messreihe::Ablehnung::Namenort::Keiner;
    grund.satzfelder = fall.felder;
    grund.kopfFelder = fall.felder + 1;
    EXPECT_EQ(messreihe::meldung(grund, ort), fall.erwartet);
  }
}

}  // namespace
