#include "mappe/Zeilenkopf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "mappe/Blattschrift.h"

namespace messreihe {

namespace {

// What the cutter asks of a byte, one look-up each: a letter of a name, a byte of a plain value
// (printable ASCII but what ends a value or begins markup in it).
constexpr unsigned char kBuchstabe = 1;
constexpr unsigned char kWert = 2;
constexpr std::array<unsigned char, 256> klassenTafel() {
  std::array<unsigned char, 256> klassen{};
  for (std::size_t z = 0; z < klassen.size(); ++z) {
    const bool buchstabe = (z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z');
    const bool wert = z >= ' ' && z <= '~' && z != '"' && z != '<' && z != '&';
    klassen[z] = static_cast<unsigned char>((buchstabe ? kBuchstabe : 0U) | (wert ? kWert : 0U));
  }
  return klassen;
}
constexpr std::array<unsigned char, 256> kKlassen = klassenTafel();

bool ist(char zeichen, unsigned char klasse) {
  return (kKlassen[static_cast<unsigned char>(zeichen)] & klasse) != 0;
}

bool endetName(char zeichen) {
  return zeichen == ' ' || zeichen == '\t' || zeichen == '\r' || zeichen == '\n' ||
         zeichen == '>' || zeichen == '/';
}

// Names from xml on (in any case) are reserved, xmlns among them: never cut.
bool reserviert(std::string_view name) {
  if (name.size() < 3) {
    return false;
  }
  const auto klein = [](char zeichen) {
    return zeichen >= 'A' && zeichen <= 'Z' ? zeichen + 32 : zeichen;
  };
  return klein(name[0]) == 'x' && klein(name[1]) == 'm' && klein(name[2]) == 'l';
}

// A loop, not memcmp: the names and tags compared are a few bytes, and most differ early.
bool gleich(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) {
      return false;
    }
  }
  return true;
}

struct Attribut {
  std::string_view name;
  std::string_view wert;
};

// A row's or a cell's start tag after its name, plainly written: its end at its '>' (selbst
// where it closes itself), the attributes kept, and the names of all. Kept from tag to tag, not
// made anew for each.
struct Kopf {
  std::size_t ende = 0;
  bool selbst = false;
  std::array<Attribut, 16> behalten{};
  std::size_t anzahl = 0;
  std::array<std::string_view, 16> namen{};
  std::size_t gelesen = 0;
};

// What a reader of the sheet takes: of a row its r; of a cell all but the style 0 and the type
// n, which it takes as it takes their absence.
bool behalte(bool zelle, const Attribut& attribut) {
  if (!zelle) {
    return attribut.name == "r";
  }
  return !((attribut.name == "s" && attribut.wert == "0") ||
           (attribut.name == "t" && attribut.wert == "n"));
}

// One attribute name="value" from stelle on, moved past it; false where it is not plain.
bool liesAttribut(std::string_view text, std::size_t& stelle, Attribut& gelesen) {
  const std::size_t anfang = stelle;
  while (stelle < text.size() && ist(text[stelle], kBuchstabe)) {
    ++stelle;
  }
  gelesen.name = text.substr(anfang, stelle - anfang);
  if (gelesen.name.empty() || reserviert(gelesen.name) || stelle + 1 >= text.size() ||
      text[stelle] != '=' || text[stelle + 1] != '"') {
    return false;
  }
  stelle += 2;
  const std::size_t wertAnfang = stelle;
  while (stelle < text.size() && ist(text[stelle], kWert)) {
    ++stelle;
  }
  if (stelle >= text.size() || text[stelle] != '"') {
    return false;
  }
  gelesen.wert = text.substr(wertAnfang, stelle - wertAnfang);
  ++stelle;
  return true;
}

// The tag's end at stelle, '>' or "/>", into kopf; false where it is a '/' alone.
bool endetDort(std::string_view text, std::size_t stelle, Kopf& kopf) {
  kopf.selbst = text[stelle] == '/';
  kopf.ende = stelle + (kopf.selbst ? 1 : 0);
  return !kopf.selbst || (kopf.ende < text.size() && text[kopf.ende] == '>');
}

bool schlicht(std::string_view text, std::size_t stelle, bool zelle, Kopf& kopf) {
  kopf.anzahl = 0;
  kopf.gelesen = 0;
  auto* const alle = kopf.namen.begin();
  for (;;) {
    if (stelle >= text.size()) {
      return false;
    }
    if (text[stelle] == '>' || text[stelle] == '/') {
      return endetDort(text, stelle, kopf);
    }
    if (text[stelle] != ' ') {
      return false;
    }
    while (stelle < text.size() && text[stelle] == ' ') {
      ++stelle;
    }
    if (stelle < text.size() && (text[stelle] == '>' || text[stelle] == '/')) {
      continue;
    }
    Attribut gelesen;
    if (!liesAttribut(text, stelle, gelesen) || kopf.gelesen == kopf.namen.size() ||
        std::any_of(alle, alle + static_cast<std::ptrdiff_t>(kopf.gelesen),
                    [&gelesen](std::string_view name) { return gleich(name, gelesen.name); })) {
      return false;  // an attribute twice the parser refuses
    }
    kopf.namen.at(kopf.gelesen++) = gelesen.name;
    if (behalte(zelle, gelesen)) {
      kopf.behalten.at(kopf.anzahl++) = gelesen;
    }
  }
}

bool beginntMit(std::string_view text, std::size_t stelle, std::string_view vorn) {
  return text.size() - stelle >= vorn.size() && gleich(text.substr(stelle, vorn.size()), vorn);
}

// Whether the tag whose name begins at von has the local name c or row, whose start and end
// move the column a reader of the sheet is at; true where the name is cut off.
bool ruecktSpalte(std::string_view text, std::size_t von) {
  std::size_t ende = von;
  while (ende < text.size() && !endetName(text[ende])) {
    ++ende;
  }
  if (ende == text.size()) {
    return true;
  }
  std::string_view name = text.substr(von, ende - von);
  const std::size_t doppelpunkt = name.rfind(':');
  if (doppelpunkt != std::string_view::npos) {
    name.remove_prefix(doppelpunkt + 1);
  }
  return name == "c" || name == "row";
}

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
      } else if (beginntMit(xml, i, zeile) && schlicht(xml, i + zeile.size(), false, kopf)) {
        bekannt = true;
        spalte = 0;
        schreibe(i, zeile, kopf.anzahl);
        i = kopf.ende;
      } else if (beginntMit(xml, i, zelle) && schlicht(xml, i + zelle.size(), true, kopf)) {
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
    if (beginntMit(xml, i, zellEnde)) {
      ++spalte;
    } else if (!beginntMit(xml, i, zeilenEnde) && ruecktSpalte(xml, i + 2)) {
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
  Kopf kopf;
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
