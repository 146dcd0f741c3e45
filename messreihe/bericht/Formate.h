#ifndef MESSREIHE_BERICHT_FORMATE_H
#define MESSREIHE_BERICHT_FORMATE_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Woerter.h"
#include "bericht/Histogramm.h"
#include "bericht/Statistik.h"

namespace messreihe {

// How the figures are written: the German report, or a row a series for scripts and
// spreadsheets.
enum class Format : unsigned char { Bericht, Tsv, Csv, Json, Jsonl };

// The formats of --ausgabe, by name and in the same order.
inline constexpr std::string_view kFormatwoerter = "tsv csv json jsonl";
inline constexpr Format kFormatfolge[] = {Format::Tsv, Format::Csv, Format::Json, Format::Jsonl};
static_assert(anzahlWoerter(kFormatwoerter) == std::size(kFormatfolge));

// FORMAT of --ausgabe; false when it is none of kFormatwoerter.
bool leseFormat(std::string_view text, Format& format);

// Whether the format writes JSON: an array, or an object a line.
inline bool json(Format format) { return format == Format::Json || format == Format::Jsonl; }

// What a row of a series holds; which figures are written, Ausgabespalten says. The comparison is
// null for the first series, which the others are compared with.
struct Ausgabezeile {
  std::size_t nummer = 0;           // from 1
  std::string datei;                // with --je-datei and --spalte: the file
  std::vector<std::string> gruppe;  // with groups: the key, a text a part
  std::size_t spalte = 0;  // with --spalte: the column's number from 1; 0 where none is known
  std::string name;        // as given: the column's name, else the file's or the inputs'
  std::int64_t anzahl = 0;
  std::int64_t fehlend = 0;  // values skipped as missing
  double mittelwert = 0;
  double streuung = 0;
  const Kennzahlen* kennzahlen = nullptr;
  const Vergleich* vergleich = nullptr;
  const Histogramm* histogramm = nullptr;  // JSON only
};

struct Ausgabespalten {
  bool statistik = false;
  bool vergleich = false;
  bool datei = false;                             // a field for the file
  bool spalte = false;                            // a field for the column's number
  const std::vector<double>* quantile = nullptr;  // the probabilities of further quantiles
  // With groups: a field for each part of the key, so named, before the column's fields.
  const std::vector<std::string>* gruppenteile = nullptr;
};

// Numbers in the shortest form that reads back as the same double.
constexpr int kGenau = 0;

// Every row in the format, with a header line for tsv and csv. Numbers in tsv and csv have
// stellen significant digits (kGenau: as JSON, as many as read back exactly). A figure without
// meaning is an empty field, or null.
std::string tabelle(Format format, const std::vector<Ausgabezeile>& zeilen, Ausgabespalten spalten,
                    int stellen);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_FORMATE_H
