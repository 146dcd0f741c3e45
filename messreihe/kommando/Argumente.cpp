#include "kommando/Argumente.h"

#include <algorithm>
#include <string>
#include <utility>

#include "basis/Meldung.h"
#include "lesen/Zahl.h"
#include "lesen/Zeichensatz.h"

namespace messreihe {

namespace {

constexpr int kHoechstensZeile = 1000000;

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

std::string leseKommentar(std::string_view text, char& kommentar) {
  if (text.size() != 1 || text[0] <= ' ' || text[0] > '~' || text[0] == '"' ||
      (text[0] >= '0' && text[0] <= '9') ||
      std::string_view("+-.,").find(text[0]) != std::string_view::npos) {
    return "ungültiges Kommentarzeichen „" + sichtbar(text) +
           "“: ein Zeichen wie # oder %, kein Leerzeichen, kein Anführungszeichen und keines, mit "
           "dem eine Zahl beginnt";
  }
  kommentar = text[0];
  return "";
}

std::string pruefeKommentar(const Lesart& lesart) {
  if (lesart.kommentar == 0) {
    return "";
  }
  if (lesart.spalten.empty()) {
    return "--kommentar gilt nur mit --spalte";
  }
  if (lesart.trennung.ist(lesart.kommentar)) {
    return "--kommentar und --trenner mit demselben Zeichen „" +
           sichtbar(std::string(1, lesart.kommentar)) + "“";
  }
  return "";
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

// P of --quantile: numbers read as values are, with '.', from 0 to 1.
std::string leseQuantile(std::string_view text, std::vector<double>& p) {
  for (const std::string_view teil : teileAnKommas(text)) {
    double wert = 0;
    if (!alsZahl(teil, '.', wert) || !(wert >= 0 && wert <= 1)) {
      return "ungültige Wahrscheinlichkeit „" + sichtbar(teil) +
             "“ für --quantile: erlaubt sind Zahlen von 0 bis 1, etwa 0.9 oder 0.05,0.95";
    }
    p.push_back(wert + 0.0);  // -0 is 0
  }
  return "";
}

// TEXT of --fehlwert: read as the values are, so that -9.999,0 is -9999 under -d --tausender
// as the file writes it; blanks and quotes are never part of a field. One that is no value so
// keeps what a point or a comma made of it before (-999.0 under -d), and its text.
bool leseFehlwert(std::string_view text, Fehlwerte& fehlwerte, char dezimalzeichen,
                  char tausender) {
  if (text.empty() || text.size() > kMaxZahlLaenge ||
      text.find_first_of(" \t\"\r\n") != std::string_view::npos) {
    return false;
  }
  fehlwerte.gegeben.emplace_back(text);
  double wert = 0;
  std::string ungruppiert;
  if (alsZahl(text, dezimalzeichen, tausender, ungruppiert, wert)) {
    fehlwerte.zahlen.push_back(wert);
    return true;
  }
  fehlwerte.texte.emplace_back(text);
  if (alsZahl(text, '.', wert) || alsZahl(text, ',', wert)) {
    fehlwerte.zahlen.push_back(wert);
  }
  return true;
}

void leseFehlwerteWieWerte(Lesart& lesart) {
  Fehlwerte neu;
  for (const std::string& text : lesart.fehlwerte.gegeben) {
    leseFehlwert(text, neu, lesart.dezimalzeichen(), lesart.tausenderzeichen());
  }
  lesart.fehlwerte = std::move(neu);
}

namespace {

// Whether name ends in ".svg", in any case.
bool istSvg(std::string_view name) {
  constexpr std::string_view kEndung = ".svg";
  if (name.size() <= kEndung.size()) {
    return false;
  }
  const std::string_view ende = name.substr(name.size() - kEndung.size());
  return std::equal(ende.begin(), ende.end(), kEndung.begin(),
                    [](char a, char b) { return (a | 0x20) == b; });
}

}  // namespace

std::string leseZeichensatz(std::string_view text, std::string& zeichensatz) {
  if (!kenntZeichensatz(std::string(text))) {
    return "unbekannter Zeichensatz „" + sichtbar(text) +
           "“: einer, den iconv kennt, etwa ISO-8859-1, CP1252, CP850 oder UTF-16LE";
  }
  zeichensatz = std::string(text);
  return "";
}

std::string leseBlatt(std::string_view text, std::string& blatt) {
  if (text.empty() || text.find_first_not_of('0') == std::string_view::npos) {
    return "ungültiges Blatt „" + sichtbar(text) +
           "“: der Name eines Blatts der Arbeitsmappe, oder seine Nummer ab 1";
  }
  blatt = std::string(text);
  return "";
}

std::string leseBild(std::string_view text, std::string& bild) {
  if (!istSvg(text)) {
    return "ungültiges Bild „" + sichtbar(text) +
           "“: messreihe schreibt SVG, der Name endet auf .svg (etwa --bild=werte.svg)";
  }
  bild = std::string(text);
  return "";
}

}  // namespace messreihe
