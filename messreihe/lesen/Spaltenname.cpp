/*
 * Words a selected column for messages and for report headings, through one shared helper that
 * leaves the name out when it is empty.
 */
#include "lesen/Spaltenname.h"

#include <string>
#include <string_view>

#include "basis/Meldung.h"

namespace messreihe {

namespace {

// "Spalte 3", and with a name: "Spalte 3", vor, the name (made visible, or as given), nach.
std::string benenne(const Spaltenwahl& wahl, std::size_t spalte, std::string_view vor,
                    std::string_view nach, bool zeigbar = true) {
  // Field numbers count from 0, the text from 1: a stored 2 gives "Spalte 3".
  std::string text = "Spalte " + std::to_string(wahl.feldnummern[spalte] + 1);
  const std::string& name = wahl.namen[spalte];
  if (!name.empty()) {
    text.append(vor).append(zeigbar ? sichtbar(name) : name).append(nach);
  }
  return text;
}

}  // namespace

std::string spaltenName(const Spaltenwahl& wahl, std::size_t spalte) {
  // Tested first, since benenne would add 1 to this marker and print it as a column number.
  if (wahl.feldnummern[spalte] == Spaltenwahl::kUngenannt) {
    return "Spalte „" + sichtbar(wahl.namen[spalte]) + "“";
  }
  return benenne(wahl, spalte, " („", "“)");
}

std::string spaltenUeberschrift(const Spaltenwahl& wahl, std::size_t spalte, bool zeigbar) {
  return benenne(wahl, spalte, ": ", "", zeigbar);
}

}  // namespace messreihe
