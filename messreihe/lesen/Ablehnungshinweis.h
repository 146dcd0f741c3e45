#ifndef MESSREIHE_LESEN_ABLEHNUNGSHINWEIS_H
#define MESSREIHE_LESEN_ABLEHNUNGSHINWEIS_H

#include <string_view>

namespace messreihe {

// What a refused token looks like, for the hint its message gives. Each looks at the token alone;
// where it stands decides which hint fits.

// A word, no number: no digit, no blank, and something to show. Loggers and spreadsheets write
// such for a reading they do not have: unavailable, unknown, OL, ---, ∞, inf.
bool wieEinWort(std::string_view token);

// A value with a unit after it, as a spreadsheet's number format writes it: "23,3 °C", "5V",
// "12 %".
bool mitEinheit(std::string_view token, char dezimalzeichen);

// A unit as an oscilloscope or logger writes it in a row under the header: "Volt", "(V)", "[s]",
// "°C".
bool wieEineEinheit(std::string_view token);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ABLEHNUNGSHINWEIS_H
