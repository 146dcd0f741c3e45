#ifndef MESSREIHE_MAPPE_XLSXTEILE_H
#define MESSREIHE_MAPPE_XLSXTEILE_H

#include <map>
#include <string>
#include <vector>

#include "mappe/Zipteile.h"

namespace messreihe {

// What the parts of an xlsx around its sheets say: the sheets' names and paths, the shared
// strings, which cell styles show a date, and the date system.
struct Xlsxwissen {
  std::vector<std::string> blaetter;         // names, in the workbook's order
  std::vector<std::string> blattIds;         // their relationship ids
  std::map<std::string, std::string> ziele;  // relationship id: path, from xl/
  std::vector<std::string> texte;            // the shared strings
  std::vector<bool> datumsStile;             // by cell style: the number format shows a date
  bool basis1904 = false;
  bool mappeGefunden = false;
};

// Reads the parts of an xlsx but its sheets; false, with fehler, at a fault.
bool leseXlsxwissen(Zipteile& teile, Xlsxwissen& wissen, std::string& fehler);

// Whether a number format code shows a date or a time: one of d, m, y, h, s outside quotes and
// brackets, or an elapsed time [h].
bool istDatumsformat(const std::string& code);

// Whether a number format Excel has built in shows a date or a time.
bool istDatumsId(long id);

// The path of a sheet's part, from a relationship target (relative to xl/, or from the root).
std::string blattPfad(const std::string& ziel);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_XLSXTEILE_H
