#ifndef MESSREIHE_KOMMANDO_OPTIONEN_H
#define MESSREIHE_KOMMANDO_OPTIONEN_H

#include <string>
#include <string_view>
#include <vector>

#include "bericht/Bericht.h"
#include "lesen/Lesart.h"

namespace messreihe {

// The most significant digits a report may ask for: enough for every double to read back
// exactly.
constexpr int kHoechstensStellen = 17;

// What the command line asks for.
struct Optionen {
  Lesart lesart;
  Berichtsart bericht;
  bool jeDatei = false;              // each input is a series of its own
  bool still = false;                // no progress line on a terminal
  bool jeGegeben = false;            // --je was given (it needs --zeit)
  std::vector<std::string> dateien;  // "-" for standard input, which is read without any
};

// Why --vergleich has nothing to compare: one series only.
constexpr const char* kVergleichOhneZweite =
    "--vergleich braucht zwei Reihen oder mehr: mehrere Spalten (--spalte) oder mehrere Dateien "
    "mit --je-datei";

enum class Befehl { Bericht, Hilfe, Version, Falsch };

// Reads the options and operands of argv into optionen; with Befehl::Falsch, fehler is the
// message (without the program's name).
Befehl leseOptionen(int argc, char** argv, Optionen& optionen, std::string& fehler);

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_OPTIONEN_H
