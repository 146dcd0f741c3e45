#ifndef MESSREIHE_KOMMANDO_SAMMLUNG_H
#define MESSREIHE_KOMMANDO_SAMMLUNG_H

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "basis/Helfer.h"
#include "bericht/Aufnahme.h"
#include "bericht/Reihe.h"
#include "kommando/Verteiler.h"
#include "lesen/Eingabe.h"
#include "lesen/Gruppen.h"
#include "lesen/Gruppenbuch.h"

namespace messreihe {

// Where the reader's values go: into the series of one group of inputs (all, or a file with
// --je-datei), appended to the series before them. Without groups a series a column, made
// once the reading says how many columns there are; with groups (Lesart::gruppen) a series for
// each key and column, made when the key first comes, the keys in input order, which gets its
// values a few batches at a time (Verteiler), the last when the reading ends (spalten).
class Sammlung : public Empfaenger {
 public:
  // schluesselteile: the key's parts, 0 without groups.
  Sammlung(std::deque<Reihe>& ziele, Helferschar& schar, std::size_t schluesselteile)
      : reihen(ziele),
        erste(ziele.size()),
        helfer(schar),
        mitGruppen(schluesselteile > 0),
        teile(schluesselteile) {}

  void erwarte(std::size_t mehr) override;
  void spalten(const Spaltenwahl& wahl) override;
  std::size_t nimm(const Werteschub& werte, const Gruppenschub& gruppen,
                   std::size_t vorher) override;
  void fehlen(const Fehlende& anzahl) override;

  // The columns as the reading told them, the key's columns after them.
  [[nodiscard]] const Spaltenwahl& wahl() const { return ersteWahl; }
  // With groups: each key, in the order of its series (Gruppen.h's encoding); none where no
  // record came, and the columns then have a series each, as without groups.
  [[nodiscard]] const std::vector<std::string>& schluessel() const { return keys; }
  // With groups: the records skipped for want of a key field (--luecken).
  [[nodiscard]] std::size_t ohneSchluessel() const { return ohne; }
  // With groups: the keys so far, for the parsers to look up (Lesart::gruppenbuch).
  [[nodiscard]] const Gruppenbuch& gruppenbuch() const { return buch; }

 private:
  void bereite(std::size_t spalten);
  void verteile();
  std::size_t ordne(const Gruppenschub& gruppen);

  std::deque<Reihe>& reihen;
  const std::size_t erste;
  Helferschar& helfer;
  const bool mitGruppen;
  const std::size_t teile;
  // Without groups: told before the number of columns was known; with groups: all told.
  std::size_t erwartet = 0;
  std::optional<Aufnahme> aufnahme;
  Spaltenwahl ersteWahl;
  std::vector<std::string> keys;
  Gruppenbuch buch;                  // where each of keys is
  std::vector<std::size_t> lokal;    // each key of the last batch: its group
  std::vector<Reihe*> jeSchluessel;  // the series of each key and column, one key after the other
  std::vector<Verteiler> verteiler;  // each column's values with groups, gathered
  std::size_t spaltenJeGruppe = 0;
  std::size_t ohne = 0;
};

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_SAMMLUNG_H
