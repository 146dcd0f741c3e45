#include <freexl.h>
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

constexpr const char* kVerschluesselt =
    "eine verschlüsselte Arbeitsmappe: messreihe liest sie nicht (Excel oder LibreOffice öffnen "
    "sie mit dem Kennwort und speichern sie ohne, als xlsx, ods oder CSV)";

class Xlsleser : public Blattleser {
 public:
  Xlsleser(int quelle, std::string gewaehlt, bool dezimalkomma)
      : Blattleser(dezimalkomma), datei(quelle), wahl(std::move(gewaehlt)) {}
  Xlsleser(const Xlsleser&) = delete;
  Xlsleser& operator=(const Xlsleser&) = delete;
  ~Xlsleser() override {
    if (mappe != nullptr) {
      freexl_close(mappe);
    }
  }

  bool schritt() override {
    if (mappe == nullptr) {
      return beginne();
    }
    while (zeile < zeilen && schrift.text().size() < kSchrittText) {
      for (unsigned short spalte = 0; spalte < spalten; ++spalte) {
        if (!schreibe(spalte)) {
          return false;
        }
      }
      ++zeile;
    }
    if (zeile == zeilen) {
      schrift.ende();
      fertig = true;
    }
    return true;
  }

 private:
  bool beginne() {
    if (istVerschluesselt(datei)) {
      fehler = kVerschluesselt;
      return false;
    }
    const std::string pfad = "/proc/self/fd/" + std::to_string(datei);
    if (freexl_open(pfad.c_str(), &mappe) != FREEXL_OK) {
      mappe = nullptr;
      fehler =
          "keine lesbare Excel-Arbeitsmappe (OLE2, aber kein BIFF8-Workbook, das FreeXL liest; "
          "Excel oder LibreOffice speichern sie als xlsx oder CSV)";
      return false;
    }
    unsigned int info = 0;
    if (freexl_get_info(mappe, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info != FREEXL_BIFF_PLAIN) {
      fehler = kVerschluesselt;
      return false;
    }
    unsigned int anzahl = 0;
    freexl_get_info(mappe, FREEXL_BIFF_SHEET_COUNT, &anzahl);
    std::vector<std::string> namen;
    for (unsigned int i = 0; i < anzahl && i <= 0xffffU; ++i) {
      const char* name = nullptr;
      const bool gut =
          freexl_get_worksheet_name(mappe, static_cast<unsigned short>(i), &name) == FREEXL_OK;
      namen.emplace_back(gut && name != nullptr ? name : "");
    }
    const std::size_t stelle = waehleBlatt(namen, wahl, fehler);
    if (stelle == std::string::npos) {
      return false;
    }
    blatt = namen[stelle];
    if (!leseFormelwerte(datei, stelle, formeln, fehler)) {
      return false;
    }
    if (freexl_select_active_worksheet(mappe, static_cast<unsigned short>(stelle)) != FREEXL_OK ||
        freexl_worksheet_dimensions(mappe, &zeilen, &spalten) != FREEXL_OK) {
      fehler = "das Blatt „" + blatt + "“ ist beschädigt";
      return false;
    }
    return true;
  }

  bool schreibe(unsigned short spalte) {
    using Art = Blattschrift::Art;
    FreeXL_CellValue wert{};
    if (freexl_get_cell_value(mappe, zeile, spalte, &wert) != FREEXL_OK) {
      fehler = "Zelle " + spaltenBuchstaben(spalte) + std::to_string(zeile + 1) + " ist beschädigt";
      return false;
    }
    bool gut = true;
    const auto formel = formeln.find(formelSchluessel(zeile, spalte));
    if (formel != formeln.end()) {
      wert.type = FREEXL_CELL_NULL;
      gut = schrift.zelle(zeile, spalte, formel->second.art, formel->second.text);
    }
    switch (wert.type) {
      case FREEXL_CELL_INT:
        gut = schrift.zelle(zeile, spalte, Art::Zahl, Blattschrift::zahl(wert.value.int_value));
        break;
      case FREEXL_CELL_DOUBLE:
        gut = schrift.zelle(zeile, spalte, Art::Zahl, Blattschrift::zahl(wert.value.double_value));
        break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
        gut = schrift.zelle(zeile, spalte, Art::Text, wert.value.text_value);
        break;
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME: {
        std::string text = wert.value.text_value;
        const std::size_t leer = text.find(' ');
        if (leer != std::string::npos) {
          text[leer] = 'T';
        }
        gut = schrift.zelle(zeile, spalte, Art::Datum, text);
        break;
      }
      default:
        break;
    }
    if (!gut) {
      fehler = schrift.fehler();
    }
    return gut;
  }

  const int datei;
  const std::string wahl;
  const void* mappe = nullptr;
  unsigned int zeile = 0;
  unsigned int zeilen = 0;
  unsigned short spalten = 0;
  Formelwerte formeln;  // which FreeXL leaves empty
};

}  // namespace

std::unique_ptr<Blattleser> xlsLeser(int datei, const std::string& wahl, bool dezimalkomma) {
  return std::make_unique<Xlsleser>(datei, wahl, dezimalkomma);
}

}  // namespace messreihe
