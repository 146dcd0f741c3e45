#ifndef MESSREIHE_MAPPE_MAPPE_H
#define MESSREIHE_MAPPE_MAPPE_H

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace messreihe {

class Helferschar;

// Where a workbook's sheet may be parsed on helpers, and in pieces of how many bytes of XML;
// none without schar (as for a small file read beside others). Only an xlsx's sheet is.
struct Mappenhilfe {
  Helferschar* schar = nullptr;
  std::size_t faeden = 0;                      // helpers at most
  std::size_t stueck = std::size_t{1} << 18U;  // bytes of a piece
};

// What the first bytes of an input say it is, as far as workbooks go.
enum class Mappenart : unsigned char {
  Keine,  // no workbook: a table, or something the other readers judge
  Mehr,   // too few bytes yet to tell
  Xlsx,   // Office Open XML: a zip whose parts are [Content_Types].xml, xl/...
  Ods,    // OpenDocument: a zip that starts with its mimetype
  Ole,    // an OLE2 compound file: a BIFF8 workbook (.xls), or an encrypted one
};

// By the first bytes of an input (ganz: there are no more).
Mappenart erkenneMappe(std::string_view anfang, bool ganz);

// The separator of the table a sheet is written as: a tab, which a cell's text is quoted around.
constexpr char kMappenTrenner = '\t';

// One sheet of a workbook, read as it is decompressed, as the text of a table: a line for each
// row, from row 1 on, fields separated by kMappenTrenner. A numeric cell is written as the
// shortest text that reads back as its double (with dezimalkomma a ',' for the point), a text
// cell as it is (quoted where a tab, a quote or a '#' is in it, line ends as blanks), a date as
// 2024-03-01 or 2024-03-01T12:00:00, a boolean as WAHR or FALSCH, an error cell as its code
// (#DIV/0!); an empty cell is an empty field. So the reader of tables reads a sheet as it reads
// the same data as CSV, and line n of the text is row n of the sheet.
class Mappe {
 public:
  // The bytes of the input: vorab, already read from datei, then the rest of datei.
  // blatt: a sheet's name or number from 1, or "" for the first.
  Mappe(Mappenart art, int datei, const std::string& vorab, const std::string& blatt,
        bool dezimalkomma, const Mappenhilfe& hilfe = {});
  Mappe(const Mappe&) = delete;
  Mappe& operator=(const Mappe&) = delete;
  ~Mappe();

  // As read(2); -1 with the reason in fehler() when the workbook cannot be read.
  ssize_t lies(char* ziel, std::size_t anzahl);
  [[nodiscard]] const std::string& fehler() const { return grund; }
  // About how many bytes of text the sheet comes to, from the text of the part's bytes read so
  // far (an xlsx's sheet: its XML is some ten times its text, its zip a tenth); 0 where it is not
  // known.
  [[nodiscard]] std::size_t textGroesse() const;
  // The sheet read, as a message names it: Blatt „Messung“ (empty until it is known).
  [[nodiscard]] std::string blattAnzeige() const;

  struct Leser;

 private:
  std::unique_ptr<Leser> leser;
  std::string grund;
  std::string text;  // written, not yet read
  std::size_t gelesen = 0;
  bool fertig = false;
};

// The name of a column as a sheet calls it: A for 0, Z, AA, ...
std::string spaltenBuchstaben(std::size_t spalte);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_MAPPE_H
