#ifndef MESSREIHE_BERICHT_BERICHT_H
#define MESSREIHE_BERICHT_BERICHT_H

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "bericht/Reihe.h"
#include "bericht/Zahlschrift.h"

namespace messreihe {

class Helferschar;

// What the user asks of the report.
struct Berichtsart {
  bool kurz = false;  // without the listing of the values
  bool histogramm = false;
  int klassen = 0;  // 0: by Sturges' rule
  int stellen = kStandardStellen;
  std::size_t breite = 80;  // of the histogram's lines
};

// How a column is named: in a message ("Spalte 3 („Druck“)", "" without columns), and above its
// report when there are several ("Spalte 3: Druck").
struct Spaltentitel {
  std::string name;
  std::string ueberschrift;
};

// The mean and spread of a series, and whether they can be reported.
struct Kennzahlen {
  double mittelwert = 0;
  double streuung = 0;
};

// Works out a series' mean and spread; "" when its report can be written, else why not.
std::string berechneKennzahlen(Reihe& reihe, const std::string& spalte, Kennzahlen& kennzahlen);

// The reports of the series, one a column: everything is worked out before the first byte is
// written, so that a fault leaves the output empty.
class Berichte {
 public:
  // helfer: the helpers each step may take from schar at most.
  Berichte(std::deque<Reihe>& ziele, const Berichtsart& berichtsart, Helferschar& schar,
           std::size_t helfer);

  // Each column's statistics, checks and histogram. The statistics are the library's serial
  // loops, so the columns are worked side by side; their faults are taken in column order. ""
  // when every report can be written, else the first fault.
  std::string bereiteVor(const std::vector<Spaltentitel>& titel);

  // Writes the reports to datei; 0 when every byte went out, else the errno.
  int schreibe(int datei);

 private:
  struct Teil {
    std::string fehler;  // why the report cannot be written
    std::string ueberschrift;
    Kennzahlen kennzahlen;
    std::string histogramm;
  };

  std::deque<Reihe>& reihen;
  const Berichtsart& art;
  Helferschar& helferschar;
  const std::size_t faeden;
  std::vector<Teil> teile;
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_BERICHT_H
