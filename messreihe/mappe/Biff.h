#ifndef MESSREIHE_MAPPE_BIFF_H
#define MESSREIHE_MAPPE_BIFF_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mappe/Blattschrift.h"

namespace messreihe {

// A cell as the sheet shows it.
struct Zellwert {
  Blattschrift::Zellart art = Blattschrift::Zellart::Zahl;
  std::string text;  // as Blattschrift::zelle takes it
};

// The cells of a sheet, in the order of their rows and columns: key zeile << 16 | spalte.
using Zellwerte = std::map<std::uint64_t, Zellwert>;

inline std::uint64_t zellSchluessel(std::size_t zeile, std::size_t spalte) {
  return (static_cast<std::uint64_t>(zeile) << 16U) | spalte;
}

// A worksheet of an xls as leseXls reads it.
struct Xlsblatt {
  std::vector<std::string> namen;  // of the workbook's worksheets
  std::string name;                // of the one read
  Zellwerte zellen;
  std::string fehler;  // why it cannot be read; "" where it was
};

// The worksheet wahl (a name, a number from 1, "" the first) of an xls: BIFF8 in an OLE2 file,
// as Excel 97 to 2003 and LibreOffice write it. Its numbers (NUMBER, RK, MULRK), texts (shared
// strings, LABEL), booleans and errors, and the cached results of its formulas; a number as a
// date where the cell's format shows one. An encrypted workbook, an older BIFF, and a broken
// structure are refused.
Xlsblatt leseXls(int datei, const std::string& wahl);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_BIFF_H
