// libFuzzer target for the reader of messreihe. The first byte chooses how the rest is read:
// bit 0 the decimal comma, the other bits the block size (1 to 128 bytes), so that every split
// point of a value, a comment or a CRLF gets tried. Beyond "no crash, no sanitizer report" it
// checks two properties and aborts, showing the input, when one fails:
//  - the answer (the values, or the refusal with its line and what it shows) is the same for
//    the input read in small blocks as for the input read whole;
//  - every value accepted is, to the bit, what strtod gives for its token in the C locale
//    (with ',' for '.' under the decimal comma), the tokens cut out here independently.

#include <Leser.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Bloecke.h"

namespace {

// The tokens as the input format defines them: runs of bytes other than space, tab, CR, LF,
// ';' and '#', with '#' up to the line's end left out.
std::vector<std::string> tokens(std::string_view eingabe) {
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

[[noreturn]] void zeige(const char* was, std::string_view eingabe, std::size_t block,
                        bool dezimalkomma) {
  std::fprintf(stderr, "%s (block %zu, decimal comma %d), input: \"%s\"\n", was, block,
               dezimalkomma ? 1 : 0, messreihe::sichtbar(eingabe).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) {
    return 0;
  }
  const bool dezimalkomma = (daten[0] & 1U) != 0;
  const std::size_t block = 1 + (daten[0] >> 1U);
  const std::string_view eingabe(reinterpret_cast<const char*>(daten) + 1, groesse - 1);

  const Ergebnis ganz = liesInBloecken(eingabe, eingabe.size() + 1, dezimalkomma);
  if (!(liesInBloecken(eingabe, block, dezimalkomma) == ganz)) {
    zeige("the answer depends on the block size", eingabe, block, dezimalkomma);
  }

  const std::vector<std::string> liste = tokens(eingabe);
  // Accepted, every token is a value; refused, the values are those before the refused token.
  if (ganz.angenommen ? ganz.werte.size() != liste.size() : ganz.werte.size() >= liste.size()) {
    zeige("the reader's values do not match the input's tokens", eingabe, block, dezimalkomma);
  }
  for (std::size_t i = 0; i < ganz.werte.size(); ++i) {
    std::string token = liste[i];
    if (dezimalkomma) {
      for (char& zeichen : token) {
        zeichen = zeichen == ',' ? '.' : zeichen;
      }
    }
    char* ende = nullptr;
    const double erwartet = std::strtod(token.c_str(), &ende);
    if (*ende != '\0' || bits(erwartet) != bits(ganz.werte[i])) {
      zeige("a value differs from strtod's", eingabe, block, dezimalkomma);
    }
  }
  return 0;
}
