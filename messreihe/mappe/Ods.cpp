/*
 * Unzips content.xml block by block and feeds it to the XML parser, whose events fill schrift with
 * the chosen table. A step runs until schrift holds kSchrittText bytes or the table is complete.
 * The handler may halt the parser midway, so a step first writes a pending repeated row, then
 * resumes the parser, and only then reads another block.
 */
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "mappe/Blattleser.h"
#include "mappe/OdsInhalt.h"
#include "mappe/Zipteile.h"

namespace messreihe {

namespace {

class Odsleser : public Blattleser {
 public:
  // wahl is declared before inhalt, so it copies gewaehlt before that is moved from. Handler and
  // parser refer to each other, hence setze once both exist.
  Odsleser(int quelle, std::string gewaehlt, bool dezimalkomma)
      : Blattleser(dezimalkomma),
        wahl(gewaehlt),
        teile(quelle),
        inhalt(std::move(gewaehlt), schrift) {
    inhalt.setze(xml);
  }

  bool schritt() override {
    if (!begonnen && !beginne()) {
      return false;
    }
    std::array<char, 1U << 16U> block{};
    while (schrift.text().size() < kSchrittText) {
      if (inhalt.wiederholtNoch()) {
        if (!inhalt.wiederhole()) {
          return scheitere();
        }
        continue;
      }
      Xmlleser::Stand stand = Xmlleser::Stand::Weiter;
      if (angehalten) {
        stand = xml.setzeFort();
      } else {
        const ssize_t n = teile.lies(block.data(), block.size());
        if (n < 0) {
          fehler = teile.fehler();
          return false;
        }
        stand = xml.nimm(block.data(), static_cast<std::size_t>(n), n == 0);
        letzte = n == 0;
      }
      angehalten = stand == Xmlleser::Stand::Angehalten;
      if (stand == Xmlleser::Stand::Fehler) {
        return scheitere();
      }
      if (inhalt.gefunden) {
        blatt = inhalt.blatt;
        schrift.ende();
        fertig = true;
        return true;
      }
      // Even the final, empty block can halt the parser, so the table counts as missing only when
      // nothing is left to resume.
      if (letzte && !angehalten) {
        waehleBlatt(inhalt.namen, wahl.empty() ? "1" : wahl, fehler);
        return false;
      }
    }
    return true;
  }

 private:
  bool scheitere() {
    fehler = "content.xml: " + xml.fehler();
    return false;
  }

  bool beginne() {
    begonnen = true;
    if (teile.suche("content.xml")) {
      return true;
    }
    // Without an error from teile the archive was readable and merely lacks the part.
    fehler = !teile.fehler().empty() ? teile.fehler()
                                     : "keine OpenDocument-Tabelle: der Teil content.xml fehlt";
    return false;
  }

  const std::string wahl;
  Zipteile teile;
  OdsInhalt inhalt;
  Xmlleser xml{inhalt};
  bool begonnen = false;
  bool angehalten = false;
  bool letzte = false;
};

}  // namespace

std::unique_ptr<Blattleser> odsLeser(int datei, const std::string& wahl, bool dezimalkomma) {
  return std::make_unique<Odsleser>(datei, wahl, dezimalkomma);
}

}  // namespace messreihe
