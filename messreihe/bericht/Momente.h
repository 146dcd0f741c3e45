#ifndef MESSREIHE_BERICHT_MOMENTE_H
#define MESSREIHE_BERICHT_MOMENTE_H

#include <cstddef>
#include <vector>

#include "bericht/Statistik.h"

namespace messreihe {

// The sum of the values and the sample skewness G1 and excess kurtosis G2 (as datamash's sskew
// and skurt) into k, from the mean and the sum of squared deviations already in it. The
// deviations are taken in units of the standard deviation, so that no power of them overflows;
// the values are summed in blocks on up to helfer helpers from schar, the same for any number.
void momente(Helferschar& schar, const std::vector<double>& werte, Kennzahlen& k,
             std::size_t helfer);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_MOMENTE_H
