#ifndef MESSREIHE_BERICHT_BERICHT_H
#define MESSREIHE_BERICHT_BERICHT_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bericht/Boxplot.h"
#include "bericht/Formate.h"
#include "bericht/Grundzahlen.h"
#include "bericht/Histogramm.h"
#include "bericht/Reihe.h"
#include "bericht/Statistik.h"
#include "bericht/Zahlschrift.h"

namespace messreihe {

class Helferschar;

// What the user asks of the report.
struct Berichtsart {
  bool kurz = false;  // without the listing of the values
  bool histogramm = false;
  int klassen = 0;  // 0: by Sturges' rule
  int stellen = kStandardStellen;
  bool stellenGegeben = false;   // -p: also the formats' numbers have stellen digits
  std::size_t breite = 80;       // of the histogram's and the box plot's lines
  bool statistik = false;        // the figures beyond mean and spread
  std::vector<double> quantile;  // the probabilities of further quantiles, with statistik
  bool vergleich = false;        // each series against the first (Reihentitel::bezug)
  Format format = Format::Bericht;
  std::string bild;  // the SVG file of --bild, "" for none
};

// How a series is named: in a message ("Spalte 3 („Druck“)", "Datei a.txt", "" for the only
// one), above its report ("Spalte 3: Druck", "" where there is no heading), and as given, for
// --ausgabe: the column's name, else the file's or the inputs'; the file with --je-datei and
// --spalte, and the column's number.
struct Reihentitel {
  static constexpr auto kKeine = static_cast<std::size_t>(-1);  // not a column
  std::string pruefName;
  std::string ueberschrift;
  std::string name;
  std::string datei;
  std::size_t spalte = kKeine;  // 0 where the header did not name it
  // The only series' name where it has no heading, as given: "Spalte 3: Druck", or the inputs.
  std::string alleinName;
  // With --gruppe or --zeit: the key of the series' group, a text for each part as the heading
  // shows it (the field's text; the span, "2026-12-22"), and what each part is ("Sensor", the
  // key column's name or "Spalte 2"; "Tag"). Both empty without groups.
  std::vector<std::string> gruppe;
  std::vector<std::string> gruppenteile;
  // With --vergleich: the series it is compared with, from 0 (itself: none). With groups, the
  // first group's series of the same column.
  std::size_t bezug = 0;
};

// What the report without the listing needs of a series whose values were not held (a file read
// twice, kommando/Zweipass): the count, the values skipped, the mean and the spread as
// MesswerteA works them out, and whether the squared deviations behind the spread fell below
// double's normal range while some value is not the mean (the spread then lost digits).
struct Summenzahlen {
  std::int64_t anzahl = 0;
  std::int64_t fehlend = 0;
  Grundzahlen grundzahlen;
  bool unterlaufen = false;
};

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
  std::string bereiteVor(std::vector<Reihentitel> alle);
  // The same for series whose values were not held: their figures as worked out, a series each
  // of alle, for the count, mean and spread only (no listing, statistics or histogram).
  std::string bereiteVor(std::vector<Reihentitel> alle, const std::vector<Summenzahlen>& zahlen);

  // The picture of --bild, once bereiteVor has found no fault.
  [[nodiscard]] std::string bild() const;

  // Writes the reports, or with --ausgabe a row a series, to datei; 0 when every byte went out,
  // else the errno.
  int schreibe(int datei);

 private:
  struct Teil {
    std::string fehler;  // why the report cannot be written
    std::int64_t anzahl = 0;
    std::int64_t fehlend = 0;
    Grundzahlen grundzahlen;
    std::string histogramm;
    std::optional<Histogramm> klassen;  // for JSON and the picture
    std::optional<Lage> lage;           // for the box plots
    Kennzahlen kennzahlen;              // with --statistik or --vergleich
    Vergleich vergleich;                // with --vergleich, against the first series
    // The lines of --statistik and of --vergleich, worked out before writing, as all else is.
    std::string statistik;
    std::string vergleichText;
  };

  void bereiteVor(std::size_t k);
  void bereiteFigurenVor(std::size_t k, bool text);
  [[nodiscard]] Lage lage(const std::vector<double>& werte, const Teil& teil) const;
  void vergleicheMitDerErsten();
  [[nodiscard]] std::string tabelle() const;

  std::deque<Reihe>& reihen;
  const Berichtsart& art;
  Helferschar& helferschar;
  const std::size_t faeden;
  std::vector<Teil> teile;
  std::vector<Reihentitel> titel;  // each series', kept once: with many groups each is a lot
};

}  // namespace messreihe

#endif  // MESSREIHE_BERICHT_BERICHT_H
