#ifndef MESSREIHE_MAPPE_BLATTLESER_H
#define MESSREIHE_MAPPE_BLATTLESER_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "mappe/Blattschrift.h"
#include "mappe/Mappe.h"

namespace messreihe {

// Reads one sheet of a workbook of one kind, a step at a time, into its Blattschrift.
class Blattleser {
 public:
  explicit Blattleser(bool dezimalkomma) : schrift(dezimalkomma) {}
  Blattleser(const Blattleser&) = delete;
  Blattleser& operator=(const Blattleser&) = delete;
  virtual ~Blattleser() = default;

  // Writes more of the sheet into schrift.text(), or ends it (fertig); false at a fault, with
  // fehler. A step writes a bounded amount, so that what is held stays small.
  virtual bool schritt() = 0;
  // About how many bytes of text the sheet comes to, as far as what it gave tells; 0 where it
  // cannot tell.
  [[nodiscard]] virtual std::size_t textGroesse() const { return 0; }

  bool fertig = false;
  std::string fehler;
  std::string blatt;  // the name of the sheet read, once known
  Blattschrift schrift;
};

// An encrypted workbook's refusal, for an encrypted xlsx (an OLE2 file) as for an xls.
constexpr const char* kVerschluesselteMappe =
    "eine verschlüsselte Arbeitsmappe: messreihe liest sie nicht (Excel oder LibreOffice öffnen "
    "sie mit dem Kennwort und speichern sie ohne, als xlsx, ods oder CSV)";

// How much text a step writes before it hands it on.
constexpr std::size_t kSchrittText = std::size_t{1} << 20U;

// The sheet to read of those named: wahl a name, a number from 1, or "" for the first. npos,
// with fehler, where the workbook has no such sheet.
std::size_t waehleBlatt(const std::vector<std::string>& namen, const std::string& wahl,
                        std::string& fehler);
// Whether wahl picks the sheet at stelle (from 0) named name.
bool istGewaehlt(const std::string& wahl, std::size_t stelle, const std::string& name);

// The readers of each kind; datei is an open file read at any offset, from its start.
std::unique_ptr<Blattleser> xlsxLeser(int datei, const std::string& wahl, bool dezimalkomma);
// An xlsx's reader that parses the sheet in pieces on helpers, as hilfe says.
std::unique_ptr<Blattleser> xlsxLeserMit(int datei, const std::string& wahl, bool dezimalkomma,
                                         const Mappenhilfe& hilfe);
std::unique_ptr<Blattleser> odsLeser(int datei, const std::string& wahl, bool dezimalkomma);
std::unique_ptr<Blattleser> xlsLeser(int datei, const std::string& wahl, bool dezimalkomma);

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_BLATTLESER_H
