#ifndef MESSREIHE_BASIS_MELDUNG_H
#define MESSREIHE_BASIS_MELDUNG_H

#include <cstddef>
#include <string>
#include <string_view>

namespace messreihe {

// One line on standard error, "messreihe: " text grund, in one write so that another writer
// cannot split it. It allocates nothing, so it can say that memory ran out.
void melde(std::string_view text, std::string_view grund = {});

// The length of the valid UTF-8 sequence at text's start, which must not be empty (1 for
// ASCII; not overlong, no surrogate, up to U+10FFFF); 0 for none.
std::size_t utf8Laenge(std::string_view text);

// Appends a code point (up to U+10FFFF) to ziel in UTF-8.
void haengeUtf8An(std::string& ziel, char32_t punkt);

// text as a terminal may show it: valid UTF-8 as it is written; control bytes, invalid
// sequences, characters that show nothing or turn the text around, and the backslash as \xNN,
// so that input can neither send control sequences nor fake an escape.
std::string sichtbar(std::string_view text);

// A limit as a message names it, from the constant itself: "1 MiB", "1 bis 17".
std::string alsGroesse(std::size_t bytes);
std::string alsBereich(long von, long bis);

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_MELDUNG_H
