/*
 * Makes text of unknown bytes fit for TSV, CSV and JSON output. The three format functions first
 * pass it through alsUtf8 and then go byte by byte, which cannot split a character: in UTF-8 the
 * bytes of longer sequences are 0x80 or above and match none of the escaped ones.
 */
#include "bericht/Textform.h"

#include <cstddef>

#include "basis/Meldung.h"

namespace messreihe {

std::string alsUtf8(std::string_view text) {
  std::string aus;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t laenge = utf8Laenge(text.substr(i));
    if (laenge == 0) {
      aus += "\xef\xbf\xbd";
      // One byte at a time, so that a valid character right after a bad byte is kept.
      ++i;
    } else {
      aus.append(text.substr(i, laenge));
      i += laenge;
    }
  }
  return aus;
}

std::string tsvText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string aus;
  for (const char zeichen : alsUtf8(text)) {
    // Where char is signed, a byte such as 0xc3 would be negative and pass for a control byte.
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

std::string csvText(std::string_view text) {
  std::string zelle = alsUtf8(text);
  // A spreadsheet takes a cell that begins so for a formula, or a number; the ' keeps it text.
  if (!zelle.empty() &&
      std::string_view("=+-@\t\r").find(zelle.front()) != std::string_view::npos) {
    // Put in before the quoting, so that it stands inside the quotes: =a;b becomes "'=a;b".
    zelle.insert(0, 1, '\'');
  }
  if (zelle.find_first_of(";\"\r\n") == std::string::npos) {
    return zelle;
  }
  std::string aus = "\"";
  for (const char zeichen : zelle) {
    aus += zeichen;
    if (zeichen == '"') {
      aus += '"';
    }
  }
  return aus + '"';
}

std::string jsonText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string aus = "\"";
  for (const char zeichen : alsUtf8(text)) {
    const auto byte = static_cast<unsigned char>(zeichen);
    if (byte == '"' || byte == '\\') {
      aus += {'\\', zeichen};
    } else if (byte < 0x20) {
      aus += "\\u00";
      aus += {kHex[byte >> 4U], kHex[byte & 0xfU]};
    } else {
      aus += zeichen;
    }
  }
  return aus + '"';
}

}  // namespace messreihe
