#ifndef MESSREIHE_MAPPE_BIFF_H
#define MESSREIHE_MAPPE_BIFF_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "mappe/Blattschrift.h"

namespace messreihe {

// A formula's cached result, as the sheet shows it.
struct Formelwert {
  Blattschrift::Art art = Blattschrift::Art::Zahl;
  std::string text;  // as Blattschrift::zelle takes it
};

// The formula cells of a sheet: key zeile << 16 | spalte.
using Formelwerte = std::map<std::uint64_t, Formelwert>;

inline std::uint64_t formelSchluessel(std::size_t zeile, std::size_t spalte) {
  return (static_cast<std::uint64_t>(zeile) << 16U) | spalte;
}

// The cached results of the formulas of worksheet blatt (from 0, worksheets only) of an xls
// (BIFF8 in an OLE2 file), which FreeXL leaves empty: numbers, as a date where the cell's
// format shows one, texts, booleans, error codes. False, with fehler, where the file's structure
// is broken.
bool leseFormelwerte(int datei, std::size_t blatt, Formelwerte& werte, std::string& fehler);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_BIFF_H
