#ifndef MESSREIHE_SATZLESER_H
#define MESSREIHE_SATZLESER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Leser.h"

namespace messreihe {

// The values read, one list a selected column in the order selected (one list in all without
// columns).
using Werte = std::vector<std::vector<double>>;

// How a line splits into fields. Without a separator of its own (trenner 0), fields are
// separated by runs of spaces and tabs, or by one ';' with any blanks around it; with one, each
// trenner ends exactly one field, and blanks around a field are left out. A field may be quoted
// as RFC 4180 has it: "1,5", "a ""b""", a separator inside the quotes belongs to the field.
struct Felder {
  char trenner = 0;
};

// Whether a byte at a line's start leaves the line empty or a comment still possible: a space or
// a tab that is not the separator, or a CR. The reader of records and the search for the first
// line with content must agree on it, or a record could come before the header.
inline bool leerAmAnfang(char zeichen, char trenner) {
  return ((zeichen == ' ' || zeichen == '\t') && zeichen != trenner) || zeichen == '\r';
}

// Splits one line (no line end in it) into its fields, quotes removed; false with the reason in
// fehler when a quoted field is not closed on the line or something follows its closing quote.
bool teileZeile(std::string_view zeile, const Felder& felder, std::vector<std::string>& teile,
                std::string& fehler);

// How records are read: their fields, the decimal separator, and whether a record that lacks a
// selected field, or has it empty, is skipped rather than refused.
struct Satzart {
  Felder felder;
  char dezimalzeichen = '.';
  bool luecken = false;
};

// The columns read on every line: their field numbers, from 0, in the order selected, and what a
// message calls them ("Spalte 3 („Druck“)").
struct Spaltenwahl {
  // The field of a name that no header has named yet: past every record's fields.
  static constexpr std::size_t kUngenannt = static_cast<std::size_t>(-1);
  std::vector<std::size_t> felder;
  std::vector<std::string> namen;  // "" where the column has no name
};

// Reads records, line by line and block by block as the input comes: the values of the selected
// columns, each column's own. A line split across blocks reads as if the input came whole, and
// what is kept of a line between blocks is bounded by kMaxZeilenLaenge.
//
// Empty lines, and lines whose first non-blank byte is '#', hold no record. A record that lacks
// a selected field, or has it empty, is refused, unless luecken says to skip such fields. A
// selected field must be a value as alsZahl reads it; the other fields are not looked at,
// except that a quote opened in them must close on the line.
class Satzleser {
 public:
  static constexpr std::size_t kMaxZeilenLaenge = std::size_t{1} << 20U;

  // wahl must outlive the reader; it may be filled in later, before the first record comes.
  Satzleser(const Satzart& satzart, const Spaltenwahl& spalten)
      : felder(satzart.felder),
        dezimalzeichen(satzart.dezimalzeichen),
        luecken(satzart.luecken),
        wahl(spalten) {}

  // Appends the block's values to werte, which has a list for each selected column. False once
  // a record is refused; the reader then takes nothing more, and ablehnung() says why.
  bool lies(std::string_view block, Werte& werte);
  bool ende(Werte& werte);

  [[nodiscard]] const Ablehnung& ablehnung() const { return abgelehnt; }
  [[nodiscard]] std::size_t zeile() const { return aktuelleZeile; }

 private:
  bool liesZeile(std::string_view zeile, Werte& werte);
  bool nimmFeld(std::size_t feld, std::string_view inhalt, Werte& werte);
  bool lehneAb(Ablehnung::Art art, std::size_t spalte, std::string_view token = {});
  [[nodiscard]] bool fehltEinFeld(std::size_t anzahl, std::size_t& spalte) const;

  const Felder felder;
  const char dezimalzeichen;
  const bool luecken;
  const Spaltenwahl& wahl;
  std::size_t aktuelleZeile = 1;
  bool gescheitert = false;
  std::string offen;  // the start of a line that the last block left open
  std::string unquotiert;
  Ablehnung abgelehnt;
};

}  // namespace messreihe

#endif  // MESSREIHE_SATZLESER_H
