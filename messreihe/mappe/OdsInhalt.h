#ifndef MESSREIHE_MAPPE_ODSINHALT_H
#define MESSREIHE_MAPPE_ODSINHALT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mappe/Blattschrift.h"
#include "mappe/Zipteile.h"

namespace messreihe {

// The cells of content.xml's chosen table: rows and cells repeated as often as they say, a
// repeated row with content written a step at a time.
class OdsInhalt : public Xmlleser::Ereignisse {
 public:
  OdsInhalt(std::string gewaehlt, Blattschrift& ziel) : wahl(std::move(gewaehlt)), schrift(ziel) {}
  void setze(Xmlleser& leser) { xml = &leser; }

  void anfang(std::string_view name, const char** attribute) override;
  void ende(std::string_view name) override;
  void text(std::string_view teil) override {
    if (inZelle && sammeln) {
      zelle.text.append(teil);
    }
  }

  // Writes the rest of a repeated row; true while some is left.
  bool wiederhole();
  [[nodiscard]] bool wiederholtNoch() const { return rest > 0; }

  std::vector<std::string> namen;
  std::string blatt;
  bool gefunden = false;

 private:
  struct Zelle {
    std::size_t spalte = 0;
    Blattschrift::Zellart art = Blattschrift::Zellart::Text;
    std::string text;
  };

  void beginneZelle(const char** attribute);
  void nimmZahl(const char* wert);
  void beiText(std::string_view art, const char** attribute);
  void endeZelle();
  void endeReihe();
  bool schreibeReihe();

  const std::string wahl;
  Blattschrift& schrift;
  Xmlleser* xml = nullptr;
  int tiefe = 0;
  bool aktiv = false;
  std::size_t zeile = 0;
  std::size_t spalte = 0;
  std::size_t zeilenWiederholung = 1;
  std::size_t spaltenWiederholung = 1;
  std::size_t rest = 0;
  std::vector<Zelle> reihe;
  Zelle zelle;
  bool inZelle = false;
  bool sammeln = false;
  int absaetze = 0;
};

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_ODSINHALT_H
