#ifndef MESSREIHE_BERICHT_GRUNDZAHLEN_H
#define MESSREIHE_BERICHT_GRUNDZAHLEN_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bericht/Reihe.h"

namespace messreihe {

class Helferschar;

// The mean and spread of a series, as its report gives them.
struct Grundzahlen {
  double mittelwert = 0;
  double streuung = 0;
  // What the spread is the root of (abweichungsQuadrate), where it was summed for it.
  std::optional<double> quadratsumme = std::nullopt;
};

// The spread of anzahl values whose squared deviations from the mean sum to quadratsumme, as the
// library works it out: sqrt(quadratsumme) / n.
double streuungAus(double quadratsumme, std::int64_t anzahl);

// Works out a series' mean and spread; "" when its report can be written, else why not. The
// mean is the series' sum kept as its values came (Reihe::mittelwert), so one pass over the
// values, for the spread, is left.
std::string berechneGrundzahlen(Reihe& reihe, const std::string& spalte, Grundzahlen& grundzahlen);
// The same, and daneben, which needs only the mean, when the figures can be reported. The
// spread's sum is one addition after the other, so for a long series whose spread surely passes
// the checks it runs on a helper beside daneben, which then sees no quadratsumme.
std::string berechneGrundzahlen(Reihe& reihe, const std::string& spalte, Grundzahlen& grundzahlen,
                                Helferschar& schar, const std::function<void()>& daneben);

// Why the figures of anzahl values named spalte cannot be reported, "" when they can: no values,
// a mean or spread that is not finite, or a spread whose squared deviations fell below double's
// normal range. Only a spread below the square root of that range can come from such a sum, so
// unterlaufen (which may look at the values again) is asked only then.
std::string pruefeGrundzahlen(std::int64_t anzahl, const std::string& spalte,
                              const Grundzahlen& grundzahlen,
                              const std::function<bool()>& unterlaufen);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_GRUNDZAHLEN_H
