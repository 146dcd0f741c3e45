#ifndef MESSREIHE_KOMMANDO_ZWEIPASS_H
#define MESSREIHE_KOMMANDO_ZWEIPASS_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bericht/Bericht.h"
#include "kommando/Optionen.h"
#include "lesen/Lesart.h"

namespace messreihe {

// The bytes a read asks for when the values are not held. What is in flight is a block for each
// piece on the reader's band, and its values (up to four times its bytes, for "1\n" a value):
// with blocks of 1 MiB a file of short values took 164 MiB, with 256 KiB 45 MiB, as fast.
constexpr std::size_t kZweipassBlock = std::size_t{1} << 18U;

// Whether the run can do without holding the values, reading each input twice instead: a report
// of the count, mean and spread only (--kurz, or --ausgabe without figures that need the values)
// of series without groups, and every input a plain file, neither compressed nor an archive nor
// a workbook, which reads the same the second time. Anything else holds the values, as standard
// input must (it cannot be read again).
bool ohneWerte(const Optionen& optionen);

// The groups of inputs that are read together: all, or with --je-datei each file alone.
std::vector<std::vector<std::string>> eingabeGruppen(const Optionen& optionen);

// Reads one group of inputs twice, holding no values: the first pass sums each column in input
// order, the second the squared deviations from the first's means. Appends the figures of each
// column to zahlen; wahl gets the columns as the reading told them. "" when all was read, else
// the message: the first pass's refusal as the reading gives it, or that an input changed
// between the passes (its size, time of change or inode, or a column's count of values), never
// other figures. zwischen runs between the passes (for tests, which change a file there).
std::string liesZweimal(const std::vector<std::string>& dateien, const Lesart& lesart,
                        const Abstimmung& abstimmung, std::vector<Summenzahlen>& zahlen,
                        Spaltenwahl& wahl, const std::function<void()>& zwischen = {});

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_ZWEIPASS_H
