#ifndef MESSREIHE_EINGABE_H
#define MESSREIHE_EINGABE_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace messreihe {

struct Lesart {
  bool dezimalkomma = false;
  std::size_t blockGroesse = std::size_t{1} << 20U;  // bytes a read asks for
  std::size_t faeden = 1;                            // threads that parse at most
};

// Reads every input in the order given ("-" is standard input), in blocks of
// lesart.blockGroesse bytes, and hands the values to nimm in input order, a batch at a time.
// Returns "" when every input was read and every token is a value, else the message for the first
// that is not (without the program's name).
//
// Parsing runs on up to lesart.faeden threads: a piece of input that starts after a line end starts
// with nothing open, so whole lines can be read apart from each other and their values put
// back in order. The values, and the message, are the same for any number of threads.
std::string leseEingaben(const std::vector<std::string>& dateien, const Lesart& lesart,
                         const std::function<void(const std::vector<double>&)>& nimm);

}  // namespace messreihe

#endif  // MESSREIHE_EINGABE_H
