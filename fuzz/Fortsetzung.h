#ifndef MESSWERTE_FUZZ_FORTSETZUNG_H
#define MESSWERTE_FUZZ_FORTSETZUNG_H

// A reading that goes on from a place an earlier reading told (leseEingabenAb), as the two
// passes of a short report do behind the values they held: from each place, the answer must be
// the whole reading's, its values those after the place's and its message the same.

#include <lesen/Eingabe.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A value's bits, which tell NaNs and zeros apart.
inline std::uint64_t bitsVon(double wert) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &wert, sizeof bits);
  return bits;
}

// Gathers the values as Werteablage does, and each place told with each column's count there.
class Stellenablage : public messreihe::Werteablage {
 public:
  struct Eintrag {
    messreihe::Lesestelle stelle;
    std::vector<std::size_t> anzahl;
  };

  [[nodiscard]] bool fragtStellen() const override { return true; }
  void stelle(const messreihe::Lesestelle& stelle) override {
    Eintrag eintrag{stelle, {}};
    for (const std::vector<double>& spalte : werte) {
      eintrag.anzahl.push_back(spalte.size());
    }
    stellen.push_back(std::move(eintrag));
  }

  std::vector<Eintrag> stellen;
};

// Whether reading on from the first, a middle and the last place of a whole reading of dateien
// gives its answer: ganz the whole reading's values and message.
inline bool fortsetzbarWieGanz(const std::vector<std::string>& dateien,
                               const messreihe::Lesart& lesart,
                               const messreihe::Abstimmung& abstimmung, const Stellenablage& ganz,
                               const std::string& meldung) {
  const std::vector<Stellenablage::Eintrag>& stellen = ganz.stellen;
  for (const std::size_t i : {std::size_t{0}, stellen.size() / 2, stellen.size() - 1}) {
    if (i >= stellen.size()) {
      continue;
    }
    messreihe::Werteablage rest;
    if (messreihe::leseEingabenAb(dateien, lesart, abstimmung, rest, stellen[i].stelle) !=
        meldung) {
      return false;
    }
    for (std::size_t k = 0; k < std::max(ganz.werte.size(), rest.werte.size()); ++k) {
      const std::vector<double> leer;
      const std::vector<double>& alle = k < ganz.werte.size() ? ganz.werte[k] : leer;
      const std::vector<double>& danach = k < rest.werte.size() ? rest.werte[k] : leer;
      const std::size_t vorher = k < stellen[i].anzahl.size() ? stellen[i].anzahl[k] : 0;
      if (alle.size() != vorher + danach.size() ||
          !std::equal(danach.begin(), danach.end(),
                      alle.begin() + static_cast<std::ptrdiff_t>(vorher),
                      [](double a, double b) { return bitsVon(a) == bitsVon(b); })) {
        return false;
      }
    }
  }
  return true;
}

// The text as a file read whole, then from its places on: whether each gives its answer.
inline bool fortsetzbar(std::string_view text, const messreihe::Lesart& lesart,
                        const messreihe::Abstimmung& abstimmung) {
  const int datei = memfd_create("fortsetzung", MFD_CLOEXEC);
  if (datei < 0 || write(datei, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    std::abort();
  }
  const std::vector<std::string> dateien = {"/proc/self/fd/" + std::to_string(datei)};
  Stellenablage ganz;
  const std::string meldung = messreihe::leseEingaben(dateien, lesart, abstimmung, ganz);
  const bool gleich = fortsetzbarWieGanz(dateien, lesart, abstimmung, ganz, meldung);
  close(datei);
  return gleich;
}

}  // namespace fuzz

#endif  // MESSWERTE_FUZZ_FORTSETZUNG_H
