#ifndef MESSREIHE_BERICHT_ZAEHLUNG_H
#define MESSREIHE_BERICHT_ZAEHLUNG_H

// The passes of the selection of ranks (bericht/Rangwahl.cpp): the values counted into classes
// of their integer forms, or gathered, range by range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "basis/Fliessband.h"

namespace messreihe {

constexpr std::uint64_t kVorzeichen = std::uint64_t{1} << 63U;

// A double as an unsigned integer of the same order: negative numbers have their bits turned
// over, positive ones the sign bit set. -0 comes right before +0.
inline std::uint64_t schluessel(double wert) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &wert, sizeof bits);
  return (bits & kVorzeichen) != 0 ? ~bits : bits | kVorzeichen;
}

inline double ausSchluessel(std::uint64_t form) {
  const std::uint64_t bits = (form & kVorzeichen) != 0 ? form & ~kVorzeichen : ~form;
  double wert = 0;
  std::memcpy(&wert, &bits, sizeof wert);
  return wert;
}

// The classes a pass counts into, at most 2^16 in all: few enough that every share of the
// values counts into its own without a lock, and that adding the shares up stays cheap.
constexpr unsigned kKlassenBits = 16;

// A range of integer forms that a pass looks into, from von to bis: counted into classes of
// 2^verschiebung forms each, or, holding few values, gathered. It holds the wanted ranks from
// ersterRang to rangEnde (places in the ordered ranks), and davor values lie below it.
struct Fenster {
  std::uint64_t von = 0;
  std::uint64_t bis = 0;
  std::size_t davor = 0;
  std::size_t ersterRang = 0;
  std::size_t rangEnde = 0;
  bool sammeln = false;
  unsigned verschiebung = 0;
  std::size_t klassen = 0;
  std::size_t platz = 0;  // where its counts begin, or which gathered list is its
};

struct Anteil;
using Arbeit = std::function<void(Anteil&)>;

// A share of the values, and what one pass over it found.
struct Anteil {
  std::size_t von = 0;
  std::size_t bis = 0;
  const Arbeit* arbeit = nullptr;  // the pass's work on a share
  std::uint64_t kleinster = 0;
  std::uint64_t groesster = 0;
  std::vector<std::uint32_t> anzahlen;             // a count for each class
  std::vector<std::vector<std::uint64_t>> formen;  // the forms of each range gathered
};

// The passes over the values, in a few large shares worked on up to helfer helper threads; each
// share goes to dazu in order. Large shares, since each counts into classes of its own; none of
// 2^32 values or more, which its counts could not hold. The passes share one band, so that its
// helpers are had once and its shares' memory is reused, not faulted in afresh by every pass.
class Durchlaeufe {
 public:
  Durchlaeufe(Helferschar& schar, std::size_t anzahl, std::size_t helfer)
      : werte(anzahl),
        jeTeil(
            std::max<std::size_t>(1, (anzahl + teile(anzahl, helfer) - 1) / teile(anzahl, helfer))),
        band(
            2 * helfer + 1, [](Anteil& teil) { (*teil.arbeit)(teil); }, helfer, schar) {}

  // A pass that fails (a share's memory) leaves no share on a helper: the work and what it reads
  // are the caller's, and go with the failure, while the band lives on for the next pass.
  template <typename Dazu>
  void operator()(const Arbeit& arbeit, Dazu&& dazu) {
    try {
      inTeilen(
          band, werte, jeTeil,
          [&arbeit](Anteil& teil, Abschnitt abschnitt) {
            teil.von = abschnitt.von;
            teil.bis = abschnitt.bis;
            teil.arbeit = &arbeit;
          },
          std::forward<Dazu>(dazu));
    } catch (...) {
      while (!band.leer()) {
        try {
          band.nimmAeltestes([](const Anteil& /*teil*/) { return true; });
        } catch (...) {  // the first failure is the one passed on
          continue;
        }
      }
      throw;
    }
  }

 private:
  static std::size_t teile(std::size_t anzahl, std::size_t helfer) {
    constexpr std::size_t kMindestens = std::size_t{1} << 16U;
    constexpr std::size_t kHoechstens = std::size_t{1} << 31U;
    return std::max<std::size_t>(
        {1, std::min(2 * (helfer + 1), (anzahl + kMindestens - 1) / kMindestens),
         (anzahl + kHoechstens - 1) / kHoechstens});
  }

  std::size_t werte;
  std::size_t jeTeil;
  Fliessband<Anteil> band;
};

// One pass: every value in a range is counted into its class (anzahlen, laid out as the ranges
// say) or gathered (into gesammelt). The ranges are in order and apart.
void sieh(Durchlaeufe& durchlaufe, const std::vector<double>& werte,
          const std::vector<Fenster>& fenster, std::vector<std::uint64_t>& anzahlen,
          std::vector<std::vector<std::uint64_t>>& gesammelt);

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_ZAEHLUNG_H
