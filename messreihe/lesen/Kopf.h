#ifndef MESSREIHE_LESEN_KOPF_H
#define MESSREIHE_LESEN_KOPF_H

#include <string>
#include <vector>

#include "lesen/Ablehnung.h"
#include "lesen/Lesart.h"

namespace messreihe {

// The columns selected, with each of lesart.ganzeNamen decided by a header of these names: one
// column where it names the whole argument, else the argument's parts as a list (or, where the
// header lacks a part, one column where a name begins with the whole argument).
std::vector<Spaltenangabe> entscheideSpalten(const Lesart& lesart,
                                             const std::vector<std::string>& namen);

// Once an input's header (wahl from loeseKopf) decided lesart.ganzeNamen, the columns it
// decided are the selection for every input after it.
void folgeDemKopf(Lesart& lesart, const Spaltenwahl& wahl);

// The columns as selected before (or without) a header names them: numbers, and names past
// every field.
Spaltenwahl ohneKopf(const std::vector<Spaltenangabe>& angaben);

// What a header line, split as trennung has it, says of the selected columns: the field of each
// name, and the name of each column, for the messages. False, with the reason in grund, when it
// does not say enough.
bool loeseKopf(const std::string& kopfzeile, const Lesart& lesart, const Trennung& trennung,
               Spaltenwahl& wahl, Ablehnung& grund);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_KOPF_H
