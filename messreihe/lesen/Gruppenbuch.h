#ifndef MESSREIHE_LESEN_GRUPPENBUCH_H
#define MESSREIHE_LESEN_GRUPPENBUCH_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace messreihe {

// The run's keys so far, each by its group, which the parsers look up on their threads while the
// sink adds to it, one key after the other in input order. A key the parser finds was added for
// a batch before its own, so its group is the run's; one it does not find is left to the sink
// as before. Looked up on the collecting thread for every key of every batch, the keys were most
// of a run of many groups. The places are open addressing as in Schluesseltafel; grown, they are
// made anew and published, the old ones kept until the end, as a parser may still read them.
class Gruppenbuch {
 public:
  static constexpr auto kKeine = static_cast<std::size_t>(-1);

  Gruppenbuch();
  Gruppenbuch(const Gruppenbuch&) = delete;
  Gruppenbuch& operator=(const Gruppenbuch&) = delete;
  Gruppenbuch(Gruppenbuch&&) = delete;
  Gruppenbuch& operator=(Gruppenbuch&&) = delete;
  ~Gruppenbuch() = default;

  // The group of text, whose hash is h (hashwert), or kKeine; on any thread.
  [[nodiscard]] std::size_t finde(std::string_view text, std::uint64_t h) const;
  // The next group's key, with its hash; on one thread only, that of the sink. At most
  // kMaxGruppen keys.
  void fuegeAn(std::string_view text, std::uint64_t h);
  // Few enough keys for their places to be at hand: a parser looks each key up as it comes,
  // not a batch's at once; on any thread.
  [[nodiscard]] bool klein() const {
    const Plaetze* plaetze = aktuell.load(std::memory_order_acquire);
    return plaetze == nullptr || plaetze->maske < kKleinPlaetze;
  }
  // Asks for the place of the hash h ahead of finde; on any thread.
  void vorab(std::uint64_t h) const {
    const Plaetze* plaetze = aktuell.load(std::memory_order_acquire);
    if (plaetze != nullptr) {
      __builtin_prefetch(&plaetze->platz[h & plaetze->maske]);
    }
  }
  // The keys added, for the thread that adds them.
  [[nodiscard]] std::size_t anzahl() const { return hashwerte.size(); }

 private:
  struct Eintrag {
    const char* text;
    std::size_t laenge;
  };
  // A place: the upper half of a hash and the index from 1 (0: free), as Schluesseltafel's,
  // and a short key's text (kurzform), so that a search reads one place and no key's text.
  struct Platz {
    std::atomic<std::uint64_t> ort;
    std::atomic<std::uint64_t> kurz;
  };
  struct Plaetze {
    explicit Plaetze(std::size_t anzahl) : maske(anzahl - 1), platz(new Platz[anzahl]()) {}
    std::size_t maske;
    std::unique_ptr<Platz[]> platz;
  };
  static constexpr std::size_t kKleinPlaetze = 8192;  // 128 KiB of places
  void setze(const Plaetze& plaetze, std::uint64_t h, std::size_t index) const;
  [[nodiscard]] std::string_view ablegen(std::string_view text);

  std::vector<Eintrag> eintraege;  // room for kMaxGruppen made once: it never moves
  const Eintrag* erster;           // eintraege' first, which the parsers read by
  std::vector<std::uint64_t> hashwerte;
  std::vector<std::unique_ptr<char[]>> texte;  // the keys' texts, in blocks that stay put
  char* naechster = nullptr;                   // where the next key's text goes
  std::size_t frei = 0;                        // room left there in the last block
  std::vector<std::unique_ptr<Plaetze>> alle;  // each made, the last the one in use
  std::atomic<const Plaetze*> aktuell{nullptr};
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_GRUPPENBUCH_H
