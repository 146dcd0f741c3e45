#ifndef MESSREIHE_FUZZ_SCHLICHTEREGELN_H
#define MESSREIHE_FUZZ_SCHLICHTEREGELN_H

// The input's rules for tokens, line ends and comments, written plainly: what the fuzz target
// holds messreihe's reader against.

#include <lesen/Lesart.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The tokens as the input format defines them: runs of bytes other than space, tab, CR, LF,
// ';' and '#', with '#' up to the line's end left out.
inline std::vector<std::string> tokens(std::string_view eingabe) {
  std::vector<std::string> liste;
  std::string token;
  bool kommentar = false;
  for (const char zeichen : eingabe) {
    if (kommentar) {
      kommentar = zeichen != '\n';
      continue;
    }
    const bool trenner = std::strchr(" \t\r\n;#", zeichen) != nullptr && zeichen != '\0';
    if (!trenner) {
      token += zeichen;
      continue;
    }
    if (!token.empty()) {
      liste.push_back(token);
      token.clear();
    }
    kommentar = zeichen == '#';
  }
  if (!token.empty()) {
    liste.push_back(token);
  }
  return liste;
}

// The line ends of a file as messreihe reads them, made LF one byte after the other: CRs before
// a LF go, a CR before anything else is a LF, and a Ctrl-Z as the last byte is left out.
inline std::string mitLf(std::string_view eingabe) {
  if (!eingabe.empty() && eingabe.back() == '\x1a') {
    eingabe.remove_suffix(1);
  }
  std::string text;
  for (std::size_t i = 0; i < eingabe.size(); ++i) {
    if (eingabe[i] != '\r') {
      text += eingabe[i];
      continue;
    }
    std::size_t lauf = i;
    while (lauf < eingabe.size() && eingabe[lauf] == '\r') {
      ++lauf;
    }
    const bool vorLf = lauf < eingabe.size() && eingabe[lauf] == '\n';
    text.append(vorLf ? 1 : lauf - i, vorLf ? '\r' : '\n');
    i = lauf - 1;
  }
  return text;
}

// The rules for comments in a table, written plainly, line by line: a line whose first
// non-blank byte is the comment byte is blanked out, unless it begins inside a quoted field; a
// declared one anywhere, '#' (where it is no separator) only above the first line with content.
// Lines above abZeile are blanked whole. Quotes count outside comments.
inline std::string ohneKommentare(std::string_view text, const messreihe::Lesart& lesart) {
  const char trenner = lesart.trennung.zeichen;
  const char zeichen = lesart.kommentar != 0 ? lesart.kommentar : trenner == '#' ? '\0' : '#';
  const std::string_view leer = trenner == '\t' ? std::string_view(" \r") : " \t\r";
  std::string ergebnis;
  bool inQuotes = false;
  bool inhalt = false;
  for (std::size_t nummer = 1;; ++nummer) {
    const std::size_t ende = std::min(text.find('\n'), text.size());
    std::string zeile(text.substr(0, ende));
    const std::size_t erstes = zeile.find_first_not_of(leer);
    const bool kommentar = !inQuotes && erstes != std::string::npos && zeichen != 0 &&
                           zeile[erstes] == zeichen && (lesart.kommentar != 0 || !inhalt);
    if (nummer < lesart.abZeile || kommentar) {
      zeile.assign(zeile.size(), ' ');
    } else {
      inhalt = inhalt || inQuotes || erstes != std::string::npos;
      inQuotes = inQuotes != (std::count(zeile.begin(), zeile.end(), '"') % 2 == 1);
    }
    ergebnis += zeile;
    if (ende == text.size()) {
      return ergebnis;
    }
    ergebnis += '\n';
    text.remove_prefix(ende + 1);
  }
}

}  // namespace fuzz

#endif  // MESSREIHE_FUZZ_SCHLICHTEREGELN_H
