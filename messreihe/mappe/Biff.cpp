#include "mappe/Biff.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "mappe/Ole.h"
#include "mappe/XlsxTeile.h"

namespace messreihe {

namespace {

// The characters of a BIFF8 unicode string at stelle: Latin-1, or UTF-16LE where breit.
struct Zeichenfolge {
  std::size_t stelle = 0;
  std::size_t zeichen = 0;
  bool breit = false;
};

// Such a string in UTF-8, as far as the record holds it.
std::string alsUtf8(const std::string& daten, Zeichenfolge folge) {
  std::string text;
  const std::size_t breite = folge.breit ? 2 : 1;
  for (std::size_t i = 0; i < folge.zeichen; ++i) {
    const std::size_t an = folge.stelle + breite * i;
    if (an + breite > daten.size()) {
      break;
    }
    const std::uint32_t code = folge.breit ? le<2>(daten, an) : le<1>(daten, an);
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xc0U | (code >> 6U));
      text += static_cast<char>(0x80U | (code & 0x3fU));
    } else {
      text += static_cast<char>(0xe0U | (code >> 12U));
      text += static_cast<char>(0x80U | ((code >> 6U) & 0x3fU));
      text += static_cast<char>(0x80U | (code & 0x3fU));
    }
  }
  return text;
}

std::string fehlerCode(unsigned code) {
  switch (code) {
    case 0x00:
      return "#NULL!";
    case 0x07:
      return "#DIV/0!";
    case 0x0f:
      return "#VALUE!";
    case 0x17:
      return "#REF!";
    case 0x1d:
      return "#NAME?";
    case 0x24:
      return "#NUM!";
    default:
      return "#N/A";
  }
}

}  // namespace

namespace {

struct Satz {
  unsigned art = 0;
  std::size_t anfang = 0;  // of its data
  std::size_t laenge = 0;
};

// The record at stelle of the stream; false past its end.
bool satzAn(const std::string& strom, std::size_t stelle, Satz& satz) {
  if (stelle + 4 > strom.size()) {
    return false;
  }
  satz.art = le<2>(strom, stelle);
  satz.laenge = le<2>(strom, stelle + 2);
  satz.anfang = stelle + 4;
  return satz.anfang + satz.laenge <= strom.size();
}

constexpr unsigned kEof = 0x000a;

// What the workbook globals say: where each worksheet starts, which cell formats show a date.
struct Globales {
  std::vector<std::size_t> blaetter;
  std::vector<bool> datumsXf;
  bool basis1904 = false;
};

Globales leseGlobales(const std::string& strom) {
  Globales globales;
  std::map<unsigned, bool> eigeneFormate;
  std::vector<unsigned> xfFormate;
  Satz satz;
  for (std::size_t stelle = 0; satzAn(strom, stelle, satz) && satz.art != kEof;
       stelle = satz.anfang + satz.laenge) {
    if (satz.art == 0x041e && satz.laenge >= 5) {  // FORMAT
      const std::size_t zeichen = le<2>(strom, satz.anfang + 2);
      const bool breit = (le<1>(strom, satz.anfang + 4) & 1U) != 0;
      eigeneFormate[le<2>(strom, satz.anfang)] =
          istDatumsformat(alsUtf8(strom, {satz.anfang + 5, zeichen, breit}));
    } else if (satz.art == 0x00e0 && satz.laenge >= 4) {  // XF
      xfFormate.push_back(le<2>(strom, satz.anfang + 2));
    } else if (satz.art == 0x0085 && satz.laenge >= 6) {  // BOUNDSHEET
      if (le<1>(strom, satz.anfang + 5) == 0) {
        globales.blaetter.push_back(le<4>(strom, satz.anfang));
      }
    } else if (satz.art == 0x0022 && satz.laenge >= 2) {  // DATEMODE
      globales.basis1904 = le<2>(strom, satz.anfang) == 1;
    }
  }
  for (const unsigned format : xfFormate) {
    const auto eigenes = eigeneFormate.find(format);
    globales.datumsXf.push_back(eigenes != eigeneFormate.end() ? eigenes->second
                                                               : istDatumsId(format));
  }
  return globales;
}

// A FORMULA record's cached result; a text comes in the STRING record after it (offen).
void nimmFormel(const std::string& strom, const Satz& satz, const Globales& globales,
                Formelwerte& werte, Formelwert*& offen) {
  using Art = Blattschrift::Art;
  const std::size_t zeile = le<2>(strom, satz.anfang);
  const std::size_t spalte = le<2>(strom, satz.anfang + 2);
  const std::size_t xf = le<2>(strom, satz.anfang + 4);
  const std::size_t wert = satz.anfang + 6;
  Formelwert ergebnis;
  if (le<2>(strom, wert + 6) == 0xffff) {
    const unsigned art = le<1>(strom, wert);
    if (art == 0) {
      ergebnis.art = Art::Text;
    } else if (art == 1) {
      ergebnis = {Art::Wahrheit, le<1>(strom, wert + 2) != 0 ? "WAHR" : "FALSCH"};
    } else if (art == 2) {
      ergebnis = {Art::Fehler, fehlerCode(le<1>(strom, wert + 2))};
    } else {
      return;  // an empty text
    }
  } else {
    double zahl = 0;
    std::memcpy(&zahl, &strom[wert], sizeof zahl);
    const bool datum = xf < globales.datumsXf.size() && globales.datumsXf[xf];
    ergebnis = datum ? Formelwert{Art::Datum, Blattschrift::datum(zahl, globales.basis1904)}
                     : Formelwert{Art::Zahl, Blattschrift::zahl(zahl)};
  }
  Formelwert& ziel = werte[formelSchluessel(zeile, spalte)];
  ziel = ergebnis;
  offen = ergebnis.art == Art::Text ? &ziel : nullptr;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a descriptor and a sheet's place
bool leseFormelwerte(int datei, std::size_t blatt, Formelwerte& werte, std::string& fehler) {
  std::string strom;
  Ole ole(datei);
  if (!ole.lies(strom)) {
    fehler = ole.fehler();
    return false;
  }
  const Globales globales = leseGlobales(strom);
  if (blatt >= globales.blaetter.size()) {
    fehler = "das Blatt fehlt in der BIFF-Tabelle";
    return false;
  }
  Formelwert* offen = nullptr;
  Satz satz;
  for (std::size_t stelle = globales.blaetter[blatt];
       satzAn(strom, stelle, satz) && satz.art != kEof; stelle = satz.anfang + satz.laenge) {
    if (satz.art == 0x0006 && satz.laenge >= 14) {  // FORMULA
      nimmFormel(strom, satz, globales, werte, offen);
    } else if (satz.art == 0x0207 && offen != nullptr && satz.laenge >= 3) {  // STRING
      const std::size_t zeichen = le<2>(strom, satz.anfang);
      const bool breit = (le<1>(strom, satz.anfang + 2) & 1U) != 0;
      offen->text = alsUtf8(strom, {satz.anfang + 3, zeichen, breit});
      offen = nullptr;
    }
  }
  return true;
}

}  // namespace messreihe
