#include "bericht/Textform.h"

#include <cstddef>

namespace messreihe {

namespace {

// The length of the UTF-8 sequence at text[i], or 0 where it is none (RFC 3629: no surrogates,
// nothing above U+10FFFF, no overlong forms).
std::size_t utf8Laenge(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const auto folge = [&](std::size_t k) {
    return i + k < text.size() && (byte(k) & 0xC0U) == 0x80U;
  };
  const unsigned erstes = byte(0);
  if (erstes < 0x80U) {
    return 1;
  }
  if (erstes >= 0xC2U && erstes <= 0xDFU) {
    return folge(1) ? 2 : 0;
  }
  if (erstes >= 0xE0U && erstes <= 0xEFU) {
    if (!folge(1) || !folge(2) || (erstes == 0xE0U && byte(1) < 0xA0U) ||
        (erstes == 0xEDU && byte(1) >= 0xA0U)) {
      return 0;
    }
    return 3;
  }
  if (erstes >= 0xF0U && erstes <= 0xF4U) {
    if (!folge(1) || !folge(2) || !folge(3) || (erstes == 0xF0U && byte(1) < 0x90U) ||
        (erstes == 0xF4U && byte(1) >= 0x90U)) {
      return 0;
    }
    return 4;
  }
  return 0;
}

}  // namespace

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
    const std::size_t laenge = utf8Laenge(text, i);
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
