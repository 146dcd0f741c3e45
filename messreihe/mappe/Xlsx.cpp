/*
 * Reads one chosen sheet of an xlsx step by step and writes it as table text. The first step
 * gathers what the cells refer to in one pass over the zip, then finds the sheet's part in a
 * second. Later steps fill schrift from that part, in pieces through Blattstuecke or in one
 * through Xmlleser and Blattteil. When the pieces cannot go on, the part is begun again in one and
 * the text handed on before is dropped. Each step counts all text in schrift as its own, so it
 * must be emptied between steps.
 */
#include <algorithm>
#include <array>
#include <optional>

#include "mappe/Blattleser.h"
#include "mappe/Blattstuecke.h"
#include "mappe/Mappe.h"
#include "mappe/XlsxBlatt.h"
#include "mappe/XlsxTeile.h"

namespace messreihe {

namespace {

class Xlsxleser : public Blattleser {
 public:
  Xlsxleser(int quelle, std::string gewaehlt, bool dezimalkomma, const Mappenhilfe& mappenhilfe)
      : Blattleser(dezimalkomma),
        datei(quelle),
        wahl(std::move(gewaehlt)),
        komma(dezimalkomma),
        hilfe(mappenhilfe) {}

  bool schritt() override {
    // Both are empty only until beginne() has opened the part, so the first step opens it and
    // returns.
    if (!teil && !stuecke) {
      return beginne();
    }
    if (stuecke) {
      const Blattstuecke::Stand stand = stuecke->schritt();
      if (stand != Blattstuecke::Stand::Seriell) {
        fertig = stand == Blattstuecke::Stand::Fertig;
        geschrieben += schrift.text().size();
        xmlBisher = stuecke->xmlVerbunden();
        textBisher = geschrieben;
        return true;
      }
      // Read again in one from the part's start, past the text handed on already; what this
      // step wrote is written again.
      ueberspringen = geschrieben;
      // The pieces read from teile, which finde() is about to replace, so they must go first.
      stuecke.reset();
      schrift.setzeZurueck();
      if (!oeffneSeriell()) {
        return false;
      }
    }
    return liesSeriell();
  }

  [[nodiscard]] std::size_t textGroesse() const override {
    if (xmlBisher == 0 || teile == nullptr) {
      return 0;
    }
    // With a part of 1000000 bytes, of which 200000 gave 50000 of text, 250000 are expected. In
    // double, since the product of two sizes could overflow.
    return static_cast<std::size_t>(static_cast<double>(teile->teilGroesse()) *
                                    static_cast<double>(textBisher) /
                                    static_cast<double>(xmlBisher));
  }

 private:
  // The text of the part read in one, past what was written already.
  void ueberspringe() {
    // With 100 bytes to skip and 30 in the text, 30 go and 70 remain; of the next 90 the first 70
    // go and 20 stay. This relies on the second reading writing the same bytes as the first.
    const std::size_t weg = std::min(ueberspringen, schrift.text().size());
    schrift.text().erase(0, weg);
    ueberspringen -= weg;
  }

  bool liesSeriell() {
    std::array<char, 1U << 16U> block{};
    std::size_t vorher = 0;  // of the text, counted
    while (schrift.text().size() < kSchrittText) {
      const ssize_t n = teile->lies(block.data(), block.size());
      if (n < 0) {
        ueberspringe();
        fehler = teile->fehler();
        return false;
      }
      const Xmlleser::Stand stand = xml->nimm(block.data(), static_cast<std::size_t>(n), n == 0);
      xmlBisher += static_cast<std::size_t>(n);
      // Counted before the skip: this XML gave that text even where it was handed on already, and
      // the estimate in textGroesse() needs both sides alike.
      textBisher += schrift.text().size() - vorher;
      ueberspringe();
      vorher = schrift.text().size();
      if (stand != Xmlleser::Stand::Weiter) {
        fehler = pfad + ": " + xml->fehler();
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
    pfad = blattPfad(ziel->second);
    if (hilfe.schar == nullptr) {
      return oeffneSeriell();
    }
    if (!finde()) {
      return false;
    }
    stuecke = std::make_unique<Blattstuecke>(*teile, wissen, schrift, komma, hilfe);
    return true;
  }

  bool finde() {
    teile = std::make_unique<Zipteile>(datei);
    if (teile->suche(pfad)) {
      return true;
    }
    // A false from suche() with no fault in the zip means the part is not there.
    fehler = !teile->fehler().empty() ? teile->fehler() : "der Teil " + pfad + " fehlt";
    return false;
  }

  bool oeffneSeriell() {
    if (!finde()) {
      return false;
    }
    // The parser refers to the teil it was made with, so it goes before emplace() replaces that
    // one.
    xml.reset();
    teil.emplace(wissen, schrift);
    xml = std::make_unique<Xmlleser>(*teil);
    teil->setze(*xml);
    return true;
  }

  const int datei;
  const std::string wahl;
  const bool komma;
  const Mappenhilfe hilfe;
  Xlsxwissen wissen;
  std::size_t stelle = 0;
  std::string pfad;
  // Members are destroyed in reverse order, so stuecke goes before the teile it reads from.
  std::unique_ptr<Zipteile> teile;
  std::unique_ptr<Blattstuecke> stuecke;  // reads from teile
  std::optional<Blattteil> teil;
  std::unique_ptr<Xmlleser> xml;
  std::size_t geschrieben = 0;    // text handed on, read in pieces
  std::size_t ueberspringen = 0;  // of the text read in one, written already
  std::size_t xmlBisher = 0;      // of the part's XML, read into text
  std::size_t textBisher = 0;     // that text
};

}  // namespace

std::unique_ptr<Blattleser> xlsxLeser(int datei, const std::string& wahl, bool dezimalkomma) {
  return std::make_unique<Xlsxleser>(datei, wahl, dezimalkomma, Mappenhilfe{});
}

std::unique_ptr<Blattleser> xlsxLeserMit(int datei, const std::string& wahl, bool dezimalkomma,
                                         const Mappenhilfe& hilfe) {
  return std::make_unique<Xlsxleser>(datei, wahl, dezimalkomma, hilfe);
}

}  // namespace messreihe
