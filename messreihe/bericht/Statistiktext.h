#ifndef MESSREIHE_BERICHT_STATISTIKTEXT_H
#define MESSREIHE_BERICHT_STATISTIKTEXT_H

#include <string>
#include <string_view>
#include <vector>

#include "bericht/Statistik.h"

namespace messreihe {

// The name of the quantile at probability p: "90-%-Quantil".
std::string quantilName(double p);

// The lines of --statistik in the German report, after the empty line before them; p are the
// probabilities of k's further quantiles.
std::string statistikText(const Kennzahlen& k, const std::vector<double>& p, int stellen);

// The lines of --vergleich for a series against the first; the names as the headings show them.
std::string vergleichText(std::string_view name, std::string_view ersterName, const Vergleich& v,
                          int stellen);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_STATISTIKTEXT_H
