#ifndef MESSREIHE_LESEN_SATZLESER_H
#define MESSREIHE_LESEN_SATZLESER_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lesen/Ablehnung.h"
#include "lesen/Felder.h"
#include "lesen/Gruppen.h"
#include "lesen/Lesart.h"

namespace messreihe {

// How records are read: their fields, the decimal separator, and whether a record that lacks a
// selected field, or has it empty, is skipped rather than refused.
struct Satzart {
  Trennung trennung;
  char dezimalzeichen = '.';
  bool luecken = false;
  const Fehlwerte* fehlwerte = nullptr;  // markers of a missing reading; none without
  char tausender = 0;                    // what groups thousands; 0: nothing
  // With groups: the reading's parts of the key (Lesart::gruppen, je, zeitformat), which are
  // the last of the selected columns; nullptr without. It must outlive the reader.
  const Lesart* gruppen = nullptr;
  // With groups: where they go (Gruppierer's ablage); the reader's own without.
  Gruppenschub* ablage = nullptr;
  // Plain lines the short way (Satzleser::liesSchlicht); false only to set it beside the walk.
  bool abkuerzen = true;
};

// How a line went the short way (Satzleser::liesSchlicht): read; one for the walk over its
// fields; or without its end in the block.
enum class Zeilenart : unsigned char { Gelesen, Anders, Offen };

// The short way over one line's fields: field feld starts at feldAnfang and, once read, ends at
// feldEnde (its separator or the line's end), its content in inhalt, verdoppelt with a "".
struct Zeilengang {
  const char* ende = nullptr;  // the block's
  char trenner = 0;
  const char* feldAnfang = nullptr;
  const char* feldEnde = nullptr;
  std::size_t feld = 0;
  std::string_view inhalt;
  bool verdoppelt = false;

  template <bool kAnfuehrung>
  Zeilenart lies();
  // On to the next field; false where the line ends.
  bool weiter();
  // The fields up to gesucht, which is read.
  template <bool kAnfuehrung>
  Zeilenart geheZu(std::size_t gesucht);
  // The line's fields, and where it ends.
  template <bool kAnfuehrung>
  Zeilenart zaehleRest(std::size_t& felder, const char*& zeilenende);
};

// Reads records, line by line and block by block as the input comes: the values of the selected
// columns, each column's own. A line split across blocks reads as if the input came whole, and
// what is kept of a line between blocks is bounded by kMaxZeilenLaenge.
//
// Empty lines, and lines whose fields are all empty (";;;;" where ';' separates them), hold no
// record; a line that begins with '#' is one like any other (comments are blanked before). Under
// a header, a record must have as many fields as the header, empty ones at either's end aside:
// with more, a separator in a value would shift every column after it; with fewer, a field is
// lost somewhere, and where is not to be known (an empty cell between runs of blanks is no field
// at all), so every column after it would be shifted. Both are refused; luecken skips a record
// with fewer whole. A record that lacks a selected field, or has it empty, is refused, unless
// luecken says to skip such fields. A selected field must be a value as alsZahl reads it; the
// other fields are not looked at, except that a quote opened in them must close on the line.
// What luecken and the markers skip is counted for each column.
//
// With groups, the last of the selected columns are the key's parts: their fields are taken as
// text, an empty one too, and each record's values go to the lists of its key's group
// (Gruppenschub); a record that lacks a key field is refused as one that lacks a selected field,
// or skipped whole with luecken.
class Satzleser {
 public:
  static constexpr std::size_t kMaxZeilenLaenge = messreihe::kMaxZeilenLaenge;

  // spalten must outlive the reader.
  Satzleser(const Satzart& satzart, const Spaltenwahl& spalten)
      : trennung(satzart.trennung),
        dezimalzeichen(satzart.dezimalzeichen),
        luecken(satzart.luecken),
        tausender(satzart.tausender),
        fehlwerte(satzart.fehlwerte != nullptr && !satzart.fehlwerte->leer() ? satzart.fehlwerte
                                                                             : nullptr),
        gruppenArt(satzart.gruppen),
        ablage(satzart.ablage),
        abkuerzen(satzart.abkuerzen),
        wahl(&spalten) {}

  // Appends the block's values to werte, which has a list for each selected column. False once
  // a record is refused; the reader then takes nothing more, and ablehnung() says why.
  bool lies(std::string_view block, Werteschub& werte);
  bool ende(Werteschub& werte);

  // The input's form (Eingabeform) as its first line with content decided it, once it is
  // known: no record came before it. spalten must outlive the reader.
  void nimmForm(const Trennung& neu, const Spaltenwahl& spalten) {
    trennung = neu;
    wahl = &spalten;
  }

  [[nodiscard]] const Ablehnung& ablehnung() const { return abgelehnt; }
  [[nodiscard]] std::size_t zeile() const { return aktuelleZeile; }
  // The values skipped in each column (empty, missing, a marker) since the last call.
  // With groups, one count for each list of the batch.
  std::vector<std::size_t> nimmFehlende() {
    return gruppierer ? gruppierer->nimmFehlende() : std::exchange(fehlend, {});
  }
  // The groups of the values since the last call, into ziel (Gruppierer::nimmGruppen);
  // spalten 0 without groups.
  void nimmGruppen(Gruppenschub& ziel);
  Gruppenschub nimmGruppen() {
    Gruppenschub gruppen;
    nimmGruppen(gruppen);
    return gruppen;
  }

 private:
  bool liesZeile(std::string_view zeile, Werteschub& werte);
  // The short way (SatzleserSchlicht.cpp): whole lines whose selected fields are plain values,
  // quoted or not, and whose fields are as many as the header's, read in one pass over their
  // bytes; at any other line it stops, and the walk over the fields reads that one as if the
  // short way were not there. Not while a line is open from the block before.
  [[nodiscard]] bool schlichtMoeglich();
  bool liesSchlicht(std::string_view& block, bool anfuehrung, Werteschub& werte);
  template <bool kAnfuehrung>
  Zeilenart schlichteZeile(std::string_view rest, const char*& zeilenende);
  [[nodiscard]] bool schlichterInhalt(std::size_t spalte, const Zeilengang& gang,
                                      double& wert) const;
  [[nodiscard]] bool schlichterSchluessel(std::string_view text) const;
  bool nimmSchlichtGruppe(Werteschub& werte);
  bool liesSatz(std::string_view zeile, Werteschub& werte);
  bool schliesseGruppe(Werteschub& werte);
  void setzeFort();
  bool lehneZuLangAb(std::string_view teil);
  // ort: where the field stands in the record, its quotes undone or not.
  bool nimmFeld(std::size_t feld, std::string_view inhalt, const char* ort, Werteschub& werte);
  // stelle: where in the record the fault is, for its line.
  bool lehneAb(Ablehnung::Fall art, std::size_t spalte, std::string_view token = {},
               const char* stelle = nullptr);
  [[nodiscard]] bool fehltEinFeld(std::size_t anzahl, std::size_t& spalte) const;
  // A record with fewer fields than its header, read up to where that showed: taken back
  // whole, and counted as missing in each column.
  bool ueberspringeSatz(Werteschub& werte);
  void zaehleFehlende(std::size_t anzahl);
  [[nodiscard]] std::size_t felderIm(const Gang& gang) const;
  void merkeStand(const Werteschub& werte);
  void ordneWahl();

  Trennung trennung;
  const char dezimalzeichen;
  const bool luecken;
  const char tausender;
  const Fehlwerte* const fehlwerte;
  const Lesart* const gruppenArt;
  Gruppenschub* const ablage;
  const bool abkuerzen;
  const Spaltenwahl* wahl;
  std::size_t wertSpalten = 0;  // the selected columns before the key's parts
  std::size_t aktuelleZeile = 1;
  bool gescheitert = false;
  bool kurzerSatz = false;      // a fault in the record is its having too few fields, and skipped
  bool uebersprungen = false;   // the record was skipped whole
  std::string offen;            // the start of a line that the last block left open
  bool offenUngerade = false;   // with a quoted field open at its end
  std::size_t offenZeilen = 0;  // the line ends inside quotes in it
  std::string unquotiert;
  std::string ungruppiert;
  std::string_view satz;  // the record being read
  std::vector<std::size_t> fehlend;
  std::vector<double> schlichtGelesen;          // a line's values, by nachFeld, until it is taken
  std::vector<std::string_view> schlichtTexte;  // and its key's parts
  // With luecken under a header: each column's values and skipped ones before the record.
  std::vector<std::size_t> standWerte;
  std::vector<std::size_t> standFehlend;
  // The selected columns by field, and in the order selected within a field: the fields of a
  // record come in order, so a cursor into this finds each field's columns without a search
  // over all of them, which with thousands of columns took most of the time.
  std::vector<std::pair<std::size_t, std::size_t>> nachFeld;  // field, column
  std::vector<std::size_t> geordnet;                          // the fields nachFeld was made of
  std::size_t zeiger = 0;           // into nachFeld, in the record being read
  bool wahlGesehen = false;         // the selection compared with geordnet in this block
  std::size_t letztesGewaehlt = 0;  // the last field selected
  Ablehnung abgelehnt;
  std::optional<Gruppierer> gruppierer;  // with groups, once the columns are known
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_SATZLESER_H
