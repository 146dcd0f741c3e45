#ifndef MESSWERTE_TESTS_SAMMLER_H
#define MESSWERTE_TESTS_SAMMLER_H

#include <lesen/Eingabe.h>

#include <cstddef>
#include <vector>

// Gathers what leseEingaben hands over: each column's values after each other, for the unit
// tests and the fuzzer.
class Sammler : public messreihe::Empfaenger {
 public:
  explicit Sammler(std::size_t spalten) : werte(spalten) {}

  void nimm(const messreihe::Werteschub& neu) override {
    for (std::size_t k = 0; k < neu.size(); ++k) {
      werte[k].insert(werte[k].end(), neu[k].begin(), neu[k].end());
    }
  }

  messreihe::Werteschub werte;
};

#endif  // MESSWERTE_TESTS_SAMMLER_H
