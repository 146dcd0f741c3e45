#include "bericht/Textform.h"

#include <cstddef>

#include "basis/Meldung.h"

namespace messreihe {

// A text in TSV: tab, line ends and the backslash escaped as \t, \n, \r and \\, other control
// bytes as \xNN; everything else, UTF-8 among it, as it is.
std::string tsvText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string aus;
  for (const char zeichen : text) {
    const auto byte = static_cast<unsigned char>(zeichen);
    switch (zeichen) {
      case '\t':
        aus += "\\t";
        break;
      case '\n':
        aus += "\\n";
        break;
      case '\r':
        aus += "\\r";
        break;
      case '\\':
        aus += "\\\\";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          aus += {'\\', 'x', kHex[byte >> 4U], kHex[byte & 0xfU]};
        } else {
          aus += zeichen;
        }
    }
  }
  return aus;
}

// A text in CSV as RFC 4180 quotes it, where it holds a separator, a quote or a line end.
std::string csvText(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string aus = "\"";
  for (const char zeichen : text) {
    aus += zeichen;
    if (zeichen == '"') {
      aus += '"';
    }
  }
  return aus + '"';
}

// A JSON string (RFC 8259): quote, backslash and control bytes escaped, a byte that is no part of
// UTF-8 replaced by U+FFFD.
std::string jsonText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string aus = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t laenge = utf8Laenge(text.substr(i));
    if (laenge == 0) {
      aus += "\xef\xbf\xbd";
      ++i;
      continue;
    }
    if (byte == '"' || byte == '\\') {
      aus += {'\\', static_cast<char>(byte)};
    } else if (byte < 0x20) {
      aus += "\\u00";
      aus += {kHex[byte >> 4U], kHex[byte & 0xfU]};
    } else {
      aus.append(text.substr(i, laenge));
    }
    i += laenge;
  }
  return aus + '"';
}

}  // namespace messreihe
