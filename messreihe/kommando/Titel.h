#ifndef MESSREIHE_KOMMANDO_TITEL_H
#define MESSREIHE_KOMMANDO_TITEL_H

#include <cstddef>
#include <string>
#include <vector>

#include "bericht/Bericht.h"
#include "kommando/Optionen.h"
#include "lesen/Lesart.h"

namespace messreihe {

// What the reading of a group of inputs (all, or a file with --je-datei) leaves for the names of
// its series: the columns as it had them, the key's columns after them, and with groups each key
// in the order of its series (Gruppen.h's encoding).
struct Gelesen {
  Spaltenwahl wahl;
  std::vector<std::string> schluessel;
};

// The names of each series: a column, a file (--je-datei), or a file's column, each with its
// group. Each group of inputs has its series one after the other: each key's, or without keys
// one for each of its columns.
std::vector<Reihentitel> titel(const Optionen& optionen, const std::vector<Gelesen>& gelesen,
                               std::size_t anzahl);

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_TITEL_H
