#ifndef MESSREIHE_KOMMANDO_LAUF_H
#define MESSREIHE_KOMMANDO_LAUF_H

#include <string_view>

#include "kommando/Optionen.h"

namespace messreihe {

// The report the options ask for: reads every input into the series, works out each column's
// report and writes them. Returns the exit status; a fault is said on standard error.
int berichte(const Optionen& optionen);

// Writes text to standard output, as --hilfe and --version do; returns the exit status.
int gibAus(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_LAUF_H
