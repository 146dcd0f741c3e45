/*
 * Words a refusal for a workbook, where a reader looks for a sheet and cell rather than a line of
 * text. mappenMeldung chooses the place, has meldung build the sentence around it, and then
 * appends what mappenHinweis can tell from the refused text. The hint rests on the shape of that
 * text alone.
 */
#include "lesen/Mappenort.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "mappe/Mappe.h"

namespace messreihe {

namespace {

bool istZiffer(char zeichen) { return zeichen >= '0' && zeichen <= '9'; }

// 2024-03-01, with a time after it or not, as Mappe writes a date.
bool wieDatum(std::string_view text) {
  // The length is tested first so that every index exists. Bytes past the tenth are not looked at,
  // which lets a time follow the date.
  return text.size() >= 10 && istZiffer(text[0]) && istZiffer(text[3]) && text[4] == '-' &&
         istZiffer(text[5]) && text[7] == '-' && istZiffer(text[9]);
}

// 12:30:00, as Mappe writes a time of day.
bool wieUhrzeit(std::string_view text) {
  return text.size() == 8 && istZiffer(text[0]) && istZiffer(text[1]) && text[2] == ':' &&
         istZiffer(text[3]) && text[5] == ':' && istZiffer(text[7]);
}

// The codes spreadsheets show for an error of a formula, German and English.
bool wieFormelfehler(std::string_view text) {
  constexpr std::array<std::string_view, 15> kFehler = {
      "#DIV/0!", "#NV",   "#N/A",   "#WERT!", "#VALUE!",    "#BEZUG!", "#REF!",   "#NAME?",
      "#ZAHL!",  "#NUM!", "#NULL!", "#LEER!", "#ÜBERLAUF!", "#SPILL!", "#FEHLER!"};
  return std::find(kFehler.begin(), kFehler.end(), text) != kFehler.end();
}

}  // namespace

std::string mappenStelle(const Ablehnung& grund, const Spaltenwahl& wahl, const Lesart& lesart,
                         const std::string& blatt) {
  // Only these refusals concern a selected column; without columns a refused token has none, and
  // spalte would just hold its default 0. The bounds test must come before the lookup, and a name
  // no header has resolved has no cell to show.
  const bool mitSpalte =
      (grund.fall == Ablehnung::Fall::KeineSpalte || grund.fall == Ablehnung::Fall::SpalteLeer ||
       (grund.fall == Ablehnung::Fall::KeinMesswert && !lesart.spalten.empty())) &&
      grund.spalte < wahl.feldnummern.size() &&
      wahl.feldnummern[grund.spalte] != Spaltenwahl::kUngenannt;
  const std::string ort = mitSpalte ? "Zelle " + spaltenBuchstaben(wahl.feldnummern[grund.spalte]) +
                                          std::to_string(grund.zeile)
                                    : "Zeile " + std::to_string(grund.zeile);
  return blatt.empty() ? ort : blatt + ", " + ort;
}

std::string mappenMeldung(const Ablehnung& grund, const Fundort& ort, const std::string& blatt) {
  // A read error is placed by the sheet alone, with no cell or line.
  const std::string stelle = grund.fall == Ablehnung::Fall::Lesefehler
                                 ? blatt
                                 : mappenStelle(grund, ort.form.wahl, ort.lesart, blatt);
  std::string text = meldung(grund, ort, stelle);
  // A message that already ends in a bracket gets no second one; the empty test guards back().
  if (!text.empty() && text.back() != ')') {
    text += mappenHinweis(grund);
  }
  return text;
}

std::string mappenHinweis(const Ablehnung& grund) {
  // A shortened text shows only its beginning, which could look like a date though the whole is
  // something else.
  if (grund.fall != Ablehnung::Fall::KeinMesswert || grund.gekuerzt) {
    return "";
  }
  const std::string& text = grund.anzeige;
  if (wieFormelfehler(text)) {
    return " (ein Fehler der Formel; Option --fehlwert=" + text + " liest ihn als fehlenden Wert)";
  }
  if (wieDatum(text) || wieUhrzeit(text)) {
    return " (ein Datum oder eine Uhrzeit, kein Messwert; Option --spalte wählt die Spalten der "
           "Messwerte)";
  }
  if (text == "WAHR" || text == "FALSCH") {
    return " (ein Wahrheitswert, kein Messwert; Option --spalte wählt die Spalten der Messwerte)";
  }
  return "";
}

}  // namespace messreihe
