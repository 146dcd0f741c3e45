#ifndef MESSWERTE_TESTS_HARNESS_XLSXBAU_H
#define MESSWERTE_TESTS_HARNESS_XLSXBAU_H

// Workbooks made in a test: an xlsx of one sheet "Messung", its sheet's XML as given, in a zip
// whose parts are stored (not compressed), on an open file of its own; and zips of parts as
// given, stored or deflated, whose headers may say what their bytes are not.

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The CRC-32 of a zip (the polynomial 0xEDB88320, reflected), bit by bit.
inline std::uint32_t zipCrc(const std::string& daten) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char zeichen : daten) {
    crc ^= static_cast<unsigned char>(zeichen);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1U) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
  }
  return ~crc;
}

// A number of so many bytes, the lowest first.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the value, then its width
inline void zipZahl(std::string& ziel, std::uint32_t wert, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    ziel += static_cast<char>((wert >> (8U * static_cast<unsigned>(i))) & 0xFFU);
  }
}

// A part as a zip holds it: its bytes as they stand there (stored, or deflated: methode 8), and
// the CRC-32 and size its headers give, which a damaged zip's bytes do not have.
struct Zipteil {
  std::string pfad;
  std::string daten;
  std::uint16_t methode = 0;
  std::uint32_t crc = 0;
  std::uint32_t groesse = 0;  // decompressed
};

// The fields a part's local header and its entry in the directory share: version 2.0, no
// flags, its method, no time, its CRC and sizes, its path's length, no extra field.
inline void zipFelder(std::string& ziel, const Zipteil& teil) {
  zipZahl(ziel, 20, 2);
  zipZahl(ziel, 0, 2);
  zipZahl(ziel, teil.methode, 2);
  zipZahl(ziel, 0, 4);
  zipZahl(ziel, teil.crc, 4);
  zipZahl(ziel, static_cast<std::uint32_t>(teil.daten.size()), 4);
  zipZahl(ziel, teil.groesse, 4);
  zipZahl(ziel, static_cast<std::uint32_t>(teil.pfad.size()), 2);
  zipZahl(ziel, 0, 2);
}

// A zip of the parts in their order.
inline std::string zipVon(const std::vector<Zipteil>& teile) {
  std::string zip;
  std::string verzeichnis;
  for (const Zipteil& teil : teile) {
    const auto stelle = static_cast<std::uint32_t>(zip.size());
    zip += "PK\x03\x04";
    zipFelder(zip, teil);
    zip += teil.pfad + teil.daten;
    verzeichnis += "PK\x01\x02";
    zipZahl(verzeichnis, 20, 2);  // made by
    zipFelder(verzeichnis, teil);
    zipZahl(verzeichnis, 0, 2);  // comment
    zipZahl(verzeichnis, 0, 2);  // disk
    zipZahl(verzeichnis, 0, 2);  // internal attributes
    zipZahl(verzeichnis, 0, 4);  // external attributes
    zipZahl(verzeichnis, stelle, 4);
    verzeichnis += teil.pfad;
  }
  const auto anfang = static_cast<std::uint32_t>(zip.size());
  zip += verzeichnis + "PK\x05\x06";
  zipZahl(zip, 0, 4);
  zipZahl(zip, static_cast<std::uint32_t>(teile.size()), 2);
  zipZahl(zip, static_cast<std::uint32_t>(teile.size()), 2);
  zipZahl(zip, static_cast<std::uint32_t>(verzeichnis.size()), 4);
  zipZahl(zip, anfang, 4);
  zipZahl(zip, 0, 2);
  return zip;
}

// A zip of the parts (path, bytes), stored, in their order.
inline std::string zipAus(const std::vector<std::pair<std::string, std::string>>& teile) {
  std::vector<Zipteil> gespeichert;
  gespeichert.reserve(teile.size());
  for (const auto& [pfad, daten] : teile) {
    gespeichert.push_back(
        {pfad, daten, 0, zipCrc(daten), static_cast<std::uint32_t>(daten.size())});
  }
  return zipVon(gespeichert);
}

// An xlsx whose one sheet "Messung" is blatt, with the shared strings texte (<si> elements).
inline std::string xlsxAus(const std::string& blatt, const std::string& texte = "") {
  const std::string haupt = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string bezug = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  return zipAus({
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"xl/workbook.xml", "<workbook xmlns=\"" + haupt + "\" xmlns:r=\"" + bezug +
                              "\"><sheets><sheet name=\"Messung\" sheetId=\"1\" "
                              "r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", "<sst xmlns=\"" + haupt + "\">" + texte + "</sst>"},
      {"xl/worksheets/sheet1.xml", blatt},
  });
}

// A worksheet part of the rows given (<row> elements), as LibreOffice begins and ends one.
inline std::string blattAus(const std::string& zeilen) {
  return "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n"
         "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
         "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
         "<dimension ref='A1'/><sheetData>" +
         zeilen + "</sheetData><pageMargins left='0.7' right='0.7'/></worksheet>";
}

// The bytes on an open file of their own, closed with it.
class Speicherdatei {
 public:
  explicit Speicherdatei(const std::string& inhalt) : nummer(memfd_create("xlsx", MFD_CLOEXEC)) {
    if (nummer >= 0 &&
        write(nummer, inhalt.data(), inhalt.size()) == static_cast<ssize_t>(inhalt.size())) {
      lseek(nummer, 0, SEEK_SET);
    }
  }
  Speicherdatei(const Speicherdatei&) = delete;
  Speicherdatei& operator=(const Speicherdatei&) = delete;
  ~Speicherdatei() { close(nummer); }
  int nummer;
};

#endif  // MESSWERTE_TESTS_HARNESS_XLSXBAU_H
