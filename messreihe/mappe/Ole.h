// The streams of an OLE2 compound file, and the records of BIFF8 in them.

#ifndef MESSREIHE_MAPPE_OLE_H
#define MESSREIHE_MAPPE_OLE_H

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Meldung.h"

namespace messreihe {

// A little-endian number of breite bytes at stelle; 0 where they are not all there.
template <std::size_t breite>
std::uint32_t le(const std::string& daten, std::size_t stelle) {
  if (stelle > daten.size() || daten.size() - stelle < breite) {
    return 0;
  }
  std::uint32_t wert = 0;
  for (std::size_t i = breite; i-- > 0;) {
    wert = (wert << 8U) | static_cast<unsigned char>(daten[stelle + i]);
  }
  return wert;
}

constexpr std::uint32_t kEndeDerKette = 0xfffffffeU;

// The first bytes of an OLE2 compound file.
constexpr std::string_view kOleKopf = "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1";

// The streams of an OLE2 compound file, as far as the Workbook stream needs them.
class Ole {
 public:
  explicit Ole(int quelle) : datei(quelle) {}

  // The Workbook stream (or BIFF5's Book); false, with fehler(), where the file is broken.
  bool lies(std::string& workbook) {
    if (!roh(0, 512, kopf) || kopf.compare(0, kOleKopf.size(), kOleKopf) != 0 ||
        le<2>(kopf, 0x1e) < 7 || le<2>(kopf, 0x1e) > 16) {
      grund = "eine beschädigte OLE2-Datei (ihr Kopf)";
      return false;
    }
    sektor = std::size_t{1} << le<2>(kopf, 0x1e);
    if (!leseFat() || !kette(le<4>(kopf, 0x30), fat, sektor, nullptr, verzeichnis)) {
      grund = "eine beschädigte OLE2-Datei (ihre Sektorliste)";
      return false;
    }
    for (std::size_t eintrag = 0; eintrag + 128 <= verzeichnis.size(); eintrag += 128) {
      const std::size_t laenge = le<2>(verzeichnis, eintrag + 0x40);
      const std::string name =
          utf16Name(verzeichnis.substr(eintrag, std::min<std::size_t>(laenge, 64)));
      if (name == "Workbook" || name == "Book") {
        if (!strom(eintrag, workbook)) {
          grund = "eine beschädigte OLE2-Datei (ihr Workbook)";
          return false;
        }
        return true;
      }
    }
    grund = "eine OLE2-Datei ohne Workbook: keine Excel-Arbeitsmappe";
    return false;
  }

  [[nodiscard]] const std::string& fehler() const { return grund; }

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
      const ssize_t n =
          pread(datei, &ziel[gelesen], anzahl - gelesen, static_cast<off_t>(stelle + gelesen));
      if (n <= 0) {
        return false;
      }
      gelesen += static_cast<std::size_t>(n);
    }
    return true;
  }

  bool leseFat() {
    std::vector<std::uint32_t> sektoren;
    const std::size_t anzahl = le<4>(kopf, 0x2c);
    struct stat daten {};
    // No more sectors of the table than the file has sectors: a count past them is hostile.
    if (fstat(datei, &daten) != 0 || anzahl > static_cast<std::size_t>(daten.st_size) / sektor) {
      return false;
    }
    for (std::size_t i = 0; i < 109 && sektoren.size() < anzahl; ++i) {
      sektoren.push_back(le<4>(kopf, 0x4c + 4 * i));
    }
    std::uint32_t difat = le<4>(kopf, 0x44);
    std::string block;
    for (std::size_t runde = 0; sektoren.size() < anzahl && difat < kEndeDerKette; ++runde) {
      if (runde > anzahl || !roh((std::uint64_t{difat} + 1) * sektor, sektor, block)) {
        return false;
      }
      for (std::size_t i = 0; i + 4 < sektor && sektoren.size() < anzahl; i += 4) {
        sektoren.push_back(le<4>(block, i));
      }
      difat = le<4>(block, sektor - 4);
    }
    for (const std::uint32_t nummer : sektoren) {
      if (!roh((std::uint64_t{nummer} + 1) * sektor, sektor, block)) {
        return false;
      }
      for (std::size_t i = 0; i < sektor; i += 4) {
        fat.push_back(le<4>(block, i));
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

  // The stream of the directory entry at eintrag; false where its chain is broken.
  bool strom(std::size_t eintrag, std::string& ziel) {
    const std::uint32_t erster = le<4>(verzeichnis, eintrag + 0x74);
    const std::size_t groesse = le<4>(verzeichnis, eintrag + 0x78);
    bool gut = false;
    if (groesse >= le<4>(kopf, 0x38)) {
      gut = kette(erster, fat, sektor, nullptr, ziel);
    } else {  // in the mini stream, which the root entry holds
      std::string miniTabelle;
      std::string behaelter;
      std::vector<std::uint32_t> mini;
      gut = kette(le<4>(kopf, 0x3c), fat, sektor, nullptr, miniTabelle) &&
            kette(le<4>(verzeichnis, 0x74), fat, sektor, nullptr, behaelter);
      for (std::size_t i = 0; gut && i + 4 <= miniTabelle.size(); i += 4) {
        mini.push_back(le<4>(miniTabelle, i));
      }
      gut = gut && kette(erster, mini, std::size_t{1} << le<2>(kopf, 0x20), &behaelter, ziel);
    }
    if (!gut || ziel.size() < groesse) {
      return false;
    }
    ziel.resize(groesse);
    return true;
  }

  const int datei;
  std::string grund;
  std::string kopf;
  std::size_t sektor = 512;
  std::vector<std::uint32_t> fat;
  std::string verzeichnis;
};

// BIFF8, the records of an xls's Workbook stream.

// The characters of a BIFF8 unicode string at stelle: Latin-1, or UTF-16LE where breit.
struct Zeichenfolge {
  std::size_t stelle = 0;
  std::size_t zeichen = 0;
  bool breit = false;
};

// Such a string in UTF-8, as far as the record holds it.
inline std::string alsUtf8(const std::string& daten, Zeichenfolge folge) {
  std::string text;
  const std::size_t breite = folge.breit ? 2 : 1;
  for (std::size_t i = 0; i < folge.zeichen; ++i) {
    const std::size_t an = folge.stelle + breite * i;
    if (an + breite > daten.size()) {
      break;
    }
    char32_t punkt = folge.breit ? le<2>(daten, an) : le<1>(daten, an);
    const char32_t zweites = folge.breit ? le<2>(daten, an + 2) : 0;
    if (punkt >= 0xd800 && punkt < 0xdc00 && zweites >= 0xdc00 && zweites < 0xe000 &&
        i + 1 < folge.zeichen) {  // a surrogate pair
      punkt = 0x10000 + ((punkt - 0xd800) << 10U) + (zweites - 0xdc00);
      ++i;
    } else if (punkt >= 0xd800 && punkt < 0xe000) {
      punkt = 0xfffd;  // half a pair
    }
    haengeUtf8An(text, punkt);
  }
  return text;
}

inline std::string fehlerCode(unsigned code) {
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

struct Satz {
  unsigned art = 0;
  std::size_t anfang = 0;  // of its data
  std::size_t laenge = 0;
};

// The record at stelle of the stream; false past its end.
inline bool satzAn(const std::string& strom, std::size_t stelle, Satz& satz) {
  if (stelle + 4 > strom.size()) {
    return false;
  }
  satz.art = le<2>(strom, stelle);
  satz.laenge = le<2>(strom, stelle + 2);
  satz.anfang = stelle + 4;
  return satz.anfang + satz.laenge <= strom.size();
}

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_OLE_H
