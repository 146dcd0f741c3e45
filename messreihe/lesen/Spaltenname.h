#ifndef MESSREIHE_LESEN_SPALTENNAME_H
#define MESSREIHE_LESEN_SPALTENNAME_H

#include <cstddef>
#include <string>

#include "lesen/Lesart.h"

namespace messreihe {

// How a message names a selected column: "Spalte 3", or "Spalte 3 („Druck“)"; and how a report
// is headed with it: "Spalte 3", or "Spalte 3: Druck", the name made visible (or as given, for
// --ausgabe).
std::string spaltenName(const Spaltenwahl& wahl, std::size_t spalte);
std::string spaltenUeberschrift(const Spaltenwahl& wahl, std::size_t spalte, bool zeigbar = true);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_SPALTENNAME_H
