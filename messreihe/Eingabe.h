#ifndef MESSREIHE_EINGABE_H
#define MESSREIHE_EINGABE_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Fliessband.h"
#include "Satzleser.h"

namespace messreihe {

// A column the user selected: a number from 1, or (nummer 0) a name from the header.
struct Spaltenangabe {
  std::size_t nummer = 0;
  std::string name;
};

struct Lesart {
  std::size_t blockGroesse = std::size_t{1} << 20U;  // bytes a read asks for
  std::size_t faeden = 1;                            // helper threads that parse at most
  Fadenstart start = starteFaden;
  // With columns, each line is a record and these are its fields that are read; without, a
  // value may stand anywhere.
  std::vector<Spaltenangabe> spalten;
  // Told, once for each plain file, about how many values each column will get from it.
  std::function<void(std::size_t)> erwarte;
  Felder felder;
  bool dezimalkomma = false;
  bool kopf = false;  // the first line of each input that is not empty or a comment names columns
  bool luecken = false;  // a record without a selected field, or with it empty, is skipped
};

// Reads every input in the order given ("-" is standard input), in blocks of
// lesart.blockGroesse bytes, and hands the values to nimm in input order, a batch at a time.
// Returns "" when every input was read and every token is a value, else the message for the first
// that is not (without the program's name). A UTF-8 byte order mark at an input's start is
// skipped. erste, if given, gets the selected columns as the first input with a header (with
// lesart.kopf), or else the first input, has them.
//
// Parsing runs on up to lesart.faeden helper threads: a piece of input that starts after a line
// end starts with nothing open, so whole lines can be read apart from each other and their values
// put back in order. The values, and the message, are the same for any number of threads, also
// when none can be started. What nimm throws, and std::bad_alloc from any thread, comes out here.
std::string leseEingaben(const std::vector<std::string>& dateien, const Lesart& lesart,
                         const std::function<void(const Werte&)>& nimm,
                         Spaltenwahl* erste = nullptr);

// How a message names a selected column: "Spalte 3", or "Spalte 3 („Druck“)".
std::string spaltenName(const Spaltenwahl& wahl, std::size_t spalte);

}  // namespace messreihe

#endif  // MESSREIHE_EINGABE_H
