#ifndef MESSREIHE_MAPPE_WEICHE_H
#define MESSREIHE_MAPPE_WEICHE_H

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

#include "mappe/Mappe.h"

namespace messreihe {

// Where an input's bytes go: a workbook, by its first bytes, to a Mappe, which gives its sheet
// as a table; anything else on as it was read.
class Weiche {
 public:
  // datei: the input's open descriptor; blatt and dezimalkomma as Mappe takes them.
  Weiche(int datei, std::string blatt, bool dezimalkomma, const Mappenhilfe& mappenhilfe = {})
      : nummer(datei), wahl(std::move(blatt)), komma(dezimalkomma), hilfe(mappenhilfe) {}

  // Looks at the first bytes, once; a failure to read them comes with the first read after.
  void entscheide();
  // The workbook, once entschieden, or nullptr.
  [[nodiscard]] Mappe* mappe() const { return gefunden.get(); }
  // The input's bytes for anything else, as read(2): first those looked at.
  ssize_t roh(char* ziel, std::size_t anzahl);
  // Whether every byte it looked at was given, without a fault waiting: the input's own
  // offset is then where its bytes go on.
  [[nodiscard]] bool alleGegeben() const {
    return entschieden && gefunden == nullptr && lesefehler == 0 && vorabGelesen >= vorab.size();
  }

 private:
  int nummer;
  std::string wahl;
  bool komma;
  Mappenhilfe hilfe;
  bool entschieden = false;
  bool regulaer = false;  // a plain file, whose reads never wait
  int lesefehler = 0;
  std::string vorab;
  std::size_t vorabGelesen = 0;
  std::unique_ptr<Mappe> gefunden;
};

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_WEICHE_H
