#ifndef MESSREIHE_KOMMANDO_PRUEFUNG_H
#define MESSREIHE_KOMMANDO_PRUEFUNG_H

#include <string>

#include "kommando/Optionen.h"

namespace messreihe {

// What the options say together, once all are read; the message when they do not fit, "" when
// they do.
std::string pruefeZusammen(const Optionen& optionen);

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_PRUEFUNG_H
