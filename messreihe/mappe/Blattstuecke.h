#ifndef MESSREIHE_MAPPE_BLATTSTUECKE_H
#define MESSREIHE_MAPPE_BLATTSTUECKE_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "basis/Fliessband.h"
#include "basis/Vorleser.h"
#include "mappe/Blattschrift.h"
#include "mappe/Mappe.h"
#include "mappe/XlsxTeile.h"

namespace messreihe {

// A worksheet part read in pieces on helpers: its bytes are decompressed ahead on a thread of
// their own, cut before the rows' start tags into runs of whole rows, and each run parsed by a
// parser of its own, fed the part's start up to its sheetData first and the sheetData's and the
// root's closing tags after it; the pieces' texts are joined in their order. What a piece
// cannot show to be as the whole part would be read (a comment, a CDATA section, a processing
// instruction or a DOCTYPE in the part, a piece that is no well-formed run of rows, a cell it
// cannot write, a fault of the zip) sends the part to the reader of it in one: that reader,
// from the part's start, writes what was written already again, and refuses where it refuses.
class Blattstuecke {
 public:
  // teile: at the sheet's part, read from here on; schrift: where the text goes.
  Blattstuecke(Zipteile& teile, const Xlsxwissen& mappe, Blattschrift& ziel, bool dezimalkomma,
               const Mappenhilfe& hilfe);

  enum class Stand : unsigned char { Weiter, Fertig, Seriell };
  // Writes more of the sheet into schrift.text(), up to kSchrittText or so; Fertig at its end,
  // Seriell where the part is to be read in one.
  Stand schritt();
  // The bytes of XML of the pieces joined so far.
  [[nodiscard]] std::size_t xmlVerbunden() const { return verbunden; }

 private:
  struct Stueck {
    std::string xml;
    std::string kurz;  // xml with its tags cut (kuerzeZeilenkoepfe)
    bool letztes = false;
    bool fortsetzung = false;  // not the first: begins with a row's start tag
    std::optional<Blattschrift> schrift;
    bool gut = false;
  };
  enum class Kopf : unsigned char { Gefunden, Mehr, Nie };

  void arbeite(Stueck& stueck) const;
  bool parse(Stueck& stueck, bool ohneRaeume) const;
  Kopf findeKopf();
  Kopf nimmKopf(std::size_t stelle, std::string_view name, const std::string& wurzel);
  [[nodiscard]] Kopf mehr() const;
  bool schneide();
  bool gib(std::size_t laenge, bool letztes);
  bool nimm();

  const Xlsxwissen& wissen;
  Blattschrift& schrift;
  const bool komma;
  const std::size_t stueckGroesse;
  std::string vorspann;     // the part's bytes up to the end of the sheetData's start tag
  std::string nachspann;    // the closing tags of the sheetData and the root
  std::string zeilenTag;    // <row, with the sheetData's prefix
  std::string offen;        // bytes not yet in a piece
  std::size_t gesucht = 0;  // of offen, looked through for a row's tag
  bool kopfGefunden = false;
  bool quelleLeer = false;
  std::size_t gegeben = 0;  // pieces handed over
  std::size_t verbunden = 0;
  Helferschar ohneHelfer{0};
  Vorleser vorleser;
  Fliessband<Stueck> band;
};

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_BLATTSTUECKE_H
