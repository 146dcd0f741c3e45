#include <array>
#include <charconv>
#include <optional>

#include "mappe/Blattleser.h"
#include "mappe/Mappe.h"
#include "mappe/XlsxTeile.h"

namespace messreihe {

namespace {

// A cell reference's column (B2: 1) and whether it had one.
bool spalteAus(std::string_view bezug, std::size_t& spalte) {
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

bool zahlAus(std::string_view text, std::size_t& wert) {
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  return fehler == std::errc() && ende == text.data() + text.size();
}

// The cells of a worksheet part, as they come.
class Blattteil : public Xmlleser::Ereignisse {
 public:
  Blattteil(const Xlsxwissen& mappe, Blattschrift& ziel) : wissen(mappe), schrift(ziel) {}

  void setze(Xmlleser& leser) { xml = &leser; }

  void anfang(std::string_view name, const char** attribute) override {
    const std::string_view art = lokal(name);
    if (art == "row") {
      const char* nummer = attribut(attribute, "r");
      std::size_t neu = 0;
      zeile = nummer != nullptr && zahlAus(nummer, neu) && neu > 0 ? neu - 1 : zeile + 1;
      spalte = 0;
      begonnen = true;
    } else if (art == "c") {
      const char* bezug = attribut(attribute, "r");
      std::size_t neu = 0;
      if (bezug != nullptr && spalteAus(bezug, neu)) {
        spalte = neu;
      }
      const char* typ = attribut(attribute, "t");
      const char* stil = attribut(attribute, "s");
      zellTyp = typ != nullptr ? typ : "n";
      zellStil = 0;
      if (stil != nullptr && !zahlAus(stil, zellStil)) {
        zellStil = 0;
      }
      wert.clear();
    } else if (art == "v" || (art == "t" && !lautschrift)) {
      sammeln = true;
    } else if (art == "rPh") {
      lautschrift = true;
    }
  }

  void ende(std::string_view name) override {
    const std::string_view art = lokal(name);
    if (art == "v" || art == "t") {
      sammeln = false;
    } else if (art == "rPh") {
      lautschrift = false;
    } else if (art == "c") {
      schreibe();
      ++spalte;
    }
  }

  void text(std::string_view teil) override {
    if (sammeln) {
      wert.append(teil);
    }
  }

 private:
  void schreibe() {
    using Art = Blattschrift::Art;
    const std::size_t zeilenNummer = begonnen ? zeile : 0;
    bool gut = true;
    if (zellTyp == "s") {
      std::size_t index = 0;
      if (!zahlAus(wert, index) || index >= wissen.texte.size()) {
        xml->brichAb("Zelle " + zellName() + ": kein gemeinsamer Text " + wert);
        return;
      }
      gut = schrift.zelle(zeilenNummer, spalte, Art::Text, wissen.texte[index]);
    } else if (zellTyp == "inlineStr" || zellTyp == "str") {
      gut = schrift.zelle(zeilenNummer, spalte, Art::Text, wert);
    } else if (zellTyp == "b") {
      gut = wert.empty() ||
            schrift.zelle(zeilenNummer, spalte, Art::Wahrheit, wert == "1" ? "WAHR" : "FALSCH");
    } else if (zellTyp == "e") {
      gut = schrift.zelle(zeilenNummer, spalte, Art::Fehler, wert);
    } else if (zellTyp == "d") {
      gut = schrift.zelle(zeilenNummer, spalte, Art::Datum, wert);
    } else if (!wert.empty()) {
      double zahl = 0;
      const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), zahl);
      if (fehler != std::errc() || ende != wert.data() + wert.size()) {
        xml->brichAb("Zelle " + zellName() + ": keine Zahl „" + wert + "“");
        return;
      }
      const bool datum = zellStil < wissen.datumsStile.size() && wissen.datumsStile[zellStil];
      gut = datum ? schrift.zelle(zeilenNummer, spalte, Art::Datum,
                                  Blattschrift::datum(zahl, wissen.basis1904))
                  : schrift.zelle(zeilenNummer, spalte, Art::Zahl, Blattschrift::zahl(zahl));
    }
    if (!gut) {
      xml->brichAb("Zelle " + zellName() + ": " + schrift.fehler());
    }
  }

  [[nodiscard]] std::string zellName() const {
    return spaltenBuchstaben(spalte) + std::to_string(zeile + 1);
  }

  const Xlsxwissen& wissen;
  Blattschrift& schrift;
  Xmlleser* xml = nullptr;
  std::size_t zeile = 0;
  std::size_t spalte = 0;
  bool begonnen = false;
  std::string zellTyp;
  std::size_t zellStil = 0;
  std::string wert;
  bool sammeln = false;
  bool lautschrift = false;
};

class Xlsxleser : public Blattleser {
 public:
  Xlsxleser(int quelle, std::string gewaehlt, bool dezimalkomma)
      : Blattleser(dezimalkomma), datei(quelle), wahl(std::move(gewaehlt)) {}

  bool schritt() override {
    if (!teil) {
      return beginne();
    }
    std::array<char, 1U << 16U> block{};
    while (schrift.text().size() < kSchrittText) {
      const ssize_t n = teile->lies(block.data(), block.size());
      if (n < 0) {
        fehler = teile->fehler();
        return false;
      }
      if (xml->nimm(block.data(), static_cast<std::size_t>(n), n == 0) != Xmlleser::Stand::Weiter) {
        fehler = blattPfad(wissen.ziele[wissen.blattIds[stelle]]) + ": " + xml->fehler();
        return false;
      }
      if (n == 0) {
        schrift.ende();
        fertig = true;
        break;
      }
    }
    return true;
  }

 private:
  // Reads what the sheet needs, then finds the sheet's part in a second pass.
  bool beginne() {
    {
      Zipteile vorne(datei);
      if (!leseXlsxwissen(vorne, wissen, fehler)) {
        return false;
      }
    }
    stelle = waehleBlatt(wissen.blaetter, wahl, fehler);
    if (stelle == std::string::npos) {
      return false;
    }
    blatt = wissen.blaetter[stelle];
    const auto ziel = wissen.ziele.find(wissen.blattIds[stelle]);
    if (ziel == wissen.ziele.end()) {
      fehler = "keine Tabelle zum Blatt „" + blatt + "“ (xl/_rels/workbook.xml.rels)";
      return false;
    }
    const std::string pfad = blattPfad(ziel->second);
    teile = std::make_unique<Zipteile>(datei);
    if (teile->suche(pfad)) {
      teil.emplace(wissen, schrift);
      xml = std::make_unique<Xmlleser>(*teil);
      teil->setze(*xml);
      return true;
    }
    fehler = !teile->fehler().empty() ? teile->fehler() : "der Teil " + pfad + " fehlt";
    return false;
  }

  const int datei;
  const std::string wahl;
  Xlsxwissen wissen;
  std::size_t stelle = 0;
  std::unique_ptr<Zipteile> teile;
  std::optional<Blattteil> teil;
  std::unique_ptr<Xmlleser> xml;
};

}  // namespace

std::unique_ptr<Blattleser> xlsxLeser(int datei, const std::string& wahl, bool dezimalkomma) {
  return std::make_unique<Xlsxleser>(datei, wahl, dezimalkomma);
}

}  // namespace messreihe
