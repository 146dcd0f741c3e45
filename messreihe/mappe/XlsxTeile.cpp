/*
 * Gathers from an xlsx what a sheet's cells need before they can be read. leseXlsxwissen() goes
 * once through the zip's parts in the order they are stored and parses the four it knows, each
 * with its own event handler, into one shared Xlsxwissen. The handlers do not depend on each
 * other's results, so the order of the parts does not matter; sheet, relation and path are joined
 * only afterwards. The first fault ends the pass. The functions at the end judge number formats
 * and turn a relation's target into a part name.
 */
#include "mappe/XlsxTeile.h"

#include <cctype>
#include <cstdlib>

namespace messreihe {

namespace {

// xl/workbook.xml: the sheets, and the date system.
class Mappenteil : public Xmlleser::Ereignisse {
 public:
  explicit Mappenteil(Xlsxwissen& ziel) : wissen(ziel) {}
  // Each sheet adds to both lists, with an empty string for a missing attribute, so that one index
  // always finds the name and the id of the same sheet.
  void anfang(std::string_view name, const char** attribute) override {
    const std::string_view art = lokal(name);
    if (art == "sheet") {
      const char* blatt = attribut(attribute, "name");
      const char* id = attribut(attribute, "id", "relationships");
      wissen.blaetter.emplace_back(blatt != nullptr ? blatt : "");
      wissen.blattIds.emplace_back(id != nullptr ? id : "");
    } else if (art == "workbookPr") {
      const char* basis = attribut(attribute, "date1904");
      wissen.basis1904 =
          basis != nullptr && (std::string_view(basis) == "1" || std::string_view(basis) == "true");
    }
  }
  void ende(std::string_view /*name*/) override {}

 private:
  Xlsxwissen& wissen;
};

// xl/_rels/workbook.xml.rels: where each sheet's part is.
class Bezuege : public Xmlleser::Ereignisse {
 public:
  explicit Bezuege(Xlsxwissen& ziel) : wissen(ziel) {}
  void anfang(std::string_view name, const char** attribute) override {
    if (lokal(name) == "Relationship") {
      const char* id = attribut(attribute, "Id");
      const char* ziel = attribut(attribute, "Target");
      // An entry lacking either attribute is passed over; of two with the same Id the later target
      // stays.
      if (id != nullptr && ziel != nullptr) {
        wissen.ziele[id] = ziel;
      }
    }
  }
  void ende(std::string_view /*name*/) override {}

 private:
  Xlsxwissen& wissen;
};

// xl/styles.xml: the number format of each cell style.
class Stile : public Xmlleser::Ereignisse {
 public:
  explicit Stile(Xlsxwissen& ziel) : wissen(ziel) {}
  // The sheet's own formats (numFmt) stand before cellXfs in a styles part, so eigeneDaten is
  // complete when the first xf is judged. With numFmt 164 as "yyyy-mm-dd", an xf of numFmtId 164
  // becomes a date. A missing id reads as 0, which is no date.
  void anfang(std::string_view name, const char** attribute) override {
    const std::string_view art = lokal(name);
    const char* id = attribut(attribute, "numFmtId");
    const long nummer = id != nullptr ? std::strtol(id, nullptr, 10) : 0;
    if (art == "numFmt") {
      const char* code = attribut(attribute, "formatCode");
      if (code != nullptr && istDatumsformat(code)) {
        eigeneDaten.push_back(nummer);
      }
    } else if (art == "cellXfs") {
      inZellstilen = true;
    } else if (art == "xf" && inZellstilen) {
      // Each xf within cellXfs adds an entry, date or not, because a cell's s is its position
      // there. Those in cellStyleXfs are left out, since they would shift the positions.
      bool datum = istDatumsId(nummer);
      for (const long eigene : eigeneDaten) {
        datum = datum || eigene == nummer;
      }
      wissen.datumsStile.push_back(datum);
    }
  }
  void ende(std::string_view name) override {
    if (lokal(name) == "cellXfs") {
      inZellstilen = false;
    }
  }

 private:
  Xlsxwissen& wissen;
  std::vector<long> eigeneDaten;
  bool inZellstilen = false;
};

// xl/sharedStrings.xml: each <si>'s text, runs joined, phonetic runs left out.
class Texte : public Xmlleser::Ereignisse {
 public:
  explicit Texte(Xlsxwissen& ziel) : wissen(ziel) {}
  // Runs "ab" and "c" in one si give "abc", as gesammelt is cleared at the si and not at each t.
  void anfang(std::string_view name, const char** /*attribute*/) override {
    const std::string_view art = lokal(name);
    if (art == "si") {
      gesammelt.clear();
    } else if (art == "rPh") {
      lautschrift = true;
    } else if (art == "t") {
      sammeln = !lautschrift;
    }
  }
  void ende(std::string_view name) override {
    const std::string_view art = lokal(name);
    if (art == "si") {
      // An si without text is added too, as an empty one: cells name their text by its position.
      wissen.texte.push_back(gesammelt);
    } else if (art == "rPh") {
      lautschrift = false;
    } else if (art == "t") {
      sammeln = false;
    }
  }
  void text(std::string_view teil) override {
    if (sammeln) {
      gesammelt.append(teil);
    }
  }

 private:
  Xlsxwissen& wissen;
  std::string gesammelt;
  bool sammeln = false;
  bool lautschrift = false;
};

bool liesTeil(Zipteile& teile, Xmlleser::Ereignisse& ereignisse, const std::string& name,
              std::string& fehler) {
  Xmlleser xml(ereignisse);
  if (!xml.liesGanz(teile)) {
    // The zip's fault goes first, since broken data may make the parser fail as well and its
    // message would hide the cause.
    fehler = !teile.fehler().empty() ? teile.fehler() : name + ": " + xml.fehler();
    return false;
  }
  return true;
}

}  // namespace

bool leseXlsxwissen(Zipteile& teile, Xlsxwissen& wissen, std::string& fehler) {
  std::string name;
  // naechster() ends the loop at the last part and on a fault alike, which is why teile.fehler()
  // is asked after it.
  while (teile.naechster(name)) {
    bool gut = true;
    if (name == "xl/workbook.xml") {
      wissen.mappeGefunden = true;
      Mappenteil mappe(wissen);
      gut = liesTeil(teile, mappe, name, fehler);
    } else if (name == "xl/_rels/workbook.xml.rels") {
      Bezuege bezuege(wissen);
      gut = liesTeil(teile, bezuege, name, fehler);
    } else if (name == "xl/styles.xml") {
      Stile stile(wissen);
      gut = liesTeil(teile, stile, name, fehler);
    } else if (name == "xl/sharedStrings.xml") {
      Texte texte(wissen);
      gut = liesTeil(teile, texte, name, fehler);
    }
    if (!gut) {
      return false;
    }
  }
  if (!teile.fehler().empty()) {
    fehler = teile.fehler();
    return false;
  }
  // Of the four parts this one alone is required; without the others their tables stay empty.
  if (!wissen.mappeGefunden) {
    fehler = "keine Excel-Arbeitsmappe: der Teil xl/workbook.xml fehlt";
    return false;
  }
  return true;
}

// Built-in formats are known by number alone, with both ends of each range included: 14 and 22 are
// dates, 13 and 23 are not.
bool istDatumsId(long id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
         (id >= 50 && id <= 58);
}

// Looks for a date or time letter that is not literal text. "dd.mm.yyyy" is a date at its first d;
// "0.00" has no such letter, and in "\"d\"0" the d is quoted and skipped.
bool istDatumsformat(const std::string& code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    // The cast matters: tolower() is undefined for negative values, which a plain char can hold in
    // a non-ASCII code.
    const char zeichen = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    if (zeichen == '"') {
      // Where the closing quote is missing, i becomes the size and the loop ends.
      i = std::min(code.find('"', i + 1), code.size());
    } else if (zeichen == '[') {
      const std::size_t ende = std::min(code.find(']', i + 1), code.size());
      const std::string innen = code.substr(i + 1, ende - i - 1);
      // "[h]:mm" is a date here, while a colour such as "[Red]" has other letters and is skipped
      // whole.
      if (!innen.empty() && innen.find_first_not_of("hHmMsS") == std::string::npos) {
        return true;  // an elapsed time
      }
      i = ende;
    } else if (zeichen == '\\' || zeichen == '_' || zeichen == '*') {
      ++i;  // the next character is shown as it is
    } else if (zeichen == 'd' || zeichen == 'm' || zeichen == 'y' || zeichen == 'h' ||
               zeichen == 's') {
      return true;
    }
  }
  return false;
}

// Part names in the zip have no leading slash: both "/xl/worksheets/sheet1.xml" and
// "worksheets/sheet1.xml" become "xl/worksheets/sheet1.xml".
std::string blattPfad(const std::string& ziel) {
  if (!ziel.empty() && ziel.front() == '/') {
    return ziel.substr(1);
  }
  return "xl/" + ziel;
}

}  // namespace messreihe
