// The header: read for the columns it names.

#include <gtest/gtest.h>
#include <lesen/Kopf.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(Kopf, ReadsTheColumnsAHeaderNames) {
  messreihe::Lesart lesart;
  lesart.trennung = messreihe::Trennung::mit(';');
  lesart.kopf = true;
  lesart.spalten = {{0, "Druck"}, {1, ""}, {7, ""}};
  messreihe::Spaltenwahl wahl;
  messreihe::Ablehnung grund;
  ASSERT_TRUE(messreihe::loeseKopf("Zeit;Temperatur;Druck", lesart, lesart.trennung, wahl, grund));
  EXPECT_EQ(wahl.feldnummern, (std::vector<std::size_t>{2, 0, 6}));
  EXPECT_EQ(wahl.namen, (std::vector<std::string>{"Druck", "Zeit", ""}));
  EXPECT_EQ(wahl.kopfFelder, 3U);
}

// "a,b" selects the one field a header names so; else the list a and b; else, where the header
// lacks a part, the one field whose name begins with the whole argument.
TEST(Kopf, DecidesAnArgumentWithCommasByTheHeader) {
  messreihe::Lesart lesart;
  lesart.trennung = messreihe::Trennung::mit(';');
  lesart.kopf = true;
  lesart.spalten = {{1, ""}, {0, "Temp"}, {0, " °C"}, {3, ""}};
  lesart.ganzeNamen = {{1, 2, "Temp, °C"}};
  struct Fall {
    std::string kopfzeile;
    std::vector<std::size_t> felder;
  };
  const Fall faelle[] = {
      {"Zeit;Temp;°C;Temp, °C", {0, 3, 2}},
      {"Zeit;Temp;°C;x", {0, 1, 2, 2}},
      {"Zeit;Temp, °C (LGR S/N: 20512345);x", {0, 1, 2}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.kopfzeile);
    messreihe::Spaltenwahl wahl;
    messreihe::Ablehnung grund;
    ASSERT_TRUE(messreihe::loeseKopf(fall.kopfzeile, lesart, lesart.trennung, wahl, grund))
        << grund.grund;
    EXPECT_EQ(wahl.feldnummern, fall.felder);
    EXPECT_EQ(wahl.angaben.size(), fall.felder.size());
  }
}

TEST(Kopf, SaysWhyAHeaderDoesNotDo) {
  messreihe::Lesart lesart;
  lesart.kopf = true;
  lesart.spalten = {{0, "Druck"}};
  struct Fall {
    std::string kopfzeile;
    std::string grund;
  };
  const Fall faelle[] = {
      {"Zeit Temperatur",
       "keine Spalte „Druck“ in der Kopfzeile; sie hat „Zeit“, „Temperatur“ (steht die Kopfzeile "
       "in einer anderen Zeile? Option --kopf=ZEILE)"},
      {"Druck Zeit Druck",
       "Spalte „Druck“ steht zweimal in der Kopfzeile, als Spalte 1 und 3; eine Nummer wählt eine "
       "davon"},
      {"",
       "keine Spalte „Druck“ in der Kopfzeile; sie ist leer (steht die Kopfzeile in einer anderen "
       "Zeile? Option --kopf=ZEILE)"},
      {"\"Zeit", "Kopfzeile: ein Feld in Anführungszeichen wird nicht geschlossen"},
      // A wide header is not listed whole: its first five names, and how many more.
      {"a b c d e f g h",
       "keine Spalte „Druck“ in der Kopfzeile; sie hat „a“, „b“, „c“, „d“, „e“ und 3 weitere "
       "(steht die Kopfzeile in einer anderen Zeile? Option --kopf=ZEILE)"},
      {"a b c d e",
       "keine Spalte „Druck“ in der Kopfzeile; sie hat „a“, „b“, „c“, „d“, „e“ (steht die "
       "Kopfzeile in einer anderen Zeile? Option --kopf=ZEILE)"},
      {std::string((std::size_t{1} << 20U) + 1, 'a'), "die Kopfzeile ist länger als 1 MiB"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.grund);
    messreihe::Spaltenwahl wahl;
    wahl.feldnummern = {0};
    wahl.namen = {"Druck"};
    messreihe::Ablehnung grund;
    EXPECT_FALSE(messreihe::loeseKopf(fall.kopfzeile, lesart, lesart.trennung, wahl, grund));
    EXPECT_EQ(grund.fall, messreihe::Ablehnung::Fall::Kopf);
    EXPECT_EQ(
        messreihe::meldung(grund, {"k", lesart, messreihe::Eingabeform{lesart.trennung, wahl}}),
        "k:0: " + fall.grund);
  }
}

// Digits are a number, unless the header has them as the name of another field: then both
// readings are refused, and #N takes the number, "N" the name, so every field stays reachable.
TEST(Kopf, RefusesANumberThatIsAlsoAnotherFieldsName) {
  // Plain members only: g++ 12 at -O3 takes the strings of a table of such cases for
  // uninitialised.
  struct Angabe {
    std::size_t nummer;
    const char* name;
    bool nurNummer = false;
  };
  struct Fall {
    const char* kopfzeile;
    Angabe spalte;
    std::size_t feld;  // from 0
    std::string_view grund;
  };
  const Fall faelle[] = {
      {"x-axis,1,2",
       {1, ""},
       0,
       "„1“ ist Nummer und Name: Spalte 1 („x-axis“) oder die Spalte „1“ (Spalte 2); "
       "--spalte=#1 wählt die Nummer, --spalte='\"1\"' den Namen"},
      {"x-axis,1,2",
       {2, ""},
       0,
       "„2“ ist Nummer und Name: Spalte 2 („1“) oder die Spalte „2“ (Spalte 3); "
       "--spalte=#2 wählt die Nummer, --spalte='\"2\"' den Namen"},
      {"x-axis,1,2", {3, ""}, 2, ""},
      {"x-axis,1,2", {1, "", true}, 0, ""},
      {"x-axis,1,2", {0, "1"}, 1, ""},
      {"1,2,3", {2, ""}, 1, ""},  // its name is its number
      {"2,1",
       {1, ""},
       0,
       "„1“ ist Nummer und Name: Spalte 1 („2“) oder die Spalte „1“ (Spalte 2); "
       "--spalte=#1 wählt die Nummer, --spalte='\"1\"' den Namen"},
      {"2,1", {2, "", true}, 1, ""},
      {"2,1", {0, "2"}, 0, ""},
      {"a,7",
       {7, ""},
       0,
       "„7“ ist Nummer und Name: Spalte 7 (die Kopfzeile hat 2) oder die Spalte „7“ (Spalte 2); "
       "--spalte=#7 wählt die Nummer, --spalte='\"7\"' den Namen"},
      {"a,7 [V]", {7, ""}, 6, ""},  // only the whole name counts
      {"1,1",
       {1, ""},
       0,
       "„1“ ist Nummer und Name: Spalte 1 („1“) oder die Spalte „1“ (Spalte 2); "
       "--spalte=#1 wählt die Nummer, --spalte='\"1\"' den Namen"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.kopfzeile + std::string(" ") + std::to_string(fall.spalte.nummer));
    messreihe::Lesart lesart;
    lesart.trennung = messreihe::Trennung::mit(',');
    lesart.kopf = true;
    lesart.spalten = {{fall.spalte.nummer, fall.spalte.name, fall.spalte.nurNummer}};
    messreihe::Spaltenwahl wahl;
    messreihe::Ablehnung grund;
    EXPECT_EQ(messreihe::loeseKopf(fall.kopfzeile, lesart, lesart.trennung, wahl, grund),
              fall.grund.empty());
    if (fall.grund.empty()) {
      EXPECT_EQ(wahl.feldnummern, std::vector<std::size_t>{fall.feld});
    } else {
      EXPECT_EQ(grund.grund, fall.grund);
    }
  }
}

}  // namespace
