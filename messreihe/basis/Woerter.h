#ifndef MESSREIHE_BASIS_WOERTER_H
#define MESSREIHE_BASIS_WOERTER_H

#include <cstddef>
#include <string>
#include <string_view>

namespace messreihe {

// The words an option chooses from, written in one place, separated by single blanks: its parser
// looks a word up there, the completion and the help offer them, a refusal names them.

constexpr std::size_t anzahlWoerter(std::string_view woerter) {
  std::size_t anzahl = woerter.empty() ? 0 : 1;
  for (const char zeichen : woerter) {
    anzahl += zeichen == ' ' ? 1 : 0;
  }
  return anzahl;
}

// The word's place among them from 0, or npos where it is none of them.
std::size_t stelleDesWorts(std::string_view woerter, std::string_view wort);

// "tsv, csv, json und jsonl", for a refusal.
std::string aufgezaehlt(std::string_view woerter);

// "stunde|tag|woche", for the help and a hint.
std::string zurWahl(std::string_view woerter);

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_WOERTER_H
