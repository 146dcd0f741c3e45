#ifndef MESSREIHE_LESEN_SATZFELDER_H
#define MESSREIHE_LESEN_SATZFELDER_H

#include <cstddef>
#include <string_view>

#include "lesen/Felder.h"

namespace messreihe {

// A record's fields counted against its header's; Satzfelder.cpp also makes of them the
// decision on a refusal (Satzleser::lehneAb): a record with more or fewer fields than its header
// is refused as such, or skipped (Satzleser::ueberspringeSatz); and counts the fields of a
// record as the reader walked them (Satzleser::felderIm).
//
// A record's fields, and how many of them reach up to its last that is not empty: empty fields
// at its end are no fields too many (Excel writes a ';' for each column of the used range).
struct Feldzahl {
  std::size_t anzahl = 0;
  std::size_t belegt = 0;
  const char* zuviel = nullptr;  // the first field past ab that is not empty
  bool fehler = false;
};

Feldzahl zaehleFelder(std::string_view satz, const Trennung& trennung, std::size_t ab);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_SATZFELDER_H
