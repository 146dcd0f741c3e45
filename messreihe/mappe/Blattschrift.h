#ifndef MESSREIHE_MAPPE_BLATTSCHRIFT_H
#define MESSREIHE_MAPPE_BLATTSCHRIFT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace messreihe {

// The rows and columns a sheet may have, as Excel and LibreOffice allow them.
constexpr std::size_t kMaxMappenZeilen = std::size_t{1} << 20U;
constexpr std::size_t kMaxMappenSpalten = std::size_t{1} << 14U;

// Writes the cells of a sheet, row after row and column after column, as the text Mappe
// describes; rows and cells left out are empty.
class Blattschrift {
 public:
  enum class Zellart : unsigned char { Zahl, Text, Datum, Wahrheit, Fehler };

  // stueck: a piece of a sheet, written on its own and joined to the text before with
  // haengeAn; its first cell is written without the line ends and tabs that lead to it.
  explicit Blattschrift(bool dezimalkomma, bool stueck = false)
      : komma(dezimalkomma), imStueck(stueck) {}

  // A cell, zeile and spalte from 0; text is a number's shortest text for Zellart::Zahl (zahl()),
  // else what the cell shows. False, with fehler(), when it comes before one written already,
  // or lies past the rows and columns a sheet may have.
  bool zelle(std::size_t zeile, std::size_t spalte, Zellart art, std::string_view text);
  // The sheet has ended.
  void ende();
  // A piece's text after the text so far, as if its cells had been written here; false where a
  // cell of it comes before one written already (zelle's refusal, which leaves the text so far).
  bool haengeAn(Blattschrift& stueck);
  // Back to an empty sheet, nothing written.
  void setzeZurueck();

  // The text written and not yet taken; the caller takes from it.
  std::string& text() { return puffer; }
  [[nodiscard]] const std::string& fehler() const { return grund; }

  // The shortest text that reads back as wert.
  static std::string zahl(double wert);
  // Whether text is what zahl() writes of the number it reads as, so that it needs no reading:
  // where it is written without an exponent, that form not longer than the one with it, with at
  // most 15 significant digits (a double keeps any 15 of a decimal, so no fewer read back as
  // it) and 15 before the point (a whole number under 2^53 is written exactly).
  static bool istKuerzeste(std::string_view text);
  // A date from a serial number of days since 1899-12-30 (1904-01-01 with basis1904): 2024-03-01,
  // with T12:00:00 where it has a time of day.
  static std::string datum(double serie, bool basis1904);
  // A time as ods writes it, an ISO 8601 duration (PT12H30M00S), as a sheet shows it: 12:30:00.
  // Any other text is kept.
  static std::string uhrzeit(const std::string& dauer);

 private:
  struct Ort {
    std::size_t zeile = 0;
    std::size_t spalte = 0;
  };

  bool lehneAb(std::string text);
  [[nodiscard]] bool davor(Ort ort) const;
  void trenne(Ort ort);
  void schreibeText(std::string_view text);

  const bool komma;
  const bool imStueck;
  std::size_t zeile = 0;   // the row being written
  std::size_t felder = 0;  // the fields written in it
  bool begonnen = false;
  // In a piece: whether a cell came, the first cell with a text, and the first one in the order
  // of the cells of those up to it, which the text before must not pass.
  bool hatZelle = false;
  Ort erste;
  Ort frueheste;
  std::string puffer;
  std::string grund;
};

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_BLATTSCHRIFT_H
