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
// piece on the reader's band and room for its values (four bytes of doubles for each byte of
// text): on 50 million values of "1\n" reads of 1 MiB took 94 MiB, of 512 KiB 43 MiB in about
// the same time, of 256 KiB 23 MiB in 1.5 times it.
constexpr std::size_t kZweipassBlock = std::size_t{1} << 19U;

// The room for values the first pass holds, over all columns: as far as they go, the second
// pass takes them from there and reads only the rest of the inputs.
// The values held are let go before the second pass reads, so the peak is the first pass's:
// room and reading band (12 helpers) together. On ten million values of six digits (76 MiB as
// doubles, all held) it was 124 MiB, on 66 million 122 MiB, on 2^25 values of "1" 121 MiB.
constexpr std::size_t kZweipassVorrat = std::size_t{80} << 20U;

// Whether the run can do without holding the values, reading each input twice instead: a report
// of the count, mean and spread only (--kurz, or --ausgabe without figures that need the values)
// of series without groups, and every input a plain file, neither compressed nor an archive nor
// a workbook, which reads the same the second time: standard input too where it is one (read
// again from where it was first read). Anything else holds the values, as a pipe must.
bool ohneWerte(const Optionen& optionen);

// The groups of inputs that are read together: all, or with --je-datei each file alone.
std::vector<std::vector<std::string>> eingabeGruppen(const Optionen& optionen);

// Reads one group of inputs in two passes, holding no more than vorrat bytes of values: the
// first sums each column in input order and holds its values as far as the room goes, the
// second sums the squared deviations from the first's means, of the values held and then of
// those it reads again behind them, where the room ran out (a line start after a piece of
// input). Held whole, the inputs are read once. Appends the figures of each column to zahlen;
// wahl gets the columns as the reading told them. "" when all was read, else the message: the
// first pass's refusal as the reading gives it, or that an input changed between the passes
// (its size, time of change or inode, or a column's count of values), never other figures.
// zwischen runs between two passes (for tests, which change a file there).
std::string liesZweimal(const std::vector<std::string>& dateien, const Lesart& lesart,
                        const Abstimmung& abstimmung, std::vector<Summenzahlen>& zahlen,
                        Spaltenwahl& wahl, const std::function<void()>& zwischen = {},
                        std::size_t vorrat = kZweipassVorrat);

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_ZWEIPASS_H
