#include "kommando/Spaltenargumente.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "basis/Meldung.h"
#include "basis/Woerter.h"
#include "kommando/Argumente.h"

namespace messreihe {

namespace {

constexpr int kHoechstensSpalte = 1000000;

bool nurZiffern(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name in quotes, as a CSV header quotes it ("1", "a ""b"""): the name, else nothing.
bool inAnfuehrung(std::string_view text, std::string& name) {
  if (text.size() < 3 || text.front() != '"' || text.back() != '"') {
    return false;
  }
  name.clear();
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    name += text[i];
    if (text[i] == '"' && text[i + 1] == '"') {
      ++i;
    }
  }
  return true;
}

// One column of SPALTE: a number from 1 (#N a number only), a name, or a name in quotes (never
// a number); false where it is none of them.
bool leseSpalte(std::string_view text, Spaltenangabe& spalte) {
  int nummer = 0;
  const bool raute = !text.empty() && text.front() == '#';
  if (leseZahl(raute ? text.substr(1) : text, kHoechstensSpalte, nummer)) {
    spalte = {static_cast<std::size_t>(nummer), "", raute};
    return true;
  }
  spalte = {0, std::string(text)};
  return inAnfuehrung(text, spalte.name) || (!text.empty() && !nurZiffern(text));
}

// Whether a part of SPALTE says itself what it is: #N or a name in quotes.
bool eindeutig(std::string_view teil) {
  return !teil.empty() && (teil.front() == '#' || teil.front() == '"');
}

}  // namespace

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

// SPALTE of --spalte: numbers from 1 and names, separated by ','; false with the message. Where
// a comma stands beside a name, the argument may be one name, commas and all, as the header
// decides; where a part could not be a column, it can only be one name.
bool leseSpalten(std::string_view text, Lesart& lesart, std::string& fehler) {
  std::string name;
  if (inAnfuehrung(text, name) && text.find("\",\"") == std::string_view::npos) {
    lesart.spalten.push_back({0, name});  // one name, commas and all
    return true;
  }
  const std::vector<std::string_view> teile = teileAnKommas(text);
  std::vector<Spaltenangabe> gelesen(teile.size());
  std::size_t falsch = teile.size();  // the first part that is no column
  bool mitNamen = false;
  bool liste = false;  // a part in a form of its own makes the argument a list
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (!leseSpalte(teile[i], gelesen[i]) && falsch == teile.size()) {
      falsch = i;
    }
    mitNamen = mitNamen || (!teile[i].empty() && !nurZiffern(teile[i]));
    liste = liste || eindeutig(teile[i]);
  }
  mitNamen = mitNamen && !liste;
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

std::string leseGruppe(std::string_view text, bool zeit, Lesart& lesart) {
  const char* const option = zeit ? "--zeit" : "--gruppe";
  Gruppenteil teil;
  teil.zeit = zeit;
  if (text.empty()) {
    return std::string(option) + " braucht eine Spalte: eine Nummer ab 1 oder einen Namen";
  }
  if (!leseSpalte(text, teil.spalte)) {
    return std::string("ungültige Spalte „") + sichtbar(text) + "“ für " + option +
           ": eine Nummer ab 1 oder ein Name aus der Kopfzeile";
  }
  if (zeit && std::any_of(lesart.gruppen.begin(), lesart.gruppen.end(),
                          [](const Gruppenteil& t) { return t.zeit; })) {
    return "--zeit nur einmal: die Zeitstempel einer Spalte teilen die Datensätze ein";
  }
  lesart.gruppen.push_back(std::move(teil));
  return "";
}

std::string leseSpanne(std::string_view text, Spanne& je) {
  const std::size_t stelle = stelleDesWorts(kSpannenwoerter, text);
  if (stelle == std::string_view::npos) {
    return "ungültige Zeitspanne „" + sichtbar(text) + "“ für --je: erlaubt sind " +
           aufgezaehlt(kSpannenwoerter);
  }
  je = kSpannenfolge[stelle];
  return "";
}

std::string leseZeitformat(std::string_view text, std::string& format) {
  if (text.find('%') == std::string_view::npos || text.find('\0') != std::string_view::npos) {
    return "ungültiges Zeitformat „" + sichtbar(text) +
           "“: ein Format wie bei strptime(3), etwa %d.%m.%Y %H:%M oder %m/%d/%y %I:%M:%S %p";
  }
  format = std::string(text);
  return "";
}

}  // namespace messreihe
