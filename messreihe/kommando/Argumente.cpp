#include "kommando/Argumente.h"

#include <algorithm>

#include "basis/Meldung.h"
#include "lesen/Zahl.h"

namespace messreihe {

namespace {

constexpr int kHoechstensZeile = 1000000;
constexpr int kHoechstensSpalte = 1000000;

bool nurZiffern(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool leseZahl(std::string_view text, int hoechstens, int& zahl) {
  if (text.empty() || text.size() > 9 || !nurZiffern(text)) {
    return false;
  }
  zahl = std::stoi(std::string(text));
  return zahl >= 1 && zahl <= hoechstens;
}

namespace {

// One column of SPALTE: a number from 1, or a name; false where it is neither.
bool leseSpalte(std::string_view text, Spaltenangabe& spalte) {
  int nummer = 0;
  if (leseZahl(text, kHoechstensSpalte, nummer)) {
    spalte = {static_cast<std::size_t>(nummer), ""};
    return true;
  }
  spalte = {0, std::string(text)};
  return !text.empty() && !nurZiffern(text);
}

std::vector<std::string_view> teileAnKommas(std::string_view text) {
  std::vector<std::string_view> teile;
  for (std::size_t komma = text.find(','); komma != std::string_view::npos;
       komma = text.find(',')) {
    teile.push_back(text.substr(0, komma));
    text.remove_prefix(komma + 1);
  }
  teile.push_back(text);
  return teile;
}

}  // namespace

// SPALTE of --spalte: numbers from 1 and names, separated by ','; false with the message. Where
// a comma stands beside a name, the argument may be one name, commas and all, as the header
// decides; where a part could not be a column, it can only be one name.
bool leseSpalten(std::string_view text, Lesart& lesart, std::string& fehler) {
  const std::vector<std::string_view> teile = teileAnKommas(text);
  std::vector<Spaltenangabe> gelesen(teile.size());
  std::size_t falsch = teile.size();  // the first part that is no column
  bool mitNamen = false;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (!leseSpalte(teile[i], gelesen[i]) && falsch == teile.size()) {
      falsch = i;
    }
    mitNamen = mitNamen || (!teile[i].empty() && !nurZiffern(teile[i]));
  }
  const bool vielleichtEinName = teile.size() > 1 && mitNamen;
  if (vielleichtEinName && falsch < teile.size()) {
    lesart.spalten.push_back({0, std::string(text)});
    return true;
  }
  if (falsch < teile.size()) {
    fehler = "ungültige Spalte „" + sichtbar(teile[falsch]) +
             "“: eine Nummer ab 1 oder ein Name aus der Kopfzeile";
    return false;
  }
  if (vielleichtEinName) {
    lesart.ganzeNamen.push_back({lesart.spalten.size(), teile.size(), std::string(text)});
  }
  lesart.spalten.insert(lesart.spalten.end(), gelesen.begin(), gelesen.end());
  return true;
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

bool leseTausender(std::string_view text, char& zeichen) {
  if (text == "\xc2\xa0" || text == "\xe2\x80\xaf") {
    zeichen = '\0';
    return true;
  }
  constexpr std::string_view kInZahlen = "0123456789+-eE\"\n";
  if (text.size() != 1 || kInZahlen.find(text[0]) != std::string_view::npos) {
    return false;
  }
  zeichen = text[0];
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
