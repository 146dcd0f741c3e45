#ifndef MESSREIHE_LESEN_EINGABE_H
#define MESSREIHE_LESEN_EINGABE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lesen/Gruppen.h"
#include "lesen/Lesart.h"

namespace messreihe {

// What the reading of a plain file had learned of it by its first line (the separator, the
// header's columns, the lines skipped): what a reading that goes on in the middle of it needs.
struct Fortsetzung;

// A place in the inputs where a reading can go on, after the values taken: the start of a line
// of an input, or an input's start.
struct Lesestelle {
  std::size_t datei = 0;   // the input, by its place among those read
  std::uint64_t byte = 0;  // the bytes of its text before it, a byte order mark included
  std::size_t zeilen = 0;  // its line ends before it
  // With byte > 0 the input's, else how the inputs before it left the reading (a header's
  // columns for those after it); none at the first input's start.
  std::shared_ptr<const Fortsetzung> stand;
};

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
  // the first header decided them (Lesart::ganzeNamen), the same in every batch. With groups
  // (Lesart::gruppen), gruppen has the key of each value, and a batch comes also without values
  // when it has keys or records skipped for want of one. vorher: the lines of its input before
  // the batch. What it throws comes out of leseEingaben. Returns the key of gruppen that is one
  // group too many (kMaxGruppen), or kKeine.
  virtual std::size_t nimm(const Werteschub& werte, const Gruppenschub& gruppen,
                           std::size_t vorher) = 0;
  static constexpr auto kKeine = static_cast<std::size_t>(-1);

  // The values skipped in each column (--luecken, --fehlwert), as many as a batch has lists;
  // told with the batches they were skipped from, in input order, after the batch's nimm.
  virtual void fehlen(const Fehlende& /*anzahl*/) {}

  // A place the reading could go on from, after the batches so far and their fehlen: told after
  // each piece of a plain file the reading could be resumed behind, and after each input.
  virtual void stelle(const Lesestelle& /*stelle*/) {}
  // Whether it wants them told.
  [[nodiscard]] virtual bool fragtStellen() const { return false; }
};

// An Empfaenger that gathers each column's values, one after the other: as many lists as the
// first batch has, unless told. With groups, a batch of them all: the keys in the order they
// came (gruppen, with their lines counted from the input's start), and the key of each value.
class Werteablage : public Empfaenger {
 public:
  Werteablage() = default;
  explicit Werteablage(std::size_t spalten) : werte(spalten) {}
  std::size_t nimm(const Werteschub& neu, const Gruppenschub& neuGruppen,
                   std::size_t vorher) override;
  void fehlen(const Fehlende& anzahl) override;

  Werteschub werte;
  Fehlende fehlend;
  Gruppenschub gruppen;

 private:
  std::vector<std::uint32_t> lokal;  // each key of the last batch: its place in gruppen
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

// As leseEingaben, from a place an earlier reading of the same inputs told (Empfaenger::stelle)
// on: the inputs before it left out, its own from that byte on, read with the settings its first
// line gave then and its lines counted on, so that values and messages are those of a reading
// from the start. The inputs must be as they were.
std::string leseEingabenAb(const std::vector<std::string>& dateien, const Lesart& lesart,
                           const Abstimmung& abstimmung, Empfaenger& empfaenger,
                           const Lesestelle& ab);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_EINGABE_H
