#ifndef MESSREIHE_KOMMANDO_SUMMEN_H
#define MESSREIHE_KOMMANDO_SUMMEN_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "bericht/Bericht.h"
#include "lesen/Eingabe.h"
#include "lesen/Lesart.h"

namespace messreihe {

// Where the reader's values go when they are not held: a column's count and sum in the first
// pass over the inputs, in the second its squared deviations from the mean of the first. Each is
// MesswerteA's loop, the same additions in the same order from the first value on, so the
// figures are the library's to the bit; the count is 64 bits wide, not the library's int. The
// columns as Sammlung makes them without groups: as the first batch, or the reading's end, says.
class Summen : public Empfaenger {
 public:
  // One column's sums so far.
  struct Spalte {
    std::int64_t anzahl = 0;
    std::int64_t fehlend = 0;
    double summe = 0.0;       // of the values; in the second pass of the squared deviations
    bool abweichend = false;  // in the second pass: some value is not the mean
  };

  // The first pass; with mittelwerte (a column each), the second.
  Summen() = default;
  explicit Summen(std::vector<double> mittelwerte)
      : mittel(std::move(mittelwerte)), zweiter(true) {}

  void spalten(const Spaltenwahl& wahl) override;
  std::size_t nimm(const Werteschub& werte, const Gruppenschub& gruppen,
                   std::size_t vorher) override;
  void fehlen(const Fehlende& anzahl) override;

  [[nodiscard]] const std::vector<Spalte>& ergebnis() const { return summen; }
  // The columns as the reading told them.
  [[nodiscard]] const Spaltenwahl& wahl() const { return ersteWahl; }

  // Each column's mean, from a first pass's sums (NaN for a column without values, as the
  // library's division by 0 gives).
  static std::vector<double> mittelwerte(const std::vector<Spalte>& erster);
  // The report's figures of each column from both passes' sums.
  static std::vector<Summenzahlen> zahlen(const std::vector<Spalte>& erster,
                                          const std::vector<Spalte>& zweiter);

 private:
  void bereite(std::size_t spalten);

  std::vector<double> mittel;
  bool zweiter = false;
  bool bereit = false;
  std::vector<Spalte> summen;
  Spaltenwahl ersteWahl;
};

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_SUMMEN_H
