#ifndef MESSREIHE_FUZZ_ALSDATEI_H
#define MESSREIHE_FUZZ_ALSDATEI_H

#include <basis/Helfer.h>
#include <basis/Meldung.h>
#include <lesen/Eingabe.h>
#include <lesen/Gruppen.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Bloecke.h"

namespace fuzz {

[[noreturn]] inline void zeige(const char* was, std::string_view eingabe, std::size_t block,
                               bool dezimalkomma) {
  std::fprintf(stderr, "%s (block %zu, decimal comma %d), input: \"%s\"\n", was, block,
               dezimalkomma ? 1 : 0, messreihe::sichtbar(eingabe).c_str());
  std::abort();
}

// What leseEingaben makes of the input as a file read in blocks of the given size, on the
// reading thread alone or, with helfer, parsed on three helpers: the message, then each
// column's values.
inline std::string alsDatei(std::string_view eingabe, const messreihe::Lesart& lesart,
                            std::size_t block, messreihe::Werteschub& werte,
                            messreihe::Helferschar* helfer = nullptr,
                            messreihe::Fehlende* fehlend = nullptr,
                            std::vector<std::string>* schluessel = nullptr) {
  const int datei = memfd_create("eingabe", MFD_CLOEXEC);
  if (datei < 0 ||
      write(datei, eingabe.data(), eingabe.size()) != static_cast<ssize_t>(eingabe.size())) {
    std::abort();
  }
  messreihe::Werteablage sammler;
  std::string meldung =
      messreihe::leseEingaben({"/proc/self/fd/" + std::to_string(datei)}, lesart,
                              {block, helfer != nullptr ? std::size_t{3} : 0, helfer}, sammler);
  // With groups, each key's lists, as a model of them has them.
  werte = sammler.gruppen.spalten > 0 ? messreihe::jeSchluessel(sammler.werte, sammler.gruppen)
                                      : std::move(sammler.werte);
  if (fehlend != nullptr) {
    *fehlend = std::move(sammler.fehlend);
  }
  if (schluessel != nullptr) {
    *schluessel = messreihe::alleSchluessel(sammler.gruppen);
  }
  close(datei);
  return meldung;
}

inline bool gleich(const messreihe::Werteschub& a, const messreihe::Werteschub& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].size() != b[k].size()) {
      return false;
    }
    for (std::size_t i = 0; i < a[k].size(); ++i) {
      if (bits(a[k][i]) != bits(b[k][i])) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace fuzz

#endif  // MESSREIHE_FUZZ_ALSDATEI_H
