#ifndef MESSREIHE_BERICHT_TEXTFORM_H
#define MESSREIHE_BERICHT_TEXTFORM_H

#include <string>
#include <string_view>

namespace messreihe {

// In every format, a byte that is no part of UTF-8 becomes U+FFFD.

// The text with each byte that is no part of UTF-8 replaced by U+FFFD, so that every format
// holds valid UTF-8.
std::string alsUtf8(std::string_view text);

// A text in TSV: tab, line ends and the backslash escaped as \t, \n, \r and \\, other control
// bytes as \xNN; everything else, UTF-8 among it, as it is.
std::string tsvText(std::string_view text);

// A text in CSV as RFC 4180 quotes it, where it holds a separator, a quote or a line end; one
// that begins with =, +, -, @, a tab or a CR has a ' in front, so that no spreadsheet takes it
// for a formula.
std::string csvText(std::string_view text);

// A JSON string (RFC 8259): quote, backslash and control bytes escaped.
std::string jsonText(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_TEXTFORM_H
