#ifndef MESSREIHE_LESEN_EINGABEFORM_H
#define MESSREIHE_LESEN_EINGABEFORM_H

#include "lesen/Lesart.h"

namespace messreihe {

// What an input's first line with content decided of it: how its records split (the separator
// found there, a sheet's own, or the one given) and the selected columns as its header names
// them. Made once for the input, and handed to its readers (shared, as it is) with each piece;
// never changed after, so that a piece read on a helper, or a reading that goes on behind one
// (Fortsetzung), sees what the reading thread decided. Until that line is found, the input's
// form is the one the Lesart gives: its separator (or none yet), the columns by number.
struct Eingabeform {
  Trennung trennung;
  Spaltenwahl wahl;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_EINGABEFORM_H
