#ifndef MESSREIHE_KOMMANDO_HILFE_H
#define MESSREIHE_KOMMANDO_HILFE_H

#include <string>
#include <string_view>

#include "kommando/Optionstabelle.h"

namespace messreihe {

// What --hilfe shows: how to call the program, its options and its exit status.
std::string hilfe();

// The lines of --hilfe that list the options, each entry with its names and its text.
std::string optionsHilfe(Optionsliste optionen);

// What --version shows: the program's name and version nummer, the copyright line, the licence.
std::string version(std::string_view nummer, std::string_view copyright);

// After a wrong option: where to learn more, on standard error.
void schreibeHinweis();

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_HILFE_H
