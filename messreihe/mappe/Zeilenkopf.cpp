#include "mappe/Zeilenkopf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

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

struct Attribut {
  std::string_view name;
  std::string_view wert;
};

// A row's or a cell's start tag after its name, plainly written: its end at its '>' (selbst
// where it closes itself) and the attributes kept.
struct Kopf {
  std::size_t ende = 0;
  bool selbst = false;
  std::array<Attribut, 16> behalten{};
  std::size_t anzahl = 0;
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
  while (stelle < text.size() && buchstabe(text[stelle])) {
    ++stelle;
  }
  gelesen.name = text.substr(anfang, stelle - anfang);
  if (gelesen.name.empty() || reserviert(gelesen.name) || stelle + 1 >= text.size() ||
      text[stelle] != '=' || text[stelle + 1] != '"') {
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
  std::array<std::string_view, 16> namen{};
  std::size_t anzahl = 0;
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
    stelle = text.find_first_not_of(' ', stelle);
    if (stelle == std::string_view::npos) {
      return false;
    }
    if (text[stelle] == '>' || text[stelle] == '/') {
      continue;
    }
    Attribut gelesen;
    if (!liesAttribut(text, stelle, gelesen) || anzahl == namen.size() ||
        std::find(namen.begin(), namen.begin() + static_cast<std::ptrdiff_t>(anzahl),
                  gelesen.name) != namen.begin() + static_cast<std::ptrdiff_t>(anzahl)) {
      return false;  // an attribute twice the parser refuses
    }
    namen.at(anzahl++) = gelesen.name;
    if (behalte(zelle, gelesen)) {
      kopf.behalten.at(kopf.anzahl++) = gelesen;
    }
  }
}

bool beginntMit(std::string_view text, std::size_t stelle, std::string_view vorn) {
  return text.size() - stelle >= vorn.size() && text.compare(stelle, vorn.size(), vorn) == 0;
}

}  // namespace

void kuerzeZeilenkoepfe(std::string_view xml, std::string_view zeilenTag, std::string& ziel) {
  ziel.clear();
  ziel.reserve(xml.size());
  // "<c" with the prefix of "<row".
  const std::string zellTag =
      std::string(zeilenTag.substr(0, zeilenTag.size() - std::string_view("row").size())) + "c";
  std::size_t von = 0;
  for (std::size_t i = xml.find('<'); i != std::string_view::npos; i = xml.find('<', i + 1)) {
    const bool zeile = beginntMit(xml, i, zeilenTag);
    const bool zelle = !zeile && beginntMit(xml, i, zellTag);
    const std::string_view tag = zeile ? zeilenTag : std::string_view(zellTag);
    Kopf kopf;
    if ((!zeile && !zelle) || !schlicht(xml, i + tag.size(), zelle, kopf)) {
      continue;
    }
    ziel.append(xml.substr(von, i - von));
    ziel.append(tag);
    for (std::size_t k = 0; k < kopf.anzahl; ++k) {
      const Attribut& attribut = kopf.behalten.at(k);
      ziel.append(" ").append(attribut.name).append("=\"").append(attribut.wert).append("\"");
    }
    ziel.append(kopf.selbst ? "/>" : ">");
    von = kopf.ende + 1;
    i = kopf.ende;
  }
  ziel.append(xml.substr(von));
}

}  // namespace messreihe
