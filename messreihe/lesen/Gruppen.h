#ifndef MESSREIHE_LESEN_GRUPPEN_H
#define MESSREIHE_LESEN_GRUPPEN_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lesen/Gruppenbuch.h"
#include "lesen/Lesart.h"

namespace messreihe {

// The most groups a run may have: each costs a series a column, and a key column that is no key
// (a time stamp to the second, a running number) would make one a record.
constexpr std::size_t kMaxGruppen = 1000000;

// A key of several parts as one text, so that no two keys of other parts are one: each part but
// the last after its length and a ':'. A key of one part is its text.
void fuegeTeilAn(std::string& schluessel, std::string_view teil, bool letzter);
// The parts of such a key, teile of them.
std::vector<std::string> schluesselTeile(std::string_view schluessel, std::size_t teile);

// A key's hash: what a Schluesseltafel goes by.
std::uint64_t hashwert(std::string_view text);

// Where each of a list of keys is, by their hashes: open addressing with a power of two of
// places, each the index of a key from 1 (0 where it is free) beside the upper half of its
// hash, so that a search reads one place, and a key's text only where that half is its own. A
// general map cost most of the time a record took in its group, and the sink's lookups are
// serial.
class Schluesseltafel {
 public:
  static constexpr auto kKeine = static_cast<std::size_t>(-1);
  // The index of text, whose hash is h, among the keys the table holds, schluessel(index) the
  // text of each; kKeine where it is none of them.
  template <class Schluessel>
  [[nodiscard]] std::size_t finde(std::string_view text, std::uint64_t h,
                                  const Schluessel& schluessel) const {
    if (plaetze.empty()) {
      return kKeine;
    }
    const std::size_t maske = plaetze.size() - 1;
    for (std::size_t ort = h & maske; plaetze[ort] != 0; ort = (ort + 1) & maske) {
      const std::uint64_t platz = plaetze[ort];
      if ((platz >> 32U) == (h >> 32U)) {
        const std::size_t index = (platz & 0xffffffffU) - 1;
        if (schluessel(index) == text) {
          return index;
        }
      }
    }
    return kKeine;
  }
  // Asks for the place of the hash h ahead of finde, so that a search over many keys waits for
  // memory once, not once a key.
  void vorab(std::uint64_t h) const {
    if (!plaetze.empty()) {
      __builtin_prefetch(&plaetze[h & (plaetze.size() - 1)]);
    }
  }
  // The index in the first place the hash h may be at, where that place's half of a hash is
  // h's: the key finde will most likely compare, to ask for ahead; kKeine where there is none.
  [[nodiscard]] std::size_t vermutlich(std::uint64_t h) const {
    if (plaetze.empty()) {
      return kKeine;
    }
    const std::uint64_t platz = plaetze[h & (plaetze.size() - 1)];
    return platz != 0 && (platz >> 32U) == (h >> 32U) ? (platz & 0xffffffffU) - 1 : kKeine;
  }
  // The key at index, with its hash h.
  void fuegeEin(std::uint64_t h, std::size_t index);
  // No key, the places kept: the next batch has about as many keys as this one.
  void leere() {
    std::fill(plaetze.begin(), plaetze.end(), 0);
    hashwerte.clear();
  }

 private:
  void setze(std::uint64_t h, std::size_t index);
  void wachse();
  std::vector<std::uint64_t> plaetze;
  std::vector<std::uint64_t> hashwerte;  // each key's, to place them again as the table grows
};

// The groups of a batch with --gruppe or --zeit: each key once, in the order the batch first has
// it (encoded as above), and the key of each value. The batch's lists are then one for each
// value column, as without groups, the values of all keys in input order, and jeWert has the
// key of each, by its index here; its values skipped are spalten for each key, one key after the
// other. Flat, so that a batch of many keys costs a few blocks of memory, not one for each key
// and column, and its room is kept for the next batch. spalten 0: the batch has no groups; a
// batch of groups without a key may count the columns as selected, not as decided.
class Gruppenschub {
 public:
  std::size_t spalten = 0;
  std::vector<std::uint64_t> hashwerte;  // of each key, by hashwert
  std::vector<std::size_t> zeilen;       // of each key's first record, from 1 at the
                                         // batch's start
  // Each list's: the key of each value, or, with kImBuch, its group in the run, where the
  // parser found the key in the Lesart's Gruppenbuch (which only a sink that keeps that book
  // reads); such a key is then none of the batch's, unless a record of it skipped a value.
  std::vector<std::vector<std::uint32_t>> jeWert;
  static constexpr std::uint32_t kImBuch = std::uint32_t{1} << 31U;
  std::size_t ohneSchluessel = 0;  // records skipped for a key field they lack

  [[nodiscard]] std::size_t anzahl() const { return enden.size(); }
  [[nodiscard]] std::string_view schluessel(std::size_t g) const {
    const std::size_t anfang = g == 0 ? 0 : enden[g - 1];
    return std::string_view(texte).substr(anfang, enden[g] - anfang);
  }
  // The index of the key text with the hash h; Schluesseltafel::kKeine where it has none.
  [[nodiscard]] std::size_t finde(std::string_view text, std::uint64_t h) const {
    return tafel.finde(text, h, [this](std::size_t g) { return schluessel(g); });
  }
  // A new key, its first record at line zeile; its index.
  std::size_t fuegeAn(std::string_view text, std::uint64_t h, std::size_t zeile);
  // No key and no value, for a batch of listen value columns; the room is kept.
  void leere(std::size_t listen);

 private:
  std::string texte;               // the keys one after the other
  std::vector<std::size_t> enden;  // where each key ends in texte
  Schluesseltafel tafel;           // where each key is
};

// The keys of a batch, and its lists as one for each key and column, the keys one after the
// other: what a test or a model of the groups compares.
std::vector<std::string> alleSchluessel(const Gruppenschub& gruppen);
Werteschub jeSchluessel(const Werteschub& werte, const Gruppenschub& gruppen);

// The refusal of a record whose key is one group too many.
std::string zuVieleGruppen();

// The key columns of a reading with groups: they follow the selected columns of its lesart.
// With these, a reading selects the value columns first, then the key's parts.
Lesart mitSchluesselspalten(const Lesart& lesart);
// The value columns of a selection made so: the key columns taken off its end.
Spaltenwahl ohneSchluesselspalten(const Spaltenwahl& wahl, std::size_t teile);

// Puts a batch's records in their groups, record by record as the reader walks their fields:
// the values of a record wait until its key is whole, and then go to the lists of their columns,
// each with its key. Most records have the key of the one before them, which is then found
// without a search.
class Gruppierer {
 public:
  // spalten: the value columns, before the key's parts among the selected. ablage: where the
  // groups go, emptied, its room kept from the batch before; the Gruppierer's own without.
  Gruppierer(const Lesart& lesart, std::size_t spalten, Gruppenschub* ablage = nullptr);
  Gruppierer(const Gruppierer&) = delete;
  Gruppierer& operator=(const Gruppierer&) = delete;
  Gruppierer(Gruppierer&&) = delete;
  Gruppierer& operator=(Gruppierer&&) = delete;
  ~Gruppierer() = default;

  enum class Ende { Genommen, OhneSchluessel, KeinStempel };

  // A record begins.
  void beginne();
  void teil(std::size_t teil, std::string_view text) {
    if (einfach && text.size() <= kKurzLaenge) {  // kept as a word, not copied into a string
      kurz = kurzform(text);
    } else {
      teile[teil].assign(text);
    }
    gesehen[teil] = 1;
  }
  void wert(std::size_t spalte, double wert) {
    werte[spalte] = wert;
    hatWert[spalte] = 1;
  }
  // The record has ended, at line zeile of the batch: its values go to their columns' lists in
  // listen, its values skipped (fehlend, a count each selected column, then zeroed) to its
  // group's counts. uebersprungen: a record skipped whole, which only counts. KeinStempel:
  // stempel() of part teil() is no time stamp.
  Ende schliesse(Werteschub& listen, Fehlende& fehlend, bool uebersprungen, std::size_t zeile);
  [[nodiscard]] std::size_t abgelehnterTeil() const { return abgelehnt; }
  [[nodiscard]] const std::string& stempel() const { return teile[abgelehnt]; }

  // The batch's groups so far into ziel (where it is not the ablage, swapped with what ziel
  // held), and its values skipped; the next batch starts afresh.
  void nimmGruppen(Gruppenschub& ziel);
  Fehlende nimmFehlende();

 private:
  bool baueSchluessel();
  void zaehleFehlende(std::uint32_t gruppe, Fehlende& fehlend);
  bool leseSpanne(std::size_t j);
  std::uint32_t suche(std::string_view text, std::size_t zeile, bool mitBuch);
  std::size_t imBatch(std::string_view text, std::uint64_t h, std::size_t zeile);
  void loese();
  void leereSchub();

  [[nodiscard]] std::string_view text();
  [[nodiscard]] std::uint32_t gruppeVon(std::size_t zeile, bool mitBuch);

  const std::size_t spalten;
  std::vector<char> zeit;  // each part: a span of time
  // A key of one part that is no time stamp: a short one's text is its kurzform, kLang where
  // the record's key is another; its bytes in kurzZeichen where they are asked for.
  bool einfach = false;
  std::uint64_t kurz = kLang;
  std::array<char, kKurzLaenge> kurzZeichen{};
  Kurzbuch kurzbuch;
  const Spanne je;
  const std::string format;
  bool begonnen = false;
  bool sauber = false;  // the record before was taken: gesehen and hatWert are cleared
  bool frisch = false;  // the groups were taken: the next record starts a batch
  std::vector<std::string> teile;
  std::vector<char> gesehen;
  std::vector<double> werte;
  std::vector<char> hatWert;
  std::string spanne;
  std::string schluessel;
  std::size_t abgelehnt = 0;
  Gruppenschub eigene;
  Gruppenschub* schub;
  const Gruppenbuch* buch;  // the run's keys so far; none without
  // The keys waiting for the book (loese), their texts one after the other, and a value's mark
  // of one: kOffen and its index.
  struct Offen {
    std::uint64_t h;
    std::size_t anfang;
    std::size_t laenge;
    std::size_t zeile;
  };
  static constexpr std::uint32_t kOffen = std::uint32_t{1} << 30U;
  std::vector<Offen> offen;
  std::string offenTexte;
  std::vector<std::uint32_t> geloest;  // what each of them is
  std::vector<std::size_t> gepatcht;   // each list's values whose marks are replaced
  Fehlende fehlendJeListe;
  // The key of the record before, and what suche gave for it; none at a batch's start.
  std::string letzterText;  // where its kurzform is kLang
  std::uint64_t letzteKurz = kLang;
  std::uint32_t letzte = 0;
  bool letzteGilt = false;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_GRUPPEN_H
