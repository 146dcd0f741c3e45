#ifndef MESSREIHE_LESER_H
#define MESSREIHE_LESER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace messreihe {

// Why a token or a record was refused, with what a message needs to show it.
struct Ablehnung {
  enum class Art : unsigned char {
    KeinMesswert,  // the token is no value
    KeineSpalte,   // the record lacks a selected field
    SpalteLeer,    // a selected field is empty
    Anfuehrung,    // a quoted field is not closed on its line, or is followed by more
    ZeileZuLang,   // a record longer than a line may be
  };
  Art art = Art::KeinMesswert;
  std::size_t zeile = 0;  // 1-based line of the token
  std::string anzeige;    // the token cut to 40 bytes, every byte not printable ASCII as \xNN
  bool gekuerzt = false;  // the token was longer than what anzeige shows
  bool kommaOhneOption = false;  // a ',' where only '.' is a decimal point
  bool erstesInZeile = false;    // no token came before it on its line
  std::size_t spalte = 0;        // with records: the selected column, from 0 in the order selected
  std::string grund;             // with Anfuehrung: what is wrong
};

// Cuts one input into measured values, block by block as it is read. A value, comment or line
// end split across two blocks reads as if the input came whole, and what the reader keeps
// between blocks is bounded: a token is refused once it is longer than kMaxTokenLaenge, or
// once it can no longer become a value and kAnzeigeLaenge of its bytes are there to show,
// without waiting for its end.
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
  bool halteOffen(std::string_view teil);
  bool nimm(std::string_view token, std::vector<double>& werte);
  bool lehneAb(std::string_view token, bool laenger);

  char dezimalzeichen;
  std::size_t aktuelleZeile = 1;
  bool imKommentar = false;
  bool gescheitert = false;
  bool tokenInZeile = false;  // a value came before on the current line
  // The start of a token that the last block left open, and whether it was longer than that.
  std::string offen;
  bool offenZuLang = false;
  Ablehnung abgelehnt;
};

// Fills in how a message shows a refused token: its first kAnzeigeLaenge bytes made visible,
// whether there was more (also when ablehnung.gekuerzt is already set), and whether a ',' where
// the token stops being a number suggests the decimal comma.
void zeigeToken(std::string_view token, char dezimalzeichen, Ablehnung& ablehnung);

// How many of the token's first bytes could still begin a value: where the grammar stops.
std::size_t zahlAnfang(std::string_view token, char dezimalzeichen);

// Whether bytes appended to anfang could make it a value: every byte fits the grammar where it is.
bool kannZahlWerden(std::string_view anfang, char dezimalzeichen);

// Whether token is a value as Leser reads it; if so, its value goes to wert.
bool alsZahl(std::string_view token, char dezimalzeichen, double& wert);

// text as a terminal may show it: every byte that is not printable ASCII, and the backslash, as
// \xNN, so that input can neither send control sequences nor fake an escape.
std::string sichtbar(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_LESER_H
