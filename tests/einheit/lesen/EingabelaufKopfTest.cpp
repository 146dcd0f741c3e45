// The header of one input, as its reading decides it: refused where it looks like a record, or
// where the line given for it is past the input's end.

#include <gtest/gtest.h>
#include <lesen/Eingabelauf.h>

#include <cstddef>
#include <string>

#include "Kind.h"

namespace {

TEST(EingabelaufKopf, RefusesAHeaderThatLooksLikeARecordOrIsMissing) {
  struct Fall {
    const char* name;
    const char* text;
    std::size_t kopfZeile;
    std::size_t spalte;       // its number, or 0 for
    const char* spaltenName;  // its name (plain members: g++ 12 at -O3 takes the strings of a
                              // table of cases for uninitialised)
    const char* meldung;      // after the file's name
  };
  const Fall faelle[] = {
      {"numbers as a table's header", "\n1;10\n2;20\n", 0, 2, "",
       ":2: die Kopfzeile hat nur Zahlen: die Eingabe hat wohl keine (ohne --kopf lesen; eine "
       "Kopfzeile aus Zahlen mit --kopf=ZEILE)"},
      {"a logger's header commented out",
       "# Zeit;Temp\n2026-12-22T12:00;20.5\n2026-12-22T12:01;21.5\n", 0, 2, "",
       ":2: die Kopfzeile hat Zahlen, der Kommentar in Zeile 1 ebenso viele Namen; steht sie "
       "dort? Option --kopf=1"},
      // The lines after a header that lacks a name are looked at for it; not after one that has
      // it twice, which no other line mends.
      {"the names in a later line", "Titel\nZeit;Wert\n1;2\n", 0, 0, "Wert",
       ":1: keine Spalte „Wert“ in der Kopfzeile; sie hat „Titel“ (steht die Kopfzeile in Zeile "
       "2? Option --kopf=2)"},
      {"a name twice", "Zeit;Zeit\nZeit;Wert\n1;2\n", 0, 0, "Zeit",
       ":1: Spalte „Zeit“ steht zweimal in der Kopfzeile, als Spalte 1 und 2; eine Nummer wählt "
       "eine davon"},
      {"--kopf past the input's end", "Zeit;Wert\n1;2\n", 5, 0, "Wert",
       ": keine Zeile 5 für die Kopfzeile: die Eingabe hat nur 2 Zeilen (Option --kopf=ZEILE)"},
  };
  const Ordner ordner;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const std::string pfad = ordner.datei("k.csv", fall.text);
    messreihe::Lesart lesart;
    lesart.kopf = true;
    lesart.kopfZeile = fall.kopfZeile;
    lesart.trennung = messreihe::Trennung::mit(';');
    lesart.spalten = {{fall.spalte, fall.spaltenName, false}};
    messreihe::Werteablage sammelstelle(1);
    const messreihe::Datei datei(pfad);
    messreihe::Eingabelauf lauf(pfad, lesart, {}, sammelstelle);
    EXPECT_FALSE(lauf.lies(datei));
    EXPECT_EQ(lauf.meldung(), pfad + fall.meldung);
  }
}

}  // namespace
