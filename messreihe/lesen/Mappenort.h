#ifndef MESSREIHE_LESEN_MAPPENORT_H
#define MESSREIHE_LESEN_MAPPENORT_H

#include <string>

#include "lesen/Ablehnung.h"
#include "lesen/Lesart.h"

namespace messreihe {

// Where in a sheet a refusal is, as its message says it instead of a line: "Blatt „Messung“,
// Zelle D2" for a selected column, "Blatt „Messung“, Zeile 2" otherwise. blatt: as
// Mappe::blattAnzeige gives it.
std::string mappenStelle(const Ablehnung& grund, const Spaltenwahl& wahl, const Lesart& lesart,
                         const std::string& blatt);

// A hint for a cell that holds no value, where the reader of tables has none: a date, a
// boolean, an error of a formula. "" where it has none to give.
std::string mappenHinweis(const Ablehnung& grund);

// The message for a refusal in a sheet: its cell named instead of a line, and the hint of
// mappenHinweis where the reader of tables gives none.
std::string mappenMeldung(const Ablehnung& grund, const Fundort& ort, const std::string& blatt);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_MAPPENORT_H
