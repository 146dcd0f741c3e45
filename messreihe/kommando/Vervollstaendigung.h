#ifndef MESSREIHE_KOMMANDO_VERVOLLSTAENDIGUNG_H
#define MESSREIHE_KOMMANDO_VERVOLLSTAENDIGUNG_H

#include <string>

#include "kommando/Optionstabelle.h"

namespace messreihe {

// messreihe's bash completion for the options: a script that defines _messreihe and binds it
// to messreihe with complete(1). It offers the options' names after "-", each option's words
// as its argument (also after "="), nothing where the argument is a number or a column, and
// file names otherwise and after "--". Built into the build tree, not run at completion time.
std::string vervollstaendigung(Optionsliste optionen);

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_VERVOLLSTAENDIGUNG_H
