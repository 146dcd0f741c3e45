#ifndef MESSREIHE_LESEN_WERTELESER_H
#define MESSREIHE_LESEN_WERTELESER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lesen/Ablehnung.h"
#include "lesen/Zahl.h"

namespace messreihe {

// Cuts one input into measured values, block by block as it is read. A value, comment or line
// end split across two blocks reads as if the input came whole, and what the reader keeps
// between blocks is bounded: a token is refused once it is longer than kMaxTokenLaenge, or
// once it can no longer become a value and the kAnzeigeBlick bytes that decide how it is shown
// are there, without waiting for its end.
//
// Values are separated by spaces, tabs, CR, LF and ';'; '#' starts a comment up to the line's
// end. A value is what alsZahl reads; ',' takes the place of '.' with dezimalkomma.
class Werteleser {
 public:
  static constexpr std::size_t kMaxTokenLaenge = kMaxZahlLaenge;

  // fehlwerte: markers of a missing reading, skipped; they must outlive the reader.
  // tausender: what groups thousands, 0 for nothing.
  explicit Werteleser(bool dezimalkomma, const Fehlwerte* marker = nullptr, char gruppe = 0)
      : dezimalzeichen(dezimalkomma ? ',' : '.'),
        fehlwerte(marker != nullptr && !marker->leer() ? marker : nullptr),
        tausender(gruppe),
        schlicht(fehlwerte == nullptr && gruppe == 0) {}

  // Appends the block's values to werte. False once a token is refused; the reader then takes
  // nothing more, and ablehnung() says why. A refusal whose hint waits for the bytes after its
  // token comes with the next block, or the end.
  bool lies(std::string_view block, std::vector<double>& werte);

  // The input has ended: reads a token that the last block left open.
  bool ende(std::vector<double>& werte);

  [[nodiscard]] const Ablehnung& ablehnung() const { return abgelehnt; }
  // A token is refused, and its hint waits for the bytes after it.
  [[nodiscard]] bool wartet() const { return nachsehen; }

  // The line the reader has got to, from 1.
  [[nodiscard]] std::size_t zeile() const { return aktuelleZeile; }
  // The markers skipped since the last call.
  std::size_t nimmFehlende() { return std::exchange(fehlend, 0); }

 private:
  const char* schliesseAn(const char* zeichen, const char* blockEnde, std::vector<double>& werte);
  const char* schlichteWerte(const char* zeichen, const char* blockEnde,
                             std::vector<double>& werte);
  const char* schritt(const char* zeichen, const char* blockEnde, std::vector<double>& werte);
  bool halteOffen(std::string_view teil);
  bool nimm(std::string_view token, std::vector<double>& werte);
  bool lehneAb(std::string_view token, bool laenger);
  void schauNach(const char* zeichen, const char* blockEnde);

  char dezimalzeichen;
  const Fehlwerte* fehlwerte;
  char tausender;
  bool schlicht;  // a plain value is taken as schlichteZahl reads it: no marker, no groups
  std::string ungruppiert;
  std::size_t aktuelleZeile = 1;
  std::size_t fehlend = 0;
  bool imKommentar = false;
  bool gescheitert = false;
  bool tokenInZeile = false;  // a value came before on the current line
  bool nachsehen = false;     // refused, and what follows the token is still to be seen
  bool leerDanach = false;    // a blank followed it
  // The start of a token that the last block left open (one longer than a value is refused).
  std::string offen;
  Ablehnung abgelehnt;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_WERTELESER_H
