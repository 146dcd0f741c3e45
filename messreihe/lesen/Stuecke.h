#ifndef MESSREIHE_LESEN_STUECKE_H
#define MESSREIHE_LESEN_STUECKE_H

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "lesen/Ablehnung.h"
#include "lesen/Datei.h"
#include "lesen/Eingabeform.h"
#include "lesen/Lesart.h"
#include "lesen/Satzleser.h"
#include "lesen/Werteleser.h"

namespace messreihe {

// Tokens anywhere, or records with their selected fields: the reader the Lesart chooses, for an
// input or a piece of one.
class Leserwahl {
 public:
  // form: the input's, which must outlive the reader; ablage: where the groups go
  // (Satzart::ablage).
  Leserwahl(const Lesart& lesart, const Eingabeform& form, Gruppenschub* ablage = nullptr);

  bool lies(std::string_view block, Werteschub& werte);
  bool ende(Werteschub& werte);
  // The input's form, once its first line has told (Satzleser::nimmForm); form must outlive
  // the reader.
  void nimmForm(const Eingabeform& form) {
    if (satzleser) {
      satzleser->nimmForm(form.trennung, form.wahl);
    }
  }
  [[nodiscard]] const Ablehnung& ablehnung() const;
  [[nodiscard]] bool wartet() const { return werteleser && werteleser->wartet(); }
  [[nodiscard]] std::size_t zeile() const;
  // The values skipped in each column since the last call.
  Fehlende nimmFehlende();
  // With groups, those of the values since the last call (Satzleser::nimmGruppen).
  Gruppenschub nimmGruppen() { return satzleser ? satzleser->nimmGruppen() : Gruppenschub{}; }
  void nimmGruppen(Gruppenschub& ziel) {
    if (satzleser) {
      satzleser->nimmGruppen(ziel);
    } else {
      ziel.leere(0);
    }
  }

 private:
  std::optional<Werteleser> werteleser;
  std::optional<Satzleser> satzleser;
};

// Room for bytes, left uninitialised: a short input touches only the pages it fills, however
// large a block may be.
class Puffer {
 public:
  explicit Puffer(std::size_t groesse = 0) { mindestens(groesse); }
  void mindestens(std::size_t groesse) {
    if (platz < groesse) {
      bytes.reset(new char[groesse]);
      platz = groesse;
    }
  }
  [[nodiscard]] char* data() const { return bytes.get(); }

 private:
  std::unique_ptr<char[]> bytes;
  std::size_t platz = 0;
};

// Where a piece's lines are in a plain file, for its parser to read them itself: its bytes are
// then copied on every parser's thread, not on the one that cuts the input.
struct Dateistueck {
  const Datei* datei = nullptr;  // none: the piece's text was read into it
  off_t ab = 0;
  std::size_t laenge = 0;  // up to and with a line end
};

// Whole lines of input, and what reading them gave.
struct Stueck {
  Puffer text;  // room for what a block left open and the next block
  std::size_t laenge = 0;
  Dateistueck roh;  // where its text is to be read from first, if it is not read yet
  // The input's form as known when it was handed over: how its records split, the columns.
  std::shared_ptr<const Eingabeform> form;
  std::size_t spalten = 1;  // the lists of werte: the columns, as known when it was handed over
  // A read failed after it: what it holds is read as far as it goes, its last token left open,
  // so that a fault in it comes before the read's, whatever the block size.
  bool abgebrochen = false;
  // The first line's settings were all decided, and every line to skip blanked, before its
  // bytes were read: a reading may go on behind it with those settings (Fortsetzung).
  bool fortsetzbar = false;
  Werteschub werte;
  Fehlende fehlend;
  Gruppenschub gruppen;  // kept with its room, as werte, for the next piece
  bool angenommen = true;
  Ablehnung grund;
  std::size_t zeilenenden = 0;
};

// Reads a piece as a whole, in its form: its values, or why it was refused, and its line ends.
void liesStueck(Stueck& stueck, const Lesart& lesart);

// Cuts an input into pieces of whole lines, block by block: what follows a piece's last line
// end is kept for the next piece.
class Stueckschneider {
 public:
  enum class Gefuellt { Zeilen, Ende, Lesefehler, LangeZeile };

  // anfuehrung: records, whose quoted fields may hold line ends; a piece then ends only at a
  // line end outside quotes, where the quotes since the input's start are even.
  Stueckschneider(const Datei& eingabe, std::size_t block, bool anfuehrung = false);

  // A UTF-8 byte order mark, as spreadsheets write it before CSV: left out. What else the first
  // three bytes are stays for the first piece. False, with errno, when reading fails.
  bool ueberspringeBom();
  // The bytes of the byte order mark left out: 3 or 0.
  [[nodiscard]] std::size_t uebersprungen() const { return bom; }

  // Fills a piece with what the last one left over and reads behind it, so that the block
  // needs no copy, until a line ends in it (Zeilen), the input ends, a read fails (errno says
  // why), or the piece holds more than a block without a line end (LangeZeile).
  // vorher, where given, sees each byte read once, before the piece is cut, and may change it
  // (the header blanked out): the cut then counts the quotes the parsers will see.
  // planbar: vorher has nothing more to see, and the piece may be planned (plane) instead.
  Gefuellt fuelle(Stueck& stueck, const std::function<void(char*, std::size_t)>& vorher = {},
                  bool planbar = false);

  // With a plain file, its text read as it is: the next piece as a Dateistueck, its lines' end
  // found near its block's end, for its parser to read. Nein where it cannot (a line longer
  // than the look back, the file's last block, a text changed as it is read): fuelle then goes
  // on behind the last piece planned, and plans no more. Lesefehler, with errno, when it cannot
  // go on there.
  enum class Geplant { Ja, Nein, Lesefehler };
  Geplant plane(Stueck& stueck);

  [[nodiscard]] std::size_t blockGroesse() const { return groesse; }

 private:
  const Datei& datei;
  const std::size_t groesse;
  const bool quotes;
  Puffer rest;  // what follows the last line end read
  std::size_t restLaenge = 0;
  bool restUngerade = false;   // a quoted field is open at the rest's end
  bool anfangGesehen = false;  // the bytes read to look for a byte order mark went to vorher
  off_t rohAb = -1;            // where the next planned piece begins; -1: none planned
  off_t rohBis = 0;            // the file's end when planning began
  bool geplant = false;        // planning began, once for the input
  std::size_t bom = 0;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_STUECKE_H
