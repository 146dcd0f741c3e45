#include "mappe/Zeilenkopf.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "mappe/Blattschrift.h"
#include "mappe/Starttag.h"

namespace messreihe {

namespace {

// Writes a piece cut into a buffer at least as long as it, and follows the column as a reader
// of the sheet would: A at a row's start, the column a cell's r names, the next at a cell's end.
class Kuerzer {
 public:
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the piece, then the tag it cuts
  Kuerzer(std::string_view text, std::string_view zeilenTag, char* ziel)
      : xml(text), zeile(zeilenTag), aus(ziel), anfang(ziel) {
    const std::string_view praefix = zeilenTag.substr(1, zeilenTag.size() - 4);
    zelle = "<" + std::string(praefix) + "c";
    zellEnde = "</" + std::string(praefix) + "c>";
    zeilenEnde = "</" + std::string(praefix) + "row>";
  }

  // False at a comment, a CDATA section, a processing instruction or a DOCTYPE.
  bool lauf() {
    for (std::size_t i = naechsterTag(0); i + 1 < xml.size(); i = naechsterTag(i + 1)) {
      const char danach = xml[i + 1];
      if (danach == '!' || danach == '?') {
        return false;
      }
      if (danach == '/') {
        nimmEnde(i);
      } else if (stehtDort(xml, i, zeile) && liesStarttag(xml, i + zeile.size(), false, kopf)) {
        bekannt = true;
        spalte = 0;
        schreibe(i, zeile, kopf.anzahl);
        i = kopf.ende;
      } else if (stehtDort(xml, i, zelle) && liesStarttag(xml, i + zelle.size(), true, kopf)) {
        nimmZelle(i);
        i = kopf.ende;
      } else if (ruecktSpalte(xml, i + 1)) {
        bekannt = false;  // a tag not cut may set the column otherwise
      }
    }
    kopiere(xml.substr(von));
    return true;
  }

  [[nodiscard]] std::size_t laenge() const { return static_cast<std::size_t>(aus - anfang); }

 private:
  // The next '<' from stelle on, or the end: a loop, not memchr, as most are a few bytes on.
  [[nodiscard]] std::size_t naechsterTag(std::size_t stelle) const {
    while (stelle < xml.size() && xml[stelle] != '<') {
      ++stelle;
    }
    return stelle;
  }

  void kopiere(std::string_view teil) {
    std::memcpy(aus, teil.data(), teil.size());
    aus += teil.size();
  }

  void nimmEnde(std::size_t i) {
    if (stehtDort(xml, i, zellEnde)) {
      ++spalte;
    } else if (!stehtDort(xml, i, zeilenEnde) && ruecktSpalte(xml, i + 2)) {
      bekannt = false;
    }
  }

  // A cell's tag without its r where the r names the column the reader is at.
  void nimmZelle(std::size_t i) {
    std::size_t ohne = kopf.anzahl;
    for (std::size_t k = 0; k < kopf.anzahl; ++k) {
      std::size_t neu = 0;
      if (kopf.behalten.at(k).name == "r" && spalteAusBezug(kopf.behalten.at(k).wert, neu)) {
        ohne = bekannt && neu == spalte ? k : ohne;
        spalte = neu;
      }
    }
    schreibe(i, zelle, ohne);
    if (kopf.selbst) {
      ++spalte;
    }
  }

  // The tag at i as tag and the attributes kept but the one at ohne.
  void schreibe(std::size_t i, std::string_view tag, std::size_t ohne) {
    kopiere(xml.substr(von, i - von));
    kopiere(tag);
    for (std::size_t k = 0; k < kopf.anzahl; ++k) {
      if (k != ohne) {
        const Attribut& attribut = kopf.behalten.at(k);
        kopiere(" ");
        kopiere(attribut.name);
        kopiere("=\"");
        kopiere(attribut.wert);
        kopiere("\"");
      }
    }
    kopiere(kopf.selbst ? "/>" : ">");
    von = kopf.ende + 1;
  }

  std::string_view xml;
  std::string_view zeile;
  std::string zelle;
  std::string zellEnde;
  std::string zeilenEnde;
  char* aus;
  char* const anfang;
  std::size_t von = 0;     // of xml, written
  bool bekannt = false;    // the column is known: a row was cut, no tag since moved it otherwise
  std::size_t spalte = 0;  // the reader's column, from 0
  Starttag kopf;
};

}  // namespace

bool spalteAusBezug(std::string_view bezug, std::size_t& spalte) {
  std::size_t wert = 0;
  std::size_t i = 0;
  for (; i < bezug.size() && bezug[i] >= 'A' && bezug[i] <= 'Z' && wert <= kMaxMappenSpalten; ++i) {
    wert = wert * 26 + static_cast<std::size_t>(bezug[i] - 'A' + 1);
  }
  if (i == 0) {
    return false;
  }
  spalte = wert - 1;
  return true;
}

bool kuerzeZeilenkoepfe(std::string_view xml, std::string_view zeilenTag, std::string& ziel) {
  // Nothing cut grows: a tag is written as long as it came, or shorter.
  ziel.resize(xml.size());
  Kuerzer kuerzer(xml, zeilenTag, ziel.data());
  if (!kuerzer.lauf()) {
    return false;
  }
  ziel.resize(kuerzer.laenge());
  return true;
}

}  // namespace messreihe
