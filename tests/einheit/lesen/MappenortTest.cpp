/*
 * Checks how a refusal is put into the terms of a workbook: where it happened and, for some cell
 * texts, what the user can do about it. The place comes from the refusal's kind, line and column
 * together with the selected fields, after a sheet name passed in ready-made; the hint comes from
 * the refused text alone. The two tests share no state, and each case fills a new Ablehnung.
 */
#include <gtest/gtest.h>

#include <string>

#include "lesen/Mappenort.h"

namespace {

using messreihe::Ablehnung;

// A refusal in a selected column names its cell (column by its field, row by its line); any
// other names the row.
TEST(Mappenort, NamesTheCellOrTheRow) {
  messreihe::Spaltenwahl wahl;
  // Fields count from 0 and letters run A to Z, then AA: 3 is D, 26 would be AA, so 27 is AB.
  // kUngenannt stands for no field and so has no letter.
  wahl.feldnummern = {3, 27, messreihe::Spaltenwahl::kUngenannt};
  wahl.namen = {"Druck", "", "X"};
  messreihe::Lesart lesart;
  // Their content does not matter here, only that the list is not empty: cases without mitSpalten
  // clear it and then expect the row.
  lesart.spalten.resize(3);
  struct Fall {
    std::size_t spalte;
    const char* stelle;
    Ablehnung::Fall art;
    bool mitSpalten;
  };
  // The first and fifth cases differ only in mitSpalten, the first and last only in the kind of
  // refusal, so each shows one reason for naming the row.
  const Fall faelle[] = {
      {0, "Blatt „B“, Zelle D7", Ablehnung::Fall::KeinMesswert, true},
      {1, "Blatt „B“, Zelle AB7", Ablehnung::Fall::SpalteLeer, true},
      {0, "Blatt „B“, Zelle D7", Ablehnung::Fall::KeineSpalte, true},
      {2, "Blatt „B“, Zeile 7", Ablehnung::Fall::KeineSpalte, true},  // a name no header had
      {0, "Blatt „B“, Zeile 7", Ablehnung::Fall::KeinMesswert, false},
      {0, "Blatt „B“, Zeile 7", Ablehnung::Fall::ZeileZuLang, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.stelle);
    Ablehnung grund;
    grund.fall = fall.art;
    grund.zeile = 7;
    grund.spalte = fall.spalte;
    // A copy for each case, so that clearing its columns does not reach the cases after it.
    messreihe::Lesart art = lesart;
    if (!fall.mitSpalten) {
      art.spalten.clear();
    }
    EXPECT_EQ(messreihe::mappenStelle(grund, wahl, art, "Blatt „B“"), fall.stelle);
  }
}

TEST(Mappenort, HintsAtWhatACellHolds) {
  // The last three are near misses that must give no hint: an error without its "!", a date
  // without two-digit month and day, and a truth value not in capitals.
  const std::pair<const char*, const char*> faelle[] = {
      {"#DIV/0!",
       " (ein Fehler der Formel; Option --fehlwert=#DIV/0! liest ihn als fehlenden "
       "Wert)"},
      {"#REF!", " (ein Fehler der Formel; Option --fehlwert=#REF! liest ihn als fehlenden Wert)"},
      {"2024-03-01",
       " (ein Datum oder eine Uhrzeit, kein Messwert; Option --spalte wählt die "
       "Spalten der Messwerte)"},
      {"2024-03-01T12:00:00",
       " (ein Datum oder eine Uhrzeit, kein Messwert; Option --spalte "
       "wählt die Spalten der Messwerte)"},
      {"12:30:00",
       " (ein Datum oder eine Uhrzeit, kein Messwert; Option --spalte wählt die "
       "Spalten der Messwerte)"},
      {"WAHR",
       " (ein Wahrheitswert, kein Messwert; Option --spalte wählt die Spalten der "
       "Messwerte)"},
      {"#DIV/0", ""},
      {"2024-3-1", ""},
      {"Wahr", ""},
  };
  for (const auto& [anzeige, hinweis] : faelle) {
    SCOPED_TRACE(anzeige);
    Ablehnung grund;
    grund.anzeige = anzeige;
    EXPECT_EQ(messreihe::mappenHinweis(grund), hinweis);
  }
}

}  // namespace
