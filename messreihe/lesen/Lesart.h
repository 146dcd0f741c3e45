#ifndef MESSREIHE_LESEN_LESART_H
#define MESSREIHE_LESEN_LESART_H

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Woerter.h"
#include "lesen/Zahl.h"

namespace messreihe {

class Helferschar;

// The longest line a record or a header may have.
constexpr std::size_t kMaxZeilenLaenge = std::size_t{1} << 20U;

// A batch of values read: one list for each selected column in the order selected (one list in
// all without columns).
using Werteschub = std::vector<std::vector<double>>;

// The values skipped in each column of a batch (--luecken, --fehlwert): as many as it has
// lists, or none where nothing was skipped.
using Fehlende = std::vector<std::size_t>;

// Adds the counts of neu to summe, which grows to neu's size.
inline void zaehleDazu(Fehlende& summe, const Fehlende& neu) {
  summe.resize(std::max(summe.size(), neu.size()));
  for (std::size_t k = 0; k < neu.size(); ++k) {
    summe[k] += neu[k];
  }
}

// The most values any column of the batch has.
inline std::size_t meisteWerte(const Werteschub& werte) {
  std::size_t meiste = 0;
  for (const std::vector<double>& spalte : werte) {
    meiste = std::max(meiste, spalte.size());
  }
  return meiste;
}

// How a line splits into fields, as one of three kinds. Leerraum: by runs of spaces and tabs,
// and a ';' is a byte of its field. Zeichen: by a byte of its own, each of which ends exactly
// one field, and blanks around a field are left out. AusDatei: the separator is to be found on
// each input's first line with content (erkenneTrenner); until it is, lines split as by runs of
// blanks. A field may be quoted as RFC 4180 has it: "1,5", "a ""b""", a separator inside the
// quotes belongs to the field.
struct Trennung {
  enum class Art : unsigned char { Leerraum, Zeichen, AusDatei };
  Art art = Art::Leerraum;
  // With Art::Zeichen its byte, never '\0' (argv holds no NUL byte); else '\0', which no blank
  // is. So eigenesZeichen() is one compare of the byte the reading's hot path compares anyway.
  char zeichen = '\0';

  static constexpr Trennung leerraum() { return {}; }
  static constexpr Trennung mit(char byte) { return {Art::Zeichen, byte}; }
  static constexpr Trennung ausDatei() { return {Art::AusDatei, '\0'}; }
  // Each field ends at a byte of its own.
  [[nodiscard]] constexpr bool eigenesZeichen() const { return zeichen != '\0'; }
  [[nodiscard]] constexpr bool zuFinden() const { return art == Art::AusDatei; }
  // Whether byte is the separator given or found.
  [[nodiscard]] constexpr bool ist(char byte) const { return byte != '\0' && zeichen == byte; }

  friend constexpr bool operator==(const Trennung& a, const Trennung& b) {
    return a.art == b.art && a.zeichen == b.zeichen;
  }
  friend constexpr bool operator!=(const Trennung& a, const Trennung& b) { return !(a == b); }
};

// A column the user selected: a number from 1, or (nummer 0) a name from the header. A number
// typed as digits may also be a name of the header; one typed #N is a number only.
struct Spaltenangabe {
  std::size_t nummer = 0;
  std::string name;
  bool nurNummer = false;

  friend bool operator==(const Spaltenangabe& a, const Spaltenangabe& b) {
    return a.nummer == b.nummer && a.name == b.name && a.nurNummer == b.nurNummer;
  }
  friend bool operator!=(const Spaltenangabe& a, const Spaltenangabe& b) { return !(a == b); }
};

// An argument of --spalte with a comma in a name: the teile columns from erste on, unless the
// header names the whole argument ("Temp, °C (LGR S/N: 20512345)"), which is then one column.
struct Ganzname {
  std::size_t erste = 0;
  std::size_t teile = 0;
  std::string name;
};

// The columns read on every line: their field numbers, from 0, in the order selected, and what a
// message calls them ("Spalte 3 („Druck“)").
struct Spaltenwahl {
  // The field of a name that no header has named yet: past every record's fields.
  static constexpr std::size_t kUngenannt = static_cast<std::size_t>(-1);
  std::vector<std::size_t> feldnummern;
  std::vector<std::string> namen;  // "" where the column has no name
  std::size_t kopfFelder = 0;      // the fields of the input's header; 0 without one
  std::size_t kopfBenannt = 0;     // of them, those up to its last with a name
  // The columns as selected, with each Ganzname decided by the input's header (as given
  // without one): what feldnummern and namen are of.
  std::vector<Spaltenangabe> angaben;
};

// The span of time a record's group is (--zeit, --je): the hour, day, ISO week, month or year
// its time stamp falls in.
enum class Spanne { Stunde, Tag, Woche, Monat, Jahr };

// The spans of --je, by name and in the same order.
inline constexpr std::string_view kSpannenwoerter = "stunde tag woche monat jahr";
inline constexpr Spanne kSpannenfolge[] = {Spanne::Stunde, Spanne::Tag, Spanne::Woche,
                                           Spanne::Monat, Spanne::Jahr};
static_assert(anzahlWoerter(kSpannenwoerter) == std::size(kSpannenfolge));

// A part of a record's group key: the text of a column (--gruppe), or the span its time stamp
// falls in (--zeit).
struct Gruppenteil {
  Spaltenangabe spalte;
  bool zeit = false;

  friend bool operator==(const Gruppenteil& a, const Gruppenteil& b) {
    return a.spalte == b.spalte && a.zeit == b.zeit;
  }
};

class Gruppenbuch;

// What the user asks of the reading.
struct Lesart {
  // With columns, each line is a record and these are its fields that are read; without, a
  // value may stand anywhere.
  std::vector<Spaltenangabe> spalten;
  // Arguments among spalten that a header may name whole; the first input with a header
  // decides, for every input after it.
  std::vector<Ganzname> ganzeNamen;
  Trennung trennung;  // as given: a byte, runs of blanks, or to be found on each input
  Fehlwerte fehlwerte;
  bool dezimalkomma = false;
  bool kopf = false;  // the first line of each input that is not empty or a comment names columns
  std::size_t kopfZeile = 0;  // with kopf: the header is this line, from 1, of each input
  std::size_t abZeile = 0;    // the first record is this line, from 1, or a later one
  std::string zeichensatz;    // the inputs' character set, for iconv(3); "" to go by their bytes
  bool tausender = false;     // ',' (with the decimal comma '.') groups thousands: 1,011.6
  char tausenderZeichen = 0;  // with tausender: what groups them instead ('), 0 for the default
  bool luecken = false;       // a record without a selected field, or with it empty, is skipped
  std::string blatt;          // the sheet of a workbook: a name, a number from 1, "" the first
  // With columns: a line that begins with it is a comment, also among the records (--kommentar);
  // 0: only a '#' above the header, or above the first record, starts one.
  char kommentar = 0;
  // With columns: a series for each group of records with the same key, in the order the keys
  // first appear; the parts of the key in the order given. None without grouping.
  std::vector<Gruppenteil> gruppen;
  Spanne je = Spanne::Tag;  // the span of the --zeit part
  std::string zeitformat;   // the --zeit stamps' layout in strptime(3)'s notation; "" for ISO 8601
                            // and German
  // With groups: the run's keys so far, which the parsers look each batch's keys up in, for the
  // sink that adds to it (Sammlung); none: the sink finds every key. It changes nothing that is
  // read, and must outlive the reading.
  const Gruppenbuch* gruppenbuch = nullptr;

  [[nodiscard]] char dezimalzeichen() const { return dezimalkomma ? ',' : '.'; }
  // What groups thousands with --tausender: the mark given, else the other of ',' and '.'; 0
  // without.
  [[nodiscard]] char tausenderzeichen() const {
    if (!tausender) {
      return '\0';
    }
    return tausenderZeichen != 0 ? tausenderZeichen : dezimalkomma ? '.' : ',';
  }
};

// How the reading goes about it; none of it changes what is read.
struct Abstimmung {
  std::size_t blockGroesse = std::size_t{1} << 20U;  // bytes a read asks for
  std::size_t faeden = 1;                            // helper threads that parse at most
  Helferschar* helfer = nullptr;                     // where they come from; none without
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_LESART_H
