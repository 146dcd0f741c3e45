#include "mappe/Starttag.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace messreihe {

namespace {

// What the tag's reader asks of a byte, one look-up each: a letter of a name, a byte of a plain
// value (printable ASCII but what ends a value or begins markup in it).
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
bool endetDort(std::string_view text, std::size_t stelle, Starttag& kopf) {
  kopf.selbst = text[stelle] == '/';
  kopf.ende = stelle + (kopf.selbst ? 1 : 0);
  return !kopf.selbst || (kopf.ende < text.size() && text[kopf.ende] == '>');
}

}  // namespace

bool liesStarttag(std::string_view text, std::size_t stelle, bool zelle, Starttag& kopf) {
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

}  // namespace messreihe
