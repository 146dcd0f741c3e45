#ifndef MESSREIHE_KOMMANDO_HILFE_H
#define MESSREIHE_KOMMANDO_HILFE_H

#include <string>

namespace messreihe {

// What --hilfe shows: how to call the program, its options and its exit status.
std::string hilfe();

// After a wrong option: where to learn more, on standard error.
void schreibeHinweis();

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_HILFE_H
