#ifndef MESSREIHE_MAPPE_XLSXBLATT_H
#define MESSREIHE_MAPPE_XLSXBLATT_H

#include <cstddef>
#include <string>
#include <string_view>

#include "mappe/Blattschrift.h"
#include "mappe/XlsxTeile.h"

namespace messreihe {

// The cells of a worksheet part, as they come, written into a Blattschrift; a cell that cannot
// be written stops the parser with the reason, the cell named (Zelle D2: ...).
class Blattteil : public Xmlleser::Ereignisse {
 public:
  // fortsetzung: the events begin with a row of a piece after the sheet's first, whose number
  // must stand in it (r="..."): the rows before are not seen.
  Blattteil(const Xlsxwissen& mappe, Blattschrift& ziel, bool fortsetzung = false)
      : wissen(mappe), schrift(ziel), zeileOffen(fortsetzung) {}

  void setze(Xmlleser& leser) { xml = &leser; }

  void anfang(std::string_view name, const char** attribute) override;
  void ende(std::string_view name) override;
  void text(std::string_view teil) override {
    if (sammeln) {
      wert.append(teil);
    }
  }

 private:
  enum class Typ : unsigned char { Zahl, Geteilt, Text, Wahrheit, Fehler, Datum };

  static Typ typAus(const char* typ);
  void beginneZeile(const char** attribute);
  void beginneZelle(const char** attribute);
  void schreibe();
  bool schreibeZahl();
  [[nodiscard]] std::string zellName() const;

  const Xlsxwissen& wissen;
  Blattschrift& schrift;
  Xmlleser* xml = nullptr;
  std::size_t zeile = 0;
  std::size_t spalte = 0;
  bool begonnen = false;
  bool zeileOffen;  // the row before is not known
  Typ zellTyp = Typ::Zahl;
  std::size_t zellStil = 0;
  std::string wert;
  bool sammeln = false;
  bool lautschrift = false;
};

// The events of a piece of a sheet's part parsed on its own: the part's start up to its
// sheetData, a run of the sheet's rows, and its end or closing tags made up. Those in the
// sheetData go to the Blattteil; a cell's element outside it, which the piece cannot place,
// stops the parser (the part is then read whole, in one). ohneRaeume: parsed without namespaces,
// which gives the same events where no name past the sheetData's start tag has a prefix and no
// element there declares a namespace; one that does stops the parser too, to be parsed with
// them. (The part's start, the same in every piece, is checked with namespaces in the first.)
class Stueckteil : public Xmlleser::Ereignisse {
 public:
  explicit Stueckteil(Blattteil& blatt, bool ohneRaeume = false)
      : ziel(blatt), ohneNamensraeume(ohneRaeume) {}
  void setze(Xmlleser& leser) { xml = &leser; }
  // Whether it stopped the parser at a name that needs namespaces.
  [[nodiscard]] bool brauchteRaeume() const { return raeume; }

  void anfang(std::string_view name, const char** attribute) override;
  void ende(std::string_view name) override;
  void text(std::string_view teil) override {
    if (tiefe > 0) {
      ziel.text(teil);
    }
  }

 private:
  void pruefeAussen(std::string_view name);

  Blattteil& ziel;
  const bool ohneNamensraeume;
  Xmlleser* xml = nullptr;
  std::size_t tiefe = 0;  // sheetData elements open
  bool vorbei = false;    // the sheetData has ended
  bool raeume = false;    // stopped at a name that needs namespaces
};

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_XLSXBLATT_H
