#ifndef MESSREIHE_LESEN_GRUPPEN_H
#define MESSREIHE_LESEN_GRUPPEN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
// places, each the index of a key from 1, 0 where it is free. A general map cost most of the time
// a record took in its group, and the sink's lookups are serial.
class Schluesseltafel {
 public:
  static constexpr auto kKeine = static_cast<std::size_t>(-1);
  // The index of text, whose hash is h, among schluessel, which the table holds; kKeine where
  // it is none of them.
  [[nodiscard]] std::size_t finde(std::string_view text, std::uint64_t h,
                                  const std::vector<std::string>& schluessel) const;
  // The key at index, with its hash h.
  void fuegeEin(std::uint64_t h, std::size_t index);
  void leere() {
    plaetze.clear();
    hashwerte.clear();
  }

 private:
  void wachse();
  std::vector<std::uint32_t> plaetze;
  std::vector<std::uint64_t> hashwerte;  // each key's
};

// The refusal of a record whose key is one group too many.
std::string zuVieleGruppen();

// The key columns of a reading with groups: they follow the selected columns of its lesart.
// With these, a reading selects the value columns first, then the key's parts.
Lesart mitSchluesselspalten(const Lesart& lesart);
// The value columns of a selection made so: the key columns taken off its end.
Spaltenwahl ohneSchluesselspalten(const Spaltenwahl& wahl, std::size_t teile);

// Puts a batch's records in their groups, record by record as the reader walks their fields:
// the values of a record wait until its key is whole, and then go to the lists of its group.
// Most records have the key of the one before them, which is then found without a search.
class Gruppierer {
 public:
  // spalten: the value columns, before the key's parts among the selected.
  Gruppierer(const Lesart& lesart, std::size_t spalten);

  enum class Ende { Genommen, OhneSchluessel, KeinStempel };

  // A record begins.
  void beginne();
  void teil(std::size_t teil, std::string_view text) {
    teile[teil].assign(text);
    gesehen[teil] = 1;
  }
  void wert(std::size_t spalte, double wert) {
    werte[spalte] = wert;
    hatWert[spalte] = 1;
  }
  // The record has ended, at line zeile of the batch: its values go to its group's lists in
  // listen, its values skipped (fehlend, a count each selected column, then zeroed) to its
  // group's counts. uebersprungen: a record skipped whole, which only counts. KeinStempel:
  // stempel() of part teil() is no time stamp.
  Ende schliesse(Werteschub& listen, Fehlende& fehlend, bool uebersprungen, std::size_t zeile);
  [[nodiscard]] std::size_t abgelehnterTeil() const { return abgelehnt; }
  [[nodiscard]] const std::string& stempel() const { return teile[abgelehnt]; }

  // The batch's groups so far, and its values skipped; the next batch starts afresh.
  Gruppenschub nimmGruppen();
  Fehlende nimmFehlende();

 private:
  bool baueSchluessel();
  bool leseSpanne(std::size_t j);
  std::size_t suche(const std::string& text, std::size_t zeile);

  const std::size_t spalten;
  std::vector<char> zeit;  // each part: a span of time
  const Spanne je;
  const std::string format;
  bool begonnen = false;
  std::vector<std::string> teile;
  std::vector<char> gesehen;
  std::vector<double> werte;
  std::vector<char> hatWert;
  std::string spanne;
  std::string schluessel;
  std::size_t abgelehnt = 0;
  Gruppenschub schub;
  Fehlende fehlendJeListe;
  Schluesseltafel tafel;                              // the batch's keys
  std::size_t letzte = static_cast<std::size_t>(-1);  // the group of the record before
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_GRUPPEN_H
