/*
 * Walks a blank-separated word list from blank to blank, to join its words with other separators
 * or to find one word's index.
 */
#include "basis/Woerter.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace messreihe {

namespace {

// The words joined by zwischen, the last two by vorDemLetzten.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the words, then the joints in order
std::string verbunden(std::string_view woerter, std::string_view zwischen,
                      std::string_view vorDemLetzten) {
  const std::size_t letztes = woerter.rfind(' ');
  std::string text;
  // "tsv csv json" has 12 characters and gives von 0, 4 and 8, then 13, which ends the loop. An
  // empty list passes once and gives "".
  for (std::size_t von = 0; von <= woerter.size();) {
    const std::size_t bis = std::min(woerter.find(' ', von), woerter.size());
    if (von != 0) {
      text += von == letztes + 1 ? vorDemLetzten : zwischen;
    }
    text += woerter.substr(von, bis - von);
    von = bis + 1;
  }
  return text;
}

}  // namespace

std::size_t stelleDesWorts(std::string_view woerter, std::string_view wort) {
  std::size_t stelle = 0;
  for (std::size_t von = 0; von <= woerter.size(); ++stelle) {
    const std::size_t bis = std::min(woerter.find(' ', von), woerter.size());
    // Whole words are compared, so "js" is not found in "csv json"; of equal words the first one's
    // index is returned.
    if (woerter.substr(von, bis - von) == wort) {
      return stelle;
    }
    von = bis + 1;
  }
  return std::string_view::npos;
}

std::string aufgezaehlt(std::string_view woerter) { return verbunden(woerter, ", ", " und "); }

std::string zurWahl(std::string_view woerter) { return verbunden(woerter, "|", "|"); }

}  // namespace messreihe
