#ifndef MESSREIHE_KOMMANDO_OPTIONSTABELLE_H
#define MESSREIHE_KOMMANDO_OPTIONSTABELLE_H

#include <cstddef>
#include <string>
#include <string_view>

#include "kommando/Optionen.h"

namespace messreihe {

// Whether an option takes an argument. A short form of an option whose argument may be left out
// takes none (-K), so that -K2 is no line number.
enum class Argument { Keins, Pflicht, Wahl };

// What bash completes as an option's argument: nothing (a number, a column), the words of a
// fixed list, or file names.
enum class Ergaenzung { Nichts, Woerter, Dateien };

// Takes the option's argument (nullptr where it was left out) into optionen; the message where
// it does not do, else "".
using Setzer = std::string (*)(const char* argument, Optionen& optionen);

// One option, all that is written of it: getopt_long's names, --hilfe's lines and bash's
// completion come from here. The fields stand in the order a row of the table reads, whatever
// padding that costs a table of a few dozen entries.
struct Optionseintrag {  // NOLINT(clang-analyzer-optin.performance.Padding)
  const char* name;      // the long name without "--"
  const char* auchName;  // a second long name for the same option ("help"), or nullptr
  char kurz;             // the short form's letter, 0 for none
  Argument argument;
  std::string_view platzhalter;  // the argument in --hilfe; "" shows the words, a|b|c
  Ergaenzung ergaenzung;
  std::string_view woerter;  // with Ergaenzung::Woerter: the words, separated by blanks
  Setzer setze;              // nullptr for an option that is a command of its own
  Befehl befehl;             // Befehl::Bericht, or the command (--hilfe, --version)
  // --hilfe's text, lines separated by '\n'; "" shows the option beside the one before
  std::string_view hilfe;
};

// The options in the order --hilfe lists them.
struct Optionsliste {
  const Optionseintrag* anfang;
  std::size_t anzahl;
  [[nodiscard]] const Optionseintrag* begin() const { return anfang; }
  [[nodiscard]] const Optionseintrag* end() const { return anfang + anzahl; }
};

Optionsliste optionstabelle();

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_OPTIONSTABELLE_H
