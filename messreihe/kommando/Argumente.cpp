#include "kommando/Argumente.h"

#include <algorithm>

#include "basis/Meldung.h"
#include "lesen/Zahl.h"

namespace messreihe {

namespace {

constexpr int kHoechstensZeile = 1000000;

}  // namespace

bool leseZahl(std::string_view text, int hoechstens, int& zahl) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  zahl = std::stoi(std::string(text));
  return zahl >= 1 && zahl <= hoechstens;
}

// SPALTE of --spalte: numbers from 1 and names, separated by ','; false with the message.
bool leseSpalten(std::string_view text, std::vector<Spaltenangabe>& spalten, std::string& fehler) {
  // A comma followed by a blank is part of a name ("Temp, °C (LGR S/N: 20512345)"), as are
  // commas in an argument with such a one; a list is written without blanks (2,3 or a,b).
  if (text.find(", ") != std::string_view::npos) {
    spalten.push_back({0, std::string(text)});
    return true;
  }
  for (;;) {
    const std::string_view teil = text.substr(0, text.find(','));
    Spaltenangabe spalte;
    int nummer = 0;
    if (leseZahl(teil, 1000000, nummer)) {
      spalte.nummer = static_cast<std::size_t>(nummer);
    } else if (teil.empty() ||
               std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      fehler = "ungültige Spalte „" + sichtbar(teil) +
               "“: eine Nummer ab 1 oder ein Name aus der Kopfzeile";
      return false;
    } else {
      spalte.name = std::string(teil);
    }
    spalten.push_back(spalte);
    if (teil.size() == text.size()) {
      return true;
    }
    text.remove_prefix(teil.size() + 1);
  }
}

// ZEICHEN of --trenner: one byte, or \t for a tab.
bool leseTrenner(std::string_view text, char& trenner) {
  if (text == "\\t") {
    text = "\t";
  }
  if (text.size() != 1 || text[0] == '\n' || text[0] == '"') {
    return false;
  }
  trenner = text[0];
  return true;
}

// Why a separator would split numbers, which are written with it, silently; "" when it does not.
std::string trennerInZahlen(char trenner, bool dezimalkomma) {
  if (trenner >= '0' && trenner <= '9') {
    return "Zahlen werden mit Ziffern geschrieben";
  }
  if (trenner == '+' || trenner == '-') {
    return "Zahlen werden mit Vorzeichen geschrieben";
  }
  if (trenner == 'e' || trenner == 'E') {
    return "Zahlen werden mit Exponent geschrieben (1e-3, 6.02E23)";
  }
  if (trenner == '.' && !dezimalkomma) {
    return "Zahlen werden mit Dezimalpunkt geschrieben (mit --dezimalkomma ist er frei)";
  }
  return "";
}

// ZEILE of --kopf and --ab: a line from 1; the message when it is none.
std::string leseZeile(std::string_view text, const char* option, std::size_t& zeile) {
  int nummer = 0;
  if (!leseZahl(text, kHoechstensZeile, nummer)) {
    return "ungültige Zeile „" + sichtbar(text) + "“ für " + option + ": erlaubt sind " +
           alsBereich(1, kHoechstensZeile);
  }
  zeile = static_cast<std::size_t>(nummer);
  return "";
}

// TEXT of --fehlwert: a number, matched by value, or a text; blanks and quotes are never part
// of a field.
bool leseFehlwert(std::string_view text, Fehlwerte& fehlwerte) {
  if (text.empty() || text.size() > kMaxZahlLaenge ||
      text.find_first_of(" \t\"\r\n") != std::string_view::npos) {
    return false;
  }
  double wert = 0;
  if (alsZahl(text, '.', wert) || alsZahl(text, ',', wert)) {
    fehlwerte.zahlen.push_back(wert);
  } else {
    fehlwerte.texte.emplace_back(text);
  }
  return true;
}

}  // namespace messreihe
