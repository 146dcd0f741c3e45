#ifndef MESSWERTE_TESTS_EINHEIT_MAPPE_MAPPENTEXT_H
#define MESSWERTE_TESTS_EINHEIT_MAPPE_MAPPENTEXT_H

// What the tests of the workbook readers share: the workbooks of tests/daten/mappen, and the
// text a reader writes of a sheet.

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "Kind.h"
#include "mappe/Blattleser.h"

inline std::string mappenPfad(const std::string& name) {
  return std::string(MESSREIHE_MAPPEN) + "/" + name;
}

// An open workbook of tests/daten/mappen, closed with it.
class Offen {
 public:
  explicit Offen(const std::string& name) : nummer(open(mappenPfad(name).c_str(), O_RDONLY)) {}
  Offen(const Offen&) = delete;
  Offen& operator=(const Offen&) = delete;
  ~Offen() { close(nummer); }
  int nummer;
};

// Every step of a reader: its text, or "FEHLER: " and why it stopped.
inline std::string ganzerText(messreihe::Blattleser& leser) {
  std::string text;
  while (!leser.fertig) {
    if (!leser.schritt()) {
      return text + "FEHLER: " + leser.fehler;
    }
    text += leser.schrift.text();
    leser.schrift.text().clear();
  }
  return text;
}

// The sheet wahl of a workbook as the reader of its kind (xlsxLeser, ...) writes it.
template <typename Leser>
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a file's name and a sheet's
std::string blattText(Leser macheLeser, const std::string& name, const std::string& wahl = "",
                      bool komma = false) {
  const Offen datei(name);
  const std::unique_ptr<messreihe::Blattleser> leser = macheLeser(datei.nummer, wahl, komma);
  return ganzerText(*leser);
}

// The first sheet of Messung.* as each kind gives it, worked out from quelle.fods.
inline const char* const kMessungText =
    "Probe\tDatum\tTemperatur\tDruck\tWert\n"
    "\"#1\"\t2024-03-01\t20.5\t41\t0.1\n"
    "\"#2\"\t2024-03-02\t21.25\t42.5\t5.3125\n"
    "\"#3\"\t2024-03-03\t\t\"#DIV/0!\"\t1e-07\n"
    "\"#4\"\t2024-03-04\t19.125\t38.25\t-1234.5678\n";

#endif  // MESSWERTE_TESTS_EINHEIT_MAPPE_MAPPENTEXT_H
