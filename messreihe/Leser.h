#ifndef MESSREIHE_LESER_H
#define MESSREIHE_LESER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace messreihe {

// Why a token was refused, with what a message needs to show it.
struct Ablehnung {
  std::size_t zeile = 0;  // 1-based line of the token
  std::string anzeige;    // the token cut to 40 bytes, every byte not printable ASCII as \xNN
  bool gekuerzt = false;  // the token was longer than what anzeige shows
  bool kommaOhneOption = false;  // a ',' where only '.' is a decimal point
};

// Cuts one input into measured values, block by block as it is read. A value, comment or line
// end split across two blocks reads as if the input came whole, and what the reader keeps
// between blocks is bounded: a token longer than kMaxTokenLaenge is refused without being
// gathered whole.
//
// Values are separated by spaces, tabs, CR, LF and ';'; '#' starts a comment up to the line's
// end. A value is [+-]digits[.digits][(e|E)[+-]digits] (".5" and "5." too), within the range
// of double; ',' takes the place of '.' with dezimalkomma.
class Leser {
 public:
  static constexpr std::size_t kMaxTokenLaenge = 100;
  static constexpr std::size_t kAnzeigeLaenge = 40;

  explicit Leser(bool dezimalkomma) : dezimalzeichen(dezimalkomma ? ',' : '.') {}

  // Appends the block's values to werte. False once a token is refused; the reader then takes
  // nothing more, and ablehnung() says why.
  bool lies(std::string_view block, std::vector<double>& werte);

  // The input has ended: reads a token that the last block left open.
  bool ende(std::vector<double>& werte);

  [[nodiscard]] const Ablehnung& ablehnung() const { return abgelehnt; }

  // The line the reader has got to, from 1.
  [[nodiscard]] std::size_t zeile() const { return aktuelleZeile; }

 private:
  const char* schliesseAn(const char* zeichen, const char* blockEnde, std::vector<double>& werte);
  const char* schritt(const char* zeichen, const char* blockEnde, std::vector<double>& werte);
  void halteOffen(std::string_view teil);
  bool nimm(std::string_view token, std::vector<double>& werte);
  bool lehneAb(std::string_view token, bool laenger);

  char dezimalzeichen;
  std::size_t aktuelleZeile = 1;
  bool imKommentar = false;
  bool gescheitert = false;
  // The start of a token that the last block left open, and whether it was longer than that.
  std::string offen;
  bool offenZuLang = false;
  Ablehnung abgelehnt;
};

// Whether token is a value as Leser reads it; if so, its value goes to wert.
bool alsZahl(std::string_view token, char dezimalzeichen, double& wert);

// text as a terminal may show it: every byte that is not printable ASCII, and the backslash, as
// \xNN, so that input can neither send control sequences nor fake an escape.
std::string sichtbar(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_LESER_H
