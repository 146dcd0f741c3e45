#ifndef MESSREIHE_LESEN_EINGABE_H
#define MESSREIHE_LESEN_EINGABE_H

#include <cstddef>
#include <string>
#include <vector>

#include "lesen/Lesart.h"

namespace messreihe {

// Where the values of leseEingaben go, with what the reading learns of them on the way: the one
// way out of it.
class Empfaenger {
 public:
  Empfaenger() = default;
  Empfaenger(const Empfaenger&) = delete;
  Empfaenger& operator=(const Empfaenger&) = delete;
  virtual ~Empfaenger() = default;

  // About how many values each column will get from the plain file being read, told once for
  // each, so that room can be made for them at once. Only a hint.
  virtual void erwarte(std::size_t /*werte*/) {}

  // The selected columns as the first input with a header (with Lesart::kopf), or else the
  // first input, has them: numbers, and names from its header. Told once the reading ends, also
  // when an input was refused.
  virtual void spalten(const Spaltenwahl& /*wahl*/) {}

  // A batch of values, in input order, with at least one value; one list for each column as
  // the first header decided them (Lesart::ganzeNamen), the same in every batch. What it
  // throws comes out of leseEingaben.
  virtual void nimm(const Werteschub& werte) = 0;

  // The values skipped in each column (--luecken, --fehlwert), as many as a batch has lists;
  // told with the batches they were skipped from, in input order.
  virtual void fehlen(const Fehlende& /*anzahl*/) {}
};

// An Empfaenger that gathers each column's values, one after the other: as many lists as the
// first batch has, unless told.
class Sammelstelle : public Empfaenger {
 public:
  Sammelstelle() = default;
  explicit Sammelstelle(std::size_t spalten) : werte(spalten) {}
  void nimm(const Werteschub& neu) override;
  void fehlen(const Fehlende& anzahl) override { zaehleDazu(fehlend, anzahl); }

  Werteschub werte;
  Fehlende fehlend;
};

// Reads every input in the order given ("-" is standard input), in blocks of
// abstimmung.blockGroesse bytes, and hands the values to empfaenger in input order, a batch at a
// time. Returns "" when every input was read and every token is a value, else the message for
// the first that is not (without the program's name). A UTF-8 byte order mark at an input's
// start is skipped.
//
// Parsing runs on up to abstimmung.faeden helpers: a piece of input that starts after a line end
// starts with nothing open, so whole lines can be read apart from each other and their values
// put back in order; plain files no larger than a block are read whole, side by side. The
// values, and the message, are the same for any number of helpers, also when none can be had.
// std::bad_alloc from any thread comes out here.
std::string leseEingaben(const std::vector<std::string>& dateien, const Lesart& lesart,
                         const Abstimmung& abstimmung, Empfaenger& empfaenger);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_EINGABE_H
