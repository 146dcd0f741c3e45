/*
 * Turns the XML events of a spreadsheet's content into rows of cells for schrift. A cell's start
 * tag settles its type and, where an attribute carries it, its value; otherwise the text events up
 * to its end tag supply it. Filled cells collect in reihe, which is written when the row ends. A
 * row repeated too often for one step halts the parser, and wiederhole must use up rest before
 * parsing goes on, since the next row clears reihe.
 */
#include "mappe/OdsInhalt.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#include "mappe/Blattleser.h"

namespace messreihe {

namespace {

constexpr std::string_view kOffice = ":office:1.0";
constexpr std::string_view kTabelle = ":table:1.0";
constexpr std::string_view kText = ":text:1.0";

bool imRaum(std::string_view raum, std::string_view ende) {
  return raum.size() >= ende.size() && raum.substr(raum.size() - ende.size()) == ende;
}

// A missing, unreadable, zero or negative count gives 1. Large counts pass through uncapped, so
// callers bound them.
std::size_t wiederholt(const char** attribute, std::string_view name,
                       std::string_view raum = kTabelle) {
  const char* text = attribut(attribute, name, raum);
  const long anzahl = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
  return anzahl > 0 ? static_cast<std::size_t>(anzahl) : 1;
}

}  // namespace

void OdsInhalt::anfang(std::string_view name, const char** attribute) {
  const std::string_view art = lokal(name);
  const std::string_view raum = namensraum(name);
  if (imRaum(raum, kTabelle)) {
    // tiefe counts nested tables too, but only an outermost one enters namen and can be chosen;
    // namen.back() therefore stays the active table's name until its end.
    if (art == "table" && tiefe++ == 0) {
      const char* tabelle = attribut(attribute, "name", kTabelle);
      namen.emplace_back(tabelle != nullptr ? tabelle : "");
      aktiv = istGewaehlt(wahl, namen.size() - 1, namen.back());
    } else if (aktiv && art == "table-row") {
      zeilenWiederholung = wiederholt(attribute, "number-rows-repeated");
      reihe.clear();
      spalte = 0;
    } else if (aktiv && (art == "table-cell" || art == "covered-table-cell")) {
      beginneZelle(attribute);
    }
  } else if (inZelle && sammeln && imRaum(raum, kText)) {
    beiText(art, attribute);
  }
}

void OdsInhalt::ende(std::string_view name) {
  const std::string_view art = lokal(name);
  if (art == "table" && imRaum(namensraum(name), kTabelle)) {
    if (--tiefe == 0 && aktiv) {
      aktiv = false;
      gefunden = true;
      blatt = namen.back();
      // Nothing after the chosen table is needed, so parsing stops here.
      xml->halteAn();
    }
  } else if (aktiv && (art == "table-cell" || art == "covered-table-cell") && inZelle) {
    endeZelle();
  } else if (aktiv && art == "table-row") {
    endeReihe();
  }
}

// Stops early when the step's text is full and still returns true; rest tells whether rows remain.
// False means a cell could not be written.
bool OdsInhalt::wiederhole() {
  while (rest > 0 && schrift.text().size() < kSchrittText) {
    if (!schreibeReihe()) {
      return false;
    }
    --rest;
  }
  return true;
}

// With a value attribute the displayed text is ignored: a percentage shown as 25 % is taken as its
// value 0.25. A cell of no known type stays empty.
void OdsInhalt::beginneZelle(const char** attribute) {
  using Zellart = Blattschrift::Zellart;
  inZelle = true;
  absaetze = 0;
  spaltenWiederholung = wiederholt(attribute, "number-columns-repeated");
  zelle = Zelle{};
  const char* typ = attribut(attribute, "value-type", kOffice);
  const char* berechnet = attribut(attribute, "value-type", "calcext:1.0");
  const std::string_view art = typ != nullptr ? typ : "";
  sammeln = false;
  // Tested ahead of the office type, so an error cell is kept as an error whatever that says; its
  // code is in the displayed text.
  if (berechnet != nullptr && std::string_view(berechnet) == "error") {
    zelle.art = Zellart::Fehler;
    sammeln = true;
  } else if (art == "float" || art == "percentage" || art == "currency") {
    nimmZahl(attribut(attribute, "value", kOffice));
  } else if (art == "date" || art == "time") {
    const char* wert = attribut(attribute, art == "date" ? "date-value" : "time-value", kOffice);
    zelle.art = Zellart::Datum;
    zelle.text = wert == nullptr ? "" : art == "date" ? wert : Blattschrift::uhrzeit(wert);
  } else if (art == "boolean") {
    const char* wert = attribut(attribute, "boolean-value", kOffice);
    zelle.art = Zellart::Wahrheit;
    zelle.text = wert != nullptr && std::string_view(wert) == "true" ? "WAHR" : "FALSCH";
  } else if (art == "string") {
    const char* wert = attribut(attribute, "string-value", kOffice);
    if (wert != nullptr) {
      zelle.text = wert;
    } else {
      sammeln = true;
    }
  }
}

void OdsInhalt::nimmZahl(const char* wert) {
  double zahl = 0;
  const std::string_view text = wert != nullptr ? wert : "";
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
  // The whole text must be a number: 12a stops before the a and aborts, as does a missing value.
  if (fehler != std::errc() || ende != text.data() + text.size()) {
    xml->brichAb("keine Zahl „" + std::string(text) + "“ in Zeile " + std::to_string(zeile + 1) +
                 " von „" + namen.back() + "“");
    return;
  }
  zelle.art = Blattschrift::Zellart::Zahl;
  zelle.text = Blattschrift::zahl(zahl);
}

void OdsInhalt::beiText(std::string_view art, const char** attribute) {
  // Paragraphs are separated, not ended, by a line break: a and b give a\nb, and the first adds
  // nothing.
  if ((art == "p" && absaetze++ > 0) || art == "line-break") {
    zelle.text += '\n';
  } else if (art == "s") {
    // The cap keeps a huge count from filling memory with blanks.
    zelle.text.append(std::min(wiederholt(attribute, "c", kText), kMaxMappenSpalten), ' ');
  } else if (art == "tab") {
    zelle.text += '\t';
  }
}

void OdsInhalt::endeZelle() {
  inZelle = false;
  // Empty cells only move spalte on, so a long empty run costs no entries and may pass the last
  // column.
  if (!zelle.text.empty()) {
    if (spalte + spaltenWiederholung > kMaxMappenSpalten) {
      xml->brichAb("eine Zelle nach Spalte " + std::to_string(kMaxMappenSpalten));
      return;
    }
    for (std::size_t i = 0; i < spaltenWiederholung; ++i) {
      zelle.spalte = spalte + i;
      reihe.push_back(zelle);
    }
  }
  // Adding at most one more than the limit avoids overflow, yet still makes a filled cell after an
  // overlong run fail the check above. After a filled A and three repeated empties, spalte is 1 +
  // 3 = 4, column E.
  spalte += std::min(spaltenWiederholung, kMaxMappenSpalten + 1);
}

void OdsInhalt::endeReihe() {
  // Empty rows are only counted, however many, so later rows keep their number.
  if (reihe.empty()) {
    zeile += zeilenWiederholung;
    return;
  }
  rest = zeilenWiederholung;
  if (!wiederhole()) {
    return;
  }
  if (rest > 0) {
    xml->halteAn();  // the rest a step at a time
  }
}

bool OdsInhalt::schreibeReihe() {
  for (const Zelle& z : reihe) {
    if (!schrift.zelle(zeile, z.spalte, z.art, z.text)) {
      xml->brichAb(schrift.fehler());
      // Leaves nothing pending, so the failed row is not tried again.
      rest = 0;
      return false;
    }
  }
  ++zeile;
  return true;
}

}  // namespace messreihe
