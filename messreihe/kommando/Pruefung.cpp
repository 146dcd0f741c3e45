/*
 * Holds the options against each other once each has been parsed alone, since a mark, column or
 * group can be valid by itself and still clash with the rest. pruefeZusammen runs the checks one
 * after the other and returns the first message, so their order decides which of several conflicts
 * the user is told of. Nothing is changed in the options; an empty string means that all checks
 * passed.
 */
#include "kommando/Pruefung.h"

#include <algorithm>

#include "basis/Meldung.h"
#include "basis/Woerter.h"
#include "kommando/Argumente.h"

namespace messreihe {

namespace {

// Why the mark of --tausender=ZEICHEN cannot group thousands beside the other options; "" where
// it can.
std::string tausenderFalsch(const Lesart& lesart) {
  const char gruppe = lesart.tausenderZeichen;
  // 0 means that no mark was given, which fits everything.
  if (gruppe == 0 || (gruppe != lesart.dezimalzeichen() && !lesart.trennung.ist(gruppe))) {
    return "";
  }
  return "ungültiges Tausendertrennzeichen „" + std::string(1, gruppe) + "“: es ist " +
         (lesart.trennung.ist(gruppe) ? "der Trenner der Felder" : "das Dezimaltrennzeichen");
}

// Why --gruppe, --zeit, --je and --zeitformat do not fit the other options; "" where they do.
std::string pruefeGruppen(const Optionen& optionen) {
  const Lesart& lesart = optionen.lesart;
  const bool zeit = std::any_of(lesart.gruppen.begin(), lesart.gruppen.end(),
                                [](const Gruppenteil& teil) { return teil.zeit; });
  // Comes first because the message names the option of the first group part, which front() may
  // only fetch from a list that is not empty.
  if (!lesart.gruppen.empty() && lesart.spalten.empty()) {
    return std::string(lesart.gruppen.front().zeit ? "--zeit" : "--gruppe") +
           " braucht --spalte: die Spalten, deren Werte je Gruppe eine Reihe sind";
  }
  // Unequal means that just one of --zeit and --je was given; both or neither pass.
  if (zeit != optionen.jeGegeben) {
    return zeit
               ? "--zeit braucht --je=" + zurWahl(kSpannenwoerter) + ": die Zeitspanne einer Gruppe"
               : "--je gilt nur mit --zeit=SPALTE, der Spalte der Zeitstempel";
  }
  if (!zeit && !lesart.zeitformat.empty()) {
    return "--zeitformat gilt nur mit --zeit=SPALTE, der Spalte der Zeitstempel";
  }
  for (const Gruppenteil& teil : lesart.gruppen) {
    // Column numbers start at 1, so 0 marks a column given by name, which only a header can
    // resolve.
    if (teil.spalte.nummer == 0 && !lesart.kopf) {
      return "Spalte „" + sichtbar(teil.spalte.name) +
             "“: ein Name braucht eine Kopfzeile (Option --kopf)";
    }
  }
  return "";
}

}  // namespace

std::string pruefeZusammen(const Optionen& optionen) {
  const Lesart& lesart = optionen.lesart;
  const bool trennerGesetzt = lesart.trennung.eigenesZeichen();
  if (lesart.spalten.empty() && (trennerGesetzt || lesart.luecken)) {
    return std::string(trennerGesetzt ? "--trenner" : "--luecken") + " gilt nur mit --spalte";
  }
  if (std::string grund = pruefeKommentar(lesart); !grund.empty()) {
    return grund;
  }
  if (const std::string grund =
          trennerGesetzt ? trennerInZahlen(lesart.trennung.zeichen, lesart.dezimalkomma) : "";
      !grund.empty()) {
    return "ungültiger Trenner „" + std::string(1, lesart.trennung.zeichen) + "“: " + grund;
  }
  if (std::string grund = tausenderFalsch(lesart); !grund.empty()) {
    return grund;
  }
  if (std::string grund = pruefeGruppen(optionen); !grund.empty()) {
    return grund;
  }
  // Files times columns, no columns counting as one: --je-datei with 3 files and 2 columns gives
  // 6. With groups the number of series depends on the keys read, so a comparison can't be refused
  // here.
  const std::size_t reihen = (optionen.jeDatei ? optionen.dateien.size() : 1) *
                             std::max<std::size_t>(lesart.spalten.size(), 1);
  if (optionen.bericht.vergleich && reihen < 2 && lesart.gruppen.empty()) {
    return kVergleichOhneZweite;
  }
  for (std::size_t i = 0; i < lesart.spalten.size() && !lesart.kopf; ++i) {
    if (lesart.spalten[i].nummer == 0) {
      std::string name = lesart.spalten[i].name;
      // "3,Druck" was split into two columns but may be one name: entry {0, 2} covers i = 1, so
      // the message shows "3,Druck", not "Druck".
      for (const Ganzname& ganz : lesart.ganzeNamen) {  // the argument as it was typed
        if (i >= ganz.erste && i < ganz.erste + ganz.teile) {
          name = ganz.name;
        }
      }
      return "Spalte „" + sichtbar(name) + "“: ein Name braucht eine Kopfzeile (Option --kopf)";
    }
  }
  return "";
}

}  // namespace messreihe
