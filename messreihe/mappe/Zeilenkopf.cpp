#include "mappe/Zeilenkopf.h"

#include <array>
#include <cstddef>

namespace messreihe {

namespace {

bool buchstabe(char zeichen) {
  return (zeichen >= 'a' && zeichen <= 'z') || (zeichen >= 'A' && zeichen <= 'Z');
}

// Printable ASCII but what ends a value or begins markup in it.
bool wertZeichen(char zeichen) {
  return zeichen >= ' ' && zeichen <= '~' && zeichen != '"' && zeichen != '<' && zeichen != '&';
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

// A row's start tag after its name, from stelle on, plainly written: true with the end at its
// '>' (selbst where it closes itself) and its r attribute's value (hatR).
struct Kopf {
  std::size_t ende = 0;
  bool selbst = false;
  bool hatR = false;
  std::string_view r;
};

// One attribute name="value" from stelle on, moved past it; false where it is not plain.
bool attribut(std::string_view text, std::size_t& stelle, std::string_view& name,
              std::string_view& wert) {
  const std::size_t anfang = stelle;
  while (stelle < text.size() && buchstabe(text[stelle])) {
    ++stelle;
  }
  name = text.substr(anfang, stelle - anfang);
  if (name.empty() || reserviert(name) || stelle + 1 >= text.size() || text[stelle] != '=' ||
      text[stelle + 1] != '"') {
    return false;
  }
  stelle += 2;
  const std::size_t wertAnfang = stelle;
  while (stelle < text.size() && wertZeichen(text[stelle])) {
    ++stelle;
  }
  if (stelle >= text.size() || text[stelle] != '"') {
    return false;
  }
  wert = text.substr(wertAnfang, stelle - wertAnfang);
  ++stelle;
  return true;
}

bool schlicht(std::string_view text, std::size_t stelle, Kopf& kopf) {
  std::array<std::string_view, 16> namen{};
  std::size_t anzahl = 0;
  for (;;) {
    if (stelle >= text.size()) {
      return false;
    }
    if (text[stelle] == '>' || text[stelle] == '/') {
      kopf.selbst = text[stelle] == '/';
      kopf.ende = stelle + (kopf.selbst ? 1 : 0);
      return !kopf.selbst || (kopf.ende < text.size() && text[kopf.ende] == '>');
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
    std::string_view name;
    std::string_view wert;
    if (!attribut(text, stelle, name, wert) || anzahl == namen.size()) {
      return false;
    }
    for (std::size_t i = 0; i < anzahl; ++i) {
      if (namen.at(i) == name) {
        return false;  // twice: the parser refuses it
      }
    }
    namen.at(anzahl++) = name;
    if (name == "r") {
      kopf.hatR = true;
      kopf.r = wert;
    }
  }
}

}  // namespace

void kuerzeZeilenkoepfe(std::string_view xml, std::string_view zeilenTag, std::string& ziel) {
  ziel.clear();
  ziel.reserve(xml.size());
  std::size_t von = 0;
  for (std::size_t i = xml.find(zeilenTag); i != std::string_view::npos;
       i = xml.find(zeilenTag, i + 1)) {
    Kopf kopf;
    if (!schlicht(xml, i + zeilenTag.size(), kopf)) {
      continue;
    }
    ziel.append(xml.substr(von, i - von));
    ziel.append(zeilenTag);
    if (kopf.hatR) {
      ziel.append(" r=\"").append(kopf.r).append("\"");
    }
    ziel.append(kopf.selbst ? "/>" : ">");
    von = kopf.ende + 1;
    i = kopf.ende;
  }
  ziel.append(xml.substr(von));
}

}  // namespace messreihe
