#include "mappe/Biff.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "mappe/XlsxTeile.h"

namespace messreihe {

namespace {

std::uint32_t le(const std::string& daten, std::size_t stelle, std::size_t breite) {
  std::uint32_t wert = 0;
  for (std::size_t i = breite; i-- > 0;) {
    wert = (wert << 8U) | static_cast<unsigned char>(daten[stelle + i]);
  }
  return wert;
}

constexpr std::uint32_t kEndeDerKette = 0xfffffffeU;

// The streams of an OLE2 compound file, as far as the Workbook stream needs them.
class Ole {
 public:
  explicit Ole(int quelle) : datei(quelle) {}

  bool lies(std::string& workbook, std::string& fehler) {
    if (!roh(0, 512, kopf) || kopf.compare(0, 8, "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1") != 0 ||
        le(kopf, 0x1e, 2) < 7 || le(kopf, 0x1e, 2) > 16) {
      fehler = "eine beschädigte OLE2-Datei (ihr Kopf)";
      return false;
    }
    sektor = std::size_t{1} << le(kopf, 0x1e, 2);
    if (!leseFat() || !kette(le(kopf, 0x30, 4), fat, sektor, nullptr, verzeichnis)) {
      fehler = "eine beschädigte OLE2-Datei (ihre Sektorliste)";
      return false;
    }
    for (std::size_t eintrag = 0; eintrag + 128 <= verzeichnis.size(); eintrag += 128) {
      const std::size_t laenge = le(verzeichnis, eintrag + 0x40, 2);
      const std::string name = utf16Name(verzeichnis.substr(eintrag, std::min<std::size_t>(laenge, 64)));
      if (name == "Workbook" || name == "Book") {
        return strom(eintrag, workbook, fehler);
      }
    }
    fehler = "eine OLE2-Datei ohne Workbook: keine Excel-Arbeitsmappe";
    return false;
  }

 private:
  static std::string utf16Name(const std::string& roh) {
    std::string name;
    for (std::size_t i = 0; i + 1 < roh.size() && roh[i] != '\0'; i += 2) {
      name += roh[i];
    }
    return name;
  }

  bool roh(std::uint64_t stelle, std::size_t anzahl, std::string& ziel) const {
    ziel.resize(anzahl);
    std::size_t gelesen = 0;
    while (gelesen < anzahl) {
      const ssize_t n = pread(datei, &ziel[gelesen], anzahl - gelesen,
                              static_cast<off_t>(stelle + gelesen));
      if (n <= 0) {
        return false;
      }
      gelesen += static_cast<std::size_t>(n);
    }
    return true;
  }

  bool leseFat() {
    std::vector<std::uint32_t> sektoren;
    const std::size_t anzahl = le(kopf, 0x2c, 4);
    for (std::size_t i = 0; i < 109 && sektoren.size() < anzahl; ++i) {
      sektoren.push_back(le(kopf, 0x4c + 4 * i, 4));
    }
    std::uint32_t difat = le(kopf, 0x44, 4);
    std::string block;
    for (std::size_t runde = 0; sektoren.size() < anzahl && difat < kEndeDerKette; ++runde) {
      if (runde > anzahl || !roh((std::uint64_t{difat} + 1) * sektor, sektor, block)) {
        return false;
      }
      for (std::size_t i = 0; i + 4 < sektor && sektoren.size() < anzahl; i += 4) {
        sektoren.push_back(le(block, i, 4));
      }
      difat = le(block, sektor - 4, 4);
    }
    for (const std::uint32_t nummer : sektoren) {
      if (!roh((std::uint64_t{nummer} + 1) * sektor, sektor, block)) {
        return false;
      }
      for (std::size_t i = 0; i < sektor; i += 4) {
        fat.push_back(le(block, i, 4));
      }
    }
    return true;
  }

  // The sectors of a chain, from a table of sectors of the given size, read from the file, or
  // from the mini stream (behaelter) where given.
  bool kette(std::uint32_t erster, const std::vector<std::uint32_t>& tabelle, std::size_t groesse,
             const std::string* behaelter, std::string& ziel) const {
    ziel.clear();
    std::string block;
    for (std::uint32_t nummer = erster; nummer < kEndeDerKette;) {
      if (nummer >= tabelle.size() || ziel.size() > tabelle.size() * groesse) {
        return false;  // out of the table, or a loop
      }
      if (behaelter != nullptr) {
        if ((std::size_t{nummer} + 1) * groesse > behaelter->size()) {
          return false;
        }
        ziel.append(*behaelter, std::size_t{nummer} * groesse, groesse);
      } else {
        if (!roh((std::uint64_t{nummer} + 1) * groesse, groesse, block)) {
          return false;
        }
        ziel += block;
      }
      nummer = tabelle[nummer];
    }
    return true;
  }

  bool strom(std::size_t eintrag, std::string& ziel, std::string& fehler) {
    const std::uint32_t erster = le(verzeichnis, eintrag + 0x74, 4);
    const std::size_t groesse = le(verzeichnis, eintrag + 0x78, 4);
    bool gut = false;
    if (groesse >= le(kopf, 0x38, 4)) {
      gut = kette(erster, fat, sektor, nullptr, ziel);
    } else {  // in the mini stream, which the root entry holds
      std::string miniTabelle;
      std::string behaelter;
      std::vector<std::uint32_t> mini;
      gut = kette(le(kopf, 0x3c, 4), fat, sektor, nullptr, miniTabelle) &&
            kette(le(verzeichnis, 0x74, 4), fat, sektor, nullptr, behaelter);
      for (std::size_t i = 0; gut && i + 4 <= miniTabelle.size(); i += 4) {
        mini.push_back(le(miniTabelle, i, 4));
      }
      gut = gut && kette(erster, mini, std::size_t{1} << le(kopf, 0x20, 2), &behaelter, ziel);
    }
    if (!gut || ziel.size() < groesse) {
      fehler = "eine beschädigte OLE2-Datei (ihr Workbook)";
      return false;
    }
    ziel.resize(groesse);
    return true;
  }

  const int datei;
  std::string kopf;
  std::size_t sektor = 512;
  std::vector<std::uint32_t> fat;
  std::string verzeichnis;
};

// A BIFF8 unicode string without its length: Latin-1 or UTF-16LE, in UTF-8.
std::string alsUtf8(const std::string& daten, std::size_t stelle, std::size_t zeichen, bool breit) {
  std::string text;
  for (std::size_t i = 0; i < zeichen; ++i) {
    const std::size_t an = stelle + (breit ? 2 * i : i);
    if (an + (breit ? 2 : 1) > daten.size()) {
      break;
    }
    const std::uint32_t code = breit ? le(daten, an, 2) : le(daten, an, 1);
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
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0f: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1d: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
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
  satz.art = le(strom, stelle, 2);
  satz.laenge = le(strom, stelle + 2, 2);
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
      const std::size_t zeichen = le(strom, satz.anfang + 2, 2);
      const bool breit = (le(strom, satz.anfang + 4, 1) & 1U) != 0;
      eigeneFormate[le(strom, satz.anfang, 2)] =
          istDatumsformat(alsUtf8(strom, satz.anfang + 5, zeichen, breit));
    } else if (satz.art == 0x00e0 && satz.laenge >= 4) {  // XF
      xfFormate.push_back(le(strom, satz.anfang + 2, 2));
    } else if (satz.art == 0x0085 && satz.laenge >= 6) {  // BOUNDSHEET
      if (le(strom, satz.anfang + 5, 1) == 0) {
        globales.blaetter.push_back(le(strom, satz.anfang, 4));
      }
    } else if (satz.art == 0x0022 && satz.laenge >= 2) {  // DATEMODE
      globales.basis1904 = le(strom, satz.anfang, 2) == 1;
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
  const std::size_t zeile = le(strom, satz.anfang, 2);
  const std::size_t spalte = le(strom, satz.anfang + 2, 2);
  const std::size_t xf = le(strom, satz.anfang + 4, 2);
  const std::size_t wert = satz.anfang + 6;
  Formelwert ergebnis;
  if (le(strom, wert + 6, 2) == 0xffff) {
    const unsigned art = le(strom, wert, 1);
    if (art == 0) {
      ergebnis.art = Art::Text;
    } else if (art == 1) {
      ergebnis = {Art::Wahrheit, le(strom, wert + 2, 1) != 0 ? "WAHR" : "FALSCH"};
    } else if (art == 2) {
      ergebnis = {Art::Fehler, fehlerCode(le(strom, wert + 2, 1))};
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

bool leseFormelwerte(int datei, std::size_t blatt, Formelwerte& werte, std::string& fehler) {
  std::string strom;
  Ole ole(datei);
  if (!ole.lies(strom, fehler)) {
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
      const std::size_t zeichen = le(strom, satz.anfang, 2);
      const bool breit = (le(strom, satz.anfang + 2, 1) & 1U) != 0;
      offen->text = alsUtf8(strom, satz.anfang + 3, zeichen, breit);
      offen = nullptr;
    }
  }
  return true;
}

}  // namespace messreihe
