#include <unistd.h>

#include <array>
#include <string>

#include "mappe/Biff.h"
#include "mappe/Blattleser.h"
#include "mappe/Mappe.h"

namespace messreihe {

namespace {

// An OOXML workbook saved with a password is an OLE2 file with an EncryptionInfo stream; its
// name, in UTF-16, stands in the file's directory.
bool istVerschluesselt(int datei) {
  static constexpr std::string_view kName{"E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28};
  std::array<char, 1U << 16U> block{};
  std::string rest;
  for (off_t stelle = 0;;) {
    const ssize_t n = pread(datei, block.data(), block.size(), stelle);
    if (n <= 0) {
      return false;
    }
    stelle += n;
    rest.append(block.data(), static_cast<std::size_t>(n));
    if (rest.find(kName) != std::string::npos) {
      return true;
    }
    rest.erase(0, rest.size() - kName.size());
  }
}

// An xls, read whole (an xls holds 65536 rows at most), and written a step at a time.
class Xlsleser : public Blattleser {
 public:
  Xlsleser(int quelle, std::string gewaehlt, bool dezimalkomma)
      : Blattleser(dezimalkomma), datei(quelle), wahl(std::move(gewaehlt)) {}

  bool schritt() override {
    if (!begonnen) {
      begonnen = true;
      if (istVerschluesselt(datei)) {
        fehler = kVerschluesselteMappe;
        return false;
      }
      gelesen = leseXls(datei, wahl);
      if (!gelesen.fehler.empty()) {
        fehler = gelesen.fehler;
        return false;
      }
      blatt = gelesen.name;
      naechste = gelesen.zellen.begin();
    }
    for (; naechste != gelesen.zellen.end() && schrift.text().size() < kSchrittText; ++naechste) {
      const std::uint64_t schluessel = naechste->first;
      if (!schrift.zelle(schluessel >> 16U, schluessel & 0xffffU, naechste->second.art,
                         naechste->second.text)) {
        fehler = schrift.fehler();
        return false;
      }
    }
    if (naechste == gelesen.zellen.end()) {
      schrift.ende();
      fertig = true;
    }
    return true;
  }

 private:
  const int datei;
  const std::string wahl;
  bool begonnen = false;
  Xlsblatt gelesen;
  Zellwerte::const_iterator naechste;
};

}  // namespace

std::unique_ptr<Blattleser> xlsLeser(int datei, const std::string& wahl, bool dezimalkomma) {
  return std::make_unique<Xlsleser>(datei, wahl, dezimalkomma);
}

}  // namespace messreihe
