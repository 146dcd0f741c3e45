#ifndef MESSREIHE_LESEN_KOPFSUCHE_H
#define MESSREIHE_LESEN_KOPFSUCHE_H

#include <cstddef>
#include <string>
#include <vector>

#include "lesen/Lesart.h"

namespace messreihe {

// Where the names of a header that lacks one would be found, for the hint of its refusal.

// Each splits its lines as trennung has it: the separator given, or (Trennung::zuFinden) the one
// found on each line.

// Whether a line, as a header, has every column selected.
bool kopfPasst(const std::string& zeile, const Lesart& lesart, const Trennung& trennung);

// The common character set, other than UTF-8 and Windows-1252, under which the header's bytes
// have every name selected: CP850, MACINTOSH, ISO-8859-15, UTF-16LE or UTF-16BE (without a byte
// order mark); "" for none. Only a header that is no plain UTF-8 is tried.
std::string zeichensatzMitNamen(const std::string& roh, const Lesart& lesart,
                                const Trennung& trennung);

// The first of the lines (as the input has them, in UTF-8 or Windows-1252) that has every name
// selected, joined to the next while a quote is open in it, from 1; 0 for none.
std::size_t zeileMitNamen(const std::vector<std::string>& zeilen, const Lesart& lesart,
                          const Trennung& trennung);

// Of the lines (after a header), the first whose field feld, from 0, is a value: where the
// values begin under rows of units; from 1, 0 for none.
std::size_t zeileMitWert(const std::vector<std::string>& zeilen, const Lesart& lesart,
                         const Trennung& trennung, std::size_t feld);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_KOPFSUCHE_H
