#ifndef MESSREIHE_LESEN_KOMMENTARE_H
#define MESSREIHE_LESEN_KOMMENTARE_H

#include <cstddef>

#include "lesen/Lesart.h"

namespace messreihe {

// Comment lines as --kommentar declares them, anywhere in a table: blanked out byte by byte as
// the input is read, before it is cut into pieces, so that the cutter, the parsers and the count
// of lines see them alike, as empty lines, and the quotes in them count for nothing. A comment
// line is one whose first byte after blanks (spaces, tabs that are no separator, CR) is the
// comment byte, and that does not begin inside a quoted field.
class Kommentare {
 public:
  // The comment byte of lesart, and its separator: the byte given, '\0' where none is (where it
  // is found on the input's first line, too).
  explicit Kommentare(const Lesart& lesart)
      : kommentar(lesart.kommentar), felderTrenner(lesart.trennung.zeichen) {}

  // Sees the bytes as they follow each other, after the first line was looked for.
  void sieh(char* text, std::size_t laenge);

 private:
  enum class Stand : unsigned char { Zeilenanfang, Kommentar, Inhalt };
  const char kommentar;
  const char felderTrenner;
  Stand stand = Stand::Zeilenanfang;
  bool inAnfuehrung = false;  // an odd count of quotes outside comments so far
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_KOMMENTARE_H
