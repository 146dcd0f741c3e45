#ifndef MESSREIHE_BERICHT_TEXTFORM_H
#define MESSREIHE_BERICHT_TEXTFORM_H

#include <string>
#include <string_view>

namespace messreihe {

// A text in TSV: tab, line ends and the backslash escaped as \t, \n, \r and \\, other control
// bytes as \xNN; everything else, UTF-8 among it, as it is.
std::string tsvText(std::string_view text);

// A text in CSV as RFC 4180 quotes it, where it holds a separator, a quote or a line end.
std::string csvText(std::string_view text);

// A JSON string (RFC 8259): quote, backslash and control bytes escaped, a byte that is no part of
// UTF-8 replaced by U+FFFD.
std::string jsonText(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_TEXTFORM_H
