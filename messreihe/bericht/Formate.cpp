/*
 * Turns rows of figures into tsv, csv, JSON or JSON Lines text. Each row first becomes a list of
 * named, typed fields, chosen and ordered by Ausgabespalten alone, and then each field is written
 * as the format wants it. Since the choice does not depend on the row's values, the rows of a
 * table have the same fields, and the header taken from the first row fits them all. A figure
 * without meaning travels as NaN until it becomes an empty field. Histograms bypass the fields and
 * are added to JSON objects directly.
 */
#include "bericht/Formate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "bericht/Textform.h"
#include "bericht/Zahlschrift.h"

namespace messreihe {

namespace {

// The shortest form that reads back as the same double.
std::string genau(double wert) {
  char text[kZahlPlatz];
  // to_chars writes no terminating zero, so the string is built from the start and the returned
  // end.
  return {text, std::to_chars(text, text + kZahlPlatz, wert).ptr};
}

// A field of a row: a number, an integer, a text, a yes or no, or nothing.
struct Feld {
  // Says which of the value members below counts; the others keep their defaults and are not read.
  enum class Feldart : unsigned char { Zahl, Ganz, Text, Wahr, Leer };
  explicit Feld(std::string name, Feldart welche = Feldart::Leer)
      : schluessel(std::move(name)), art(welche) {}
  std::string schluessel;
  Feldart art;
  double zahl = 0;
  std::int64_t ganz = 0;
  std::string text;
  bool wahr = false;
};

// A NaN or infinite value leaves the field at Leer, which is written as null or as nothing.
// Callers pass NaN on purpose to keep a column whose figure is missing.
Feld zahlFeld(std::string schluessel, double wert) {
  Feld feld(std::move(schluessel));
  if (std::isfinite(wert)) {
    feld.art = Feld::Feldart::Zahl;
    feld.zahl = wert;
  }
  return feld;
}

Feld ganzFeld(const char* schluessel, std::int64_t wert) {
  Feld feld(schluessel, Feld::Feldart::Ganz);
  feld.ganz = wert;
  return feld;
}

Feld textFeld(std::string schluessel, std::string text) {
  Feld feld(std::move(schluessel), Feld::Feldart::Text);
  feld.text = std::move(text);
  return feld;
}

// Appends the figures in the order of the columns. k.quantile must hold a value for each
// probability in spalten.quantile, in the same order, since both are read with one index.
void statistikFelder(const Kennzahlen& k, Ausgabespalten spalten, std::vector<Feld>& liste) {
  for (const Feld& feld : {zahlFeld("minimum", k.minimum), zahlFeld("maximum", k.maximum),
                           zahlFeld("spannweite", k.spannweite), zahlFeld("median", k.median),
                           zahlFeld("q1", k.erstesQuartil), zahlFeld("q3", k.drittesQuartil)}) {
    liste.push_back(feld);
  }
  for (std::size_t i = 0; spalten.quantile != nullptr && i < spalten.quantile->size(); ++i) {
    // The probability becomes part of the key in its shortest form: 0.9 gives quantil_0.9.
    liste.push_back(zahlFeld("quantil_" + genau((*spalten.quantile)[i]), k.quantile[i]));
  }
  // Without any deviation from the mean, skewness and excess have no meaning, so both are left
  // empty.
  const bool streut = k.quadratsumme > 0;
  const double nan = std::nan("");
  for (const Feld& feld :
       {zahlFeld("standardabweichung_n", k.abweichungN),
        zahlFeld("standardabweichung_n1", k.abweichungN1), zahlFeld("unsicherheit", k.unsicherheit),
        zahlFeld("vertrauen_unten", k.vertrauenUnten), zahlFeld("vertrauen_oben", k.vertrauenOben),
        zahlFeld("summe", k.summe), zahlFeld("variationskoeffizient", k.variationskoeffizient),
        zahlFeld("schiefe", streut ? k.schiefe : nan),
        zahlFeld("exzess", streut ? k.exzess : nan)}) {
    liste.push_back(feld);
  }
}

// Appends the same six fields whether or not there is a comparison, so a first series with v null
// still lines up with the others. The difference needs only a comparison; the remaining figures
// also need it to be bestimmt.
void vergleichFelder(const Vergleich* v, std::vector<Feld>& liste) {
  const double nan = std::nan("");
  const bool bestimmt = v != nullptr && v->bestimmt;
  liste.push_back(zahlFeld("differenz", v != nullptr ? v->differenz : nan));
  liste.push_back(zahlFeld("differenz_unten", bestimmt ? v->unten : nan));
  liste.push_back(zahlFeld("differenz_oben", bestimmt ? v->oben : nan));
  liste.push_back(zahlFeld("freiheitsgrade", bestimmt ? v->freiheitsgrade : nan));
  liste.push_back(zahlFeld("p", bestimmt ? v->p : nan));
  Feld unterschied("unterschied");
  if (bestimmt) {
    unterschied.art = Feld::Feldart::Wahr;
    unterschied.wahr = v->unterschied;
  }
  liste.push_back(unterschied);
}

// Builds the row's fields in column order. The caller must supply what spalten asks for: a text in
// zeile.gruppe for each of the gruppenteile, and kennzahlen that is not null when statistik is
// set.
std::vector<Feld> ausgabefelder(const Ausgabezeile& zeile, Ausgabespalten spalten) {
  std::vector<Feld> liste = {ganzFeld("nummer", static_cast<std::int64_t>(zeile.nummer))};
  if (spalten.datei) {
    liste.push_back(textFeld("datei", zeile.datei));
  }
  for (std::size_t j = 0; spalten.gruppenteile != nullptr && j < spalten.gruppenteile->size();
       ++j) {
    liste.push_back(textFeld((*spalten.gruppenteile)[j], zeile.gruppe[j]));
  }
  if (spalten.spalte) {
    // An unknown column number still takes its place as an empty field; leaving it out would shift
    // the rest of the row.
    liste.push_back(zeile.spalte > 0 ? ganzFeld("spalte", static_cast<std::int64_t>(zeile.spalte))
                                     : Feld("spalte"));
  }
  liste.push_back(textFeld("name", zeile.name));
  liste.push_back(ganzFeld("anzahl", zeile.anzahl));
  liste.push_back(ganzFeld("fehlend", zeile.fehlend));
  liste.push_back(zahlFeld("mittelwert", zeile.mittelwert));
  liste.push_back(zahlFeld("streuung", zeile.streuung));
  if (spalten.statistik) {
    statistikFelder(*zeile.kennzahlen, spalten, liste);
  }
  if (spalten.vergleich) {
    vergleichFelder(zeile.vergleich, liste);
  }
  return liste;
}

// A number as the format writes it: in JSON exactly, in tsv and csv with stellen digits, in csv
// with the decimal comma.
std::string zahlText(double wert, Format format, int stellen) {
  // JSON ignores stellen. The comma is put in afterwards, so csv has it with kGenau too: 0.5
  // becomes 0,5.
  std::string text = json(format) || stellen == kGenau ? genau(wert) : alsZahlText(wert, stellen);
  if (format == Format::Csv) {
    std::replace(text.begin(), text.end(), '.', ',');
  }
  return text;
}

// Keys and values both pass through here in tsv and csv, so a header name is escaped like any
// other text.
std::string textText(std::string_view text, Format format) {
  switch (format) {
    case Format::Json:
    case Format::Jsonl:
      return jsonText(text);
    case Format::Csv:
      return csvText(text);
    case Format::Tsv:
    case Format::Bericht:
      break;
  }
  return tsvText(text);
}

// A field as the format writes it.
std::string feldText(const Feld& feld, Format format, int stellen) {
  const bool alsJson = json(format);
  switch (feld.art) {
    case Feld::Feldart::Zahl:
      return zahlText(feld.zahl, format, stellen);
    case Feld::Feldart::Ganz:
      // Counts and numbers are written in full, whatever stellen says.
      return std::to_string(feld.ganz);
    case Feld::Feldart::Text:
      return textText(feld.text, format);
    case Feld::Feldart::Wahr:
      return alsJson ? (feld.wahr ? "true" : "false") : (feld.wahr ? "ja" : "nein");
    case Feld::Feldart::Leer:
      break;
  }
  return alsJson ? "null" : "";
}

// Digits up to which a bound is written without an exponent, as %.17g has it.
constexpr int kJsonStellen = 17;

// Class k lies between bounds k and k + 1, so neighbours repeat the same bound text. The bounds
// stand unquoted, as JSON numbers; a histogram without classes gives an empty array.
std::string jsonHistogramm(const Histogramm& histogramm) {
  std::string text = "[";
  for (int k = 0; k < histogramm.klassen(); ++k) {
    // The bounds as the text report has them: the decimals themselves.
    text += std::string(k > 0 ? ", " : "") + "{\"von\": " + histogramm.grenzText(k, kJsonStellen) +
            ", \"bis\": " + histogramm.grenzText(k + 1, kJsonStellen) +
            ", \"anzahl\": " + std::to_string(histogramm.anzahl(k)) + "}";
  }
  return text + "]";
}

}  // namespace

// The word's position picks the format from kFormatfolge: csv is at position 1, which is
// Format::Csv. On an unknown word format keeps its value.
bool leseFormat(std::string_view text, Format& format) {
  const std::size_t stelle = stelleDesWorts(kFormatwoerter, text);
  if (stelle == std::string_view::npos) {
    return false;
  }
  format = kFormatfolge[stelle];
  return true;
}

namespace {

// JSON: an array of an object a series; JSON Lines: an object a line.
std::string jsonTabelle(const std::vector<Ausgabezeile>& zeilen, Ausgabespalten spalten,
                        bool zeilenweise) {
  std::string text = zeilenweise ? "" : "[";
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    // In the array the comma goes before each object but the first, so none trails after the last.
    // No rows give an empty array, or an empty text for JSON Lines.
    text += zeilenweise ? "{" : i == 0 ? "\n{" : ",\n{";
    const char* trenner = "";
    for (const Feld& feld : ausgabefelder(zeilen[i], spalten)) {
      // Format::Json serves JSON Lines as well, as the two differ only in what surrounds the
      // objects; the 0 for stellen has no effect here.
      text +=
          std::string(trenner) + jsonText(feld.schluessel) + ": " + feldText(feld, Format::Json, 0);
      trenner = ", ";
    }
    // Unlike a figure without meaning, a missing histogram drops its key altogether instead of
    // writing null.
    if (zeilen[i].histogramm != nullptr) {
      text += ", \"histogramm\": " + jsonHistogramm(*zeilen[i].histogramm);
    }
    text += zeilenweise ? "}\n" : "}";
  }
  return zeilenweise ? text : text + "\n]\n";
}

}  // namespace

std::string tabelle(Format format, const std::vector<Ausgabezeile>& zeilen, Ausgabespalten spalten,
                    int stellen) {
  if (json(format)) {
    return jsonTabelle(zeilen, spalten, format == Format::Jsonl);
  }
  std::string text;
  // The comma is the decimal mark in csv, so the fields are parted by a semicolon.
  const char trenner = format == Format::Csv ? ';' : '\t';
  const char* const zeilenende = format == Format::Csv ? "\r\n" : "\n";
  if (format == Format::Csv) {
    text = "\xef\xbb\xbf";  // the byte order mark, by which a spreadsheet knows UTF-8
  }
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const std::vector<Feld> liste = ausgabefelder(zeilen[i], spalten);
    // The header comes from the first row's keys, so without rows there is none: tsv is then empty
    // and csv holds only the byte order mark.
    if (i == 0) {
      for (std::size_t k = 0; k < liste.size(); ++k) {
        text += (k > 0 ? std::string(1, trenner) : std::string()) +
                textText(liste[k].schluessel, format);
      }
      text += zeilenende;
    }
    for (std::size_t k = 0; k < liste.size(); ++k) {
      text +=
          (k > 0 ? std::string(1, trenner) : std::string()) + feldText(liste[k], format, stellen);
    }
    text += zeilenende;
  }
  return text;
}

}  // namespace messreihe
