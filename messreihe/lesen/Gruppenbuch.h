#ifndef MESSREIHE_LESEN_GRUPPENBUCH_H
#define MESSREIHE_LESEN_GRUPPENBUCH_H

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace messreihe {

// A key of up to 7 bytes as one word, its length in the highest byte, so that two such keys are
// one where their words are; kLang for a longer one, whose text is then compared.
constexpr std::uint64_t kLang = std::uint64_t{0xff} << 56U;
constexpr std::size_t kKurzLaenge = 7;
// Put together in a register: a word copied from its bytes in memory waited for them.
inline std::uint64_t kurzform(std::string_view text) {
  if (text.size() > kKurzLaenge) {
    return kLang;
  }
  std::uint64_t wort = std::uint64_t{text.size()} << 56U;
  for (std::size_t i = 0; i < text.size(); ++i) {
    wort |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8U * i);
  }
  return wort;
}

// The run's groups of the short keys a parser found in the book lately, by their kurzform, one
// place for each: a key of a few sensors is then found with one compare of a word, not hashed,
// searched and its text compared for each record. A key's group in the run never changes, so a
// place stays right until another key takes it.
class Kurzbuch {
 public:
  static constexpr auto kKeine = static_cast<std::uint32_t>(-1);
  Kurzbuch() { plaetze.fill({kLang, 0}); }
  [[nodiscard]] std::uint32_t finde(std::uint64_t kurz) const {
    const Platz& platz = plaetze[ort(kurz)];
    return platz.kurz == kurz ? platz.gruppe : kKeine;
  }
  void merke(std::uint64_t kurz, std::uint32_t gruppe) { plaetze[ort(kurz)] = {kurz, gruppe}; }

 private:
  struct Platz {
    std::uint64_t kurz;
    std::uint32_t gruppe;
  };
  static constexpr unsigned kBits = 9;  // 512 places, 8 KiB
  static std::size_t ort(std::uint64_t kurz) {
    return static_cast<std::size_t>((kurz * 0x9E3779B97F4A7C15ULL) >> (64U - kBits));
  }
  std::array<Platz, std::size_t{1} << kBits> plaetze{};
};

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
