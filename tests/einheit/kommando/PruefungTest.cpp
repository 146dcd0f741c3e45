// The options together, once each is read: a separator without columns, a name without a
// header, a separator that numbers are written with.

#include <gtest/gtest.h>
#include <kommando/Pruefung.h>

#include <string>
#include <utility>

namespace {

messreihe::Optionen mitSpalte(messreihe::Spaltenangabe spalte) {
  messreihe::Optionen optionen;
  optionen.lesart.spalten.push_back(std::move(spalte));
  optionen.dateien = {"-"};
  return optionen;
}

TEST(Pruefung, SaysWhatDoesNotFitTogether) {
  messreihe::Optionen ohneSpalte;
  ohneSpalte.dateien = {"-"};
  ohneSpalte.lesart.trennung = messreihe::Trennung::mit(';');
  EXPECT_EQ(messreihe::pruefeZusammen(ohneSpalte), "--trenner gilt nur mit --spalte");

  EXPECT_EQ(messreihe::pruefeZusammen(mitSpalte({0, "Druck", false})),
            "Spalte „Druck“: ein Name braucht eine Kopfzeile (Option --kopf)");

  messreihe::Optionen minus = mitSpalte({1, "", false});
  minus.lesart.trennung = messreihe::Trennung::mit('-');
  EXPECT_EQ(messreihe::pruefeZusammen(minus),
            "ungültiger Trenner „-“: Zahlen werden mit Vorzeichen geschrieben");

  EXPECT_EQ(messreihe::pruefeZusammen(mitSpalte({1, "", false})), "");
}

}  // namespace
