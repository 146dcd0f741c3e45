/*
 * Turns the XML events of a worksheet into cells of a Blattschrift. Blattteil keeps the current
 * row and column, gathers a cell's text, and writes the cell at its end tag, when type, style and
 * value are known; shared texts and date styles come from Xlsxwissen, which must be filled before.
 * Stueckteil stands in front of it where a piece is parsed on its own, and passes on what lies
 * within sheetData. Both report trouble by stopping the parser, so setze() must come before the
 * first event.
 */
#include "mappe/XlsxBlatt.h"

#include <array>
#include <charconv>

#include "mappe/Mappe.h"
#include "mappe/Zeilenkopf.h"

namespace messreihe {

namespace {

// The whole text must be a number: "12" gives 12, while "", "-1", "12a" and a number too large
// fail. On "12a" wert has become 12 all the same, so it must not be used after false.
bool zahlAus(std::string_view text, std::size_t& wert) {
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  return fehler == std::errc() && ende == text.data() + text.size();
}

// Whether a start tag's names need namespaces: a prefix, or a namespace declared. The prefix
// xml, which no document declares, is bound alike with and without them where only attributes
// the reader does not take have it (xml:space="preserve" of a text), not of a row or a cell.
bool mitNamensraum(std::string_view name, const char** attribute) {
  if (name.find(':') != std::string_view::npos) {
    return true;
  }
  const bool zeileOderZelle = name == "row" || name == "c";
  // The list alternates names and values and ends with nullptr, hence steps of two.
  for (const char** a = attribute; *a != nullptr; a += 2) {
    const std::string_view attributName(*a);
    const std::size_t doppelpunkt = attributName.find(':');
    if (attributName == "xmlns" || (doppelpunkt != std::string_view::npos &&
                                    (zeileOderZelle || attributName.substr(0, 4) != "xml:" ||
                                     attributName.find(':', 4) != std::string_view::npos))) {
      return true;
    }
  }
  return false;
}

}  // namespace

// A value stands in v, or for an inline text in one or more t, which are joined: "ab" and "c" give
// "abc". Text of other elements, such as a formula in f, is not gathered.
void Blattteil::anfang(std::string_view name, const char** attribute) {
  const std::string_view art = lokal(name);
  if (art == "row") {
    beginneZeile(attribute);
  } else if (art == "c") {
    beginneZelle(attribute);
  } else if (art == "v" || (art == "t" && !lautschrift)) {
    sammeln = true;
  } else if (art == "rPh") {
    lautschrift = true;
  }
}

void Blattteil::ende(std::string_view name) {
  const std::string_view art = lokal(name);
  if (art == "v" || art == "t") {
    sammeln = false;
  } else if (art == "rPh") {
    lautschrift = false;
  } else if (art == "c") {
    schreibe();
    // A next cell without a reference then follows on: after C2 it is D2.
    ++spalte;
  }
}

// Rows count from 0 here and from 1 in the sheet: r="5" gives zeile 4, and a row without r after
// it gives 5. r="0" counts as no number, since neu - 1 would wrap round. Once a continuation has
// seen a numbered row, later rows can be counted again.
void Blattteil::beginneZeile(const char** attribute) {
  const char* nummer = attribut(attribute, "r");
  std::size_t neu = 0;
  const bool genannt = nummer != nullptr && zahlAus(nummer, neu) && neu > 0;
  if (!genannt && zeileOffen) {
    xml->brichAb("eine Zeile ohne ihre Nummer");
    return;
  }
  zeileOffen = false;
  // A row without its number follows the row before; the first such is row 1.
  zeile = genannt ? neu - 1 : begonnen ? zeile + 1 : 0;
  spalte = 0;
  begonnen = true;
}

// A missing type and one not known here are both taken as a number.
Blattteil::Typ Blattteil::typAus(const char* typ) {
  const std::string_view art = typ != nullptr ? typ : "n";
  if (art == "s") {
    return Typ::Geteilt;
  }
  if (art == "inlineStr" || art == "str") {
    return Typ::Text;
  }
  if (art == "b") {
    return Typ::Wahrheit;
  }
  if (art == "e") {
    return Typ::Fehler;
  }
  return art == "d" ? Typ::Datum : Typ::Zahl;
}

void Blattteil::beginneZelle(const char** attribute) {
  // r, t and s in one pass, the first of each by its local name, as attribut() finds them.
  std::array<const char*, 3> werte{};
  for (const char** a = attribute; *a != nullptr; a += 2) {
    const std::string_view name = lokal(*a);
    // The position in "rts" is the slot in werte, in the order it is unpacked below; npos, like 3,
    // fails the range check.
    const std::size_t welcher = name.size() == 1 ? std::string_view("rts").find(name[0]) : 3;
    if (welcher < werte.size() && werte.at(welcher) == nullptr) {
      werte.at(welcher) = a[1];
    }
  }
  const auto [bezug, typ, stil] = werte;
  std::size_t neu = 0;
  // Without a readable reference the counted column stands.
  if (bezug != nullptr && spalteAusBezug(bezug, neu)) {
    spalte = neu;
  }
  zellTyp = typAus(typ);
  zellStil = 0;
  // A failed zahlAus() can leave the leading digits in zellStil, so it is set back to 0.
  if (stil != nullptr && !zahlAus(stil, zellStil)) {
    zellStil = 0;
  }
  wert.clear();
}

void Blattteil::schreibe() {
  using Zellart = Blattschrift::Zellart;
  const std::size_t zeilenNummer = begonnen ? zeile : 0;
  bool gut = true;
  switch (zellTyp) {
    case Typ::Geteilt: {
      std::size_t index = 0;
      // The value is an index from 0 into the shared texts: with three of them, 2 is the last that
      // passes.
      if (!zahlAus(wert, index) || index >= wissen.texte.size()) {
        xml->brichAb("Zelle " + zellName() + ": kein gemeinsamer Text " + wert);
        return;
      }
      gut = schrift.zelle(zeilenNummer, spalte, Zellart::Text, wissen.texte[index]);
      break;
    }
    case Typ::Text:
      gut = schrift.zelle(zeilenNummer, spalte, Zellart::Text, wert);
      break;
    case Typ::Wahrheit:
      gut = wert.empty() ||
            schrift.zelle(zeilenNummer, spalte, Zellart::Wahrheit, wert == "1" ? "WAHR" : "FALSCH");
      break;
    case Typ::Fehler:
      gut = schrift.zelle(zeilenNummer, spalte, Zellart::Fehler, wert);
      break;
    case Typ::Datum:
      gut = schrift.zelle(zeilenNummer, spalte, Zellart::Datum, wert);
      break;
    case Typ::Zahl:
      // A cell may have a style and no value; nothing is written for it.
      if (wert.empty()) {
        return;
      }
      if (!schreibeZahl()) {
        return;
      }
      break;
  }
  if (!gut) {
    xml->brichAb("Zelle " + zellName() + ": " + schrift.fehler());
  }
}

// A number cell, as the shortest text of its double or as a date by its style.
bool Blattteil::schreibeZahl() {
  using Zellart = Blattschrift::Zellart;
  const std::size_t zeilenNummer = begonnen ? zeile : 0;
  // A style past the end of the table counts as no date.
  const bool datum = zellStil < wissen.datumsStile.size() && wissen.datumsStile[zellStil];
  bool gut = true;
  // A date has to go through the double below, however its number is written.
  if (!datum && Blattschrift::istKuerzeste(wert)) {
    gut = schrift.zelle(zeilenNummer, spalte, Zellart::Zahl, wert);  // most numbers, as written
  } else {
    double zahl = 0;
    const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), zahl);
    if (fehler != std::errc() || ende != wert.data() + wert.size()) {
      xml->brichAb("Zelle " + zellName() + ": keine Zahl „" + wert + "“");
      return false;
    }
    gut = datum ? schrift.zelle(zeilenNummer, spalte, Zellart::Datum,
                                Blattschrift::datum(zahl, wissen.basis1904))
                : schrift.zelle(zeilenNummer, spalte, Zellart::Zahl, Blattschrift::zahl(zahl));
  }
  if (!gut) {
    xml->brichAb("Zelle " + zellName() + ": " + schrift.fehler());
  }
  return gut;
}

// zeile 1 and spalte 3 give D2.
std::string Blattteil::zellName() const {
  return spaltenBuchstaben(spalte) + std::to_string(zeile + 1);
}

void Stueckteil::pruefeAussen(std::string_view name) {
  const std::string_view art = lokal(name);
  if (art == "row" || art == "c" || art == "v" || art == "t" || art == "rPh") {
    xml->brichAb("ein Element " + std::string(art) + " außerhalb von sheetData");
  }
}

void Stueckteil::anfang(std::string_view name, const char** attribute) {
  // The start tag of the first sheetData is not checked, as tiefe is 0 and vorbei false there.
  // raeume lets brauchteRaeume() tell this stop from the others.
  if (ohneNamensraeume && (tiefe > 0 || vorbei) && mitNamensraum(name, attribute)) {
    raeume = true;
    xml->brichAb("ein Name mit Präfix im Stück");  // to be parsed with namespaces
    return;
  }
  const bool blattdaten = lokal(name) == "sheetData";
  // A second sheetData is not entered: tiefe stays 0, so a row in it stops the parser.
  if (tiefe == 0 && (!blattdaten || vorbei)) {
    pruefeAussen(name);
    return;
  }
  // Nested ones are counted, so that an inner end tag does not end the outer: with two open, the
  // first end leaves tiefe 1.
  if (blattdaten) {
    ++tiefe;
    if (tiefe == 1) {
      return;
    }
  }
  ziel.anfang(name, attribute);
}

void Stueckteil::ende(std::string_view name) {
  if (tiefe == 0) {
    pruefeAussen(name);
    return;
  }
  if (lokal(name) == "sheetData") {
    --tiefe;
    if (tiefe == 0) {
      vorbei = true;
      return;
    }
  }
  ziel.ende(name);
}

}  // namespace messreihe
