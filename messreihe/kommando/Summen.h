#ifndef MESSREIHE_KOMMANDO_SUMMEN_H
#define MESSREIHE_KOMMANDO_SUMMEN_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "basis/Vorausbloecke.h"
#include "bericht/Bericht.h"
#include "lesen/Eingabe.h"
#include "lesen/Lesart.h"

namespace messreihe {

// Where the reader's values go when they are not held: a column's count and sum in the first
// pass over the inputs, in the second its squared deviations from the mean of the first. Each is
// MesswerteA's loop, the same additions in the same order from the first value on, so the
// figures are the library's to the bit; the count is 64 bits wide, not the library's int. The
// columns as Sammlung makes them without groups: as the first batch, or the reading's end, says.
// The first pass may also hold the values as they come, up to a budget: as far as they go, the
// second pass takes them from there (gibGehaltene), and reads on only behind them.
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
  // The first pass, holding the values up to vorrat bytes of room for them over all columns;
  // the room is made ahead on a helper of the Helferschar, where one can be had.
  struct Vorrat {
    std::size_t bytes = 0;
    Helferschar* helfer = nullptr;
  };
  explicit Summen(Vorrat vorrat)
      : budget(vorrat.bytes / sizeof(double)),
        haelt(true),
        voraus(std::in_place, kGroessterBlock, kVoraus, vorrat.helfer) {}

  void erwarte(std::size_t werte) override { erwartet += werte; }
  void spalten(const Spaltenwahl& wahl) override;
  std::size_t nimm(const Werteschub& werte, const Gruppenschub& gruppen,
                   std::size_t vorher) override;
  void fehlen(const Fehlende& anzahl) override;
  void stelle(const Lesestelle& stelle) override;
  [[nodiscard]] bool fragtStellen() const override { return haelt; }

  // Held, every value of the pass: the second needs no reading.
  [[nodiscard]] bool alleGehalten() const { return haelt; }
  // Where the values held end, when not all are: the second pass reads on from there.
  [[nodiscard]] const Lesestelle& gehaltenBis() const { return marke; }
  // To a second pass, in input order: the values held, and the counts of values skipped
  // before them. They are let go as they are given: the second pass's reading needs their room.
  void gibGehaltene(Summen& zweiterDurchgang);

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
  // Room for values held, one block of a column's.
  struct Block {
    std::unique_ptr<double[]> werte;
    std::size_t anzahl = 0;
    std::size_t platz = 0;
  };
  // The blocks grow with their column up to 2 MiB, a huge page; those are made ahead, two at a
  // time at most (what is made and not used is room the run takes for nothing).
  static constexpr std::size_t kKleinsterBlock = std::size_t{1} << 10U;
  static constexpr std::size_t kGroessterBlock = std::size_t{1} << 18U;
  static constexpr std::size_t kVoraus = 2;

  void bereite(std::size_t spalten);
  void addiere(Spalte& spalte, std::size_t k, const double* werte, std::size_t anzahl) const;
  std::size_t halte(Spalte& spalte, std::size_t k, const std::vector<double>& werte);
  Block* platzFuer(std::size_t k);
  void gibAuf();

  std::vector<double> mittel;
  bool zweiter = false;
  bool bereit = false;
  std::vector<Spalte> summen;
  Spaltenwahl ersteWahl;
  // Held: each column's values in blocks, and the room they take, in values.
  std::size_t budget = 0;
  bool haelt = false;  // all values so far are held
  std::vector<std::vector<Block>> gehalten;
  std::size_t belegt = 0;
  std::size_t erwartet = 0;  // values each column is to get, as the reading guessed
  std::optional<Vorausbloecke> voraus;
  Lesestelle marke;             // the last place told while all was held
  std::vector<Spalte> anMarke;  // the sums there
};

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_SUMMEN_H
