#ifndef MESSREIHE_LESEN_DATEI_H
#define MESSREIHE_LESEN_DATEI_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "lesen/Lesart.h"
#include "lesen/Wandler.h"
#include "mappe/Weiche.h"

namespace messreihe {

// An open input ("-" is standard input), closed with it unless it is standard input.
class Datei {
 public:
  // lesart: its character set, as Wandler takes it; none for UTF-8. abstimmung: the helpers a
  // workbook's sheet may be parsed on.
  explicit Datei(const std::string& name, const Lesart* lesart = nullptr,
                 const Abstimmung* abstimmung = nullptr);
  Datei(const Datei&) = delete;
  Datei& operator=(const Datei&) = delete;
  ~Datei();

  [[nodiscard]] bool offen() const { return nummer >= 0; }
  // Why it could not be opened: errno of the open.
  [[nodiscard]] int oeffnungsFehler() const { return grund; }

  // Its size when it is a plain file, else 0: from where it was when opened, for standard input
  // that a shell may have read in part.
  [[nodiscard]] std::size_t groesse() const;
  // About how many bytes of text it gives when it is a plain file, else 0: its size, or what
  // its compressed bytes come to as far as they have been decompressed (Wandler::textGroesse),
  // or a workbook's sheet as far as it has been read (Mappe::textGroesse).
  [[nodiscard]] std::size_t textGroesse() const {
    if (weiche->mappe() == nullptr) {
      return wandler->textGroesse(groesse());
    }
    const std::size_t blatt = groesse() > 0 ? weiche->mappe()->textGroesse() : 0;
    return blatt > 0 ? blatt : groesse();
  }

  // As liesEtwas: as read(2), safe from signals and non-blocking inputs, the bytes through the
  // Wandler: decompressed and in UTF-8.
  ssize_t lies(char* ziel, std::size_t anzahl) const;
  // Reads past the first bytes of its text as lies gives them, for a reading that goes on
  // there; the input's end before them is left to that reading. False, with errno, when a read
  // fails.
  [[nodiscard]] bool ueberspringe(std::uint64_t bytes) const;
  // Where a plain file named on the command line is, as its descriptor's offset, when its text
  // so far is its bytes as read, none of them held (Wandler::durchgereicht): the text after it
  // may then be read with liesAn, from any thread. Else -1.
  [[nodiscard]] off_t rohStelle() const;
  // Its end as it is now, as an offset; -1 when unknown.
  [[nodiscard]] off_t rohEnde() const;
  // As pread(2), safe from signals, until anzahl bytes or the end: the raw bytes at stelle,
  // without the Wandler. Leaves the offset for lies alone.
  ssize_t liesAn(char* ziel, std::size_t anzahl, off_t stelle) const;
  // The reads with lies go on at stelle, behind what liesAn read; false, with errno, if not.
  [[nodiscard]] bool setzeAuf(off_t stelle) const;
  // Why a read failed where the Wandler (or the workbook) says, else "".
  [[nodiscard]] const std::string& fehlerText() const {
    return weiche->mappe() != nullptr ? weiche->mappe()->fehler() : wandler->fehler();
  }
  // The workbook the input is, once read from, or nullptr.
  [[nodiscard]] const Mappe* mappe() const { return weiche->mappe(); }

 private:
  int nummer;
  bool eigene;
  int grund;
  off_t anfang;                      // its offset when opened
  std::unique_ptr<Weiche> weiche;    // a workbook goes to its Mappe, not to the Wandler
  std::unique_ptr<Wandler> wandler;  // its reads change what is left, not the input
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_DATEI_H
