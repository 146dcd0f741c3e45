#ifndef MESSREIHE_LESEN_FELDER_H
#define MESSREIHE_LESEN_FELDER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lesen/Ablehnung.h"
#include "lesen/Lesart.h"

namespace messreihe {

// Whether a byte is a blank to leave out around a field: a space or a tab that is not the
// separator.
inline bool leerImFeld(char zeichen, char trenner) {
  return (zeichen == ' ' || zeichen == '\t') && zeichen != trenner;
}

// Whether a byte at a line's start leaves the line empty or a comment still possible: a blank
// as leerImFeld has it, or a CR. The reader of records and the search for the first line with
// content must agree on it, or a record could come before the header.
inline bool leerAmAnfang(char zeichen, char trenner) {
  return leerImFeld(zeichen, trenner) || zeichen == '\r';
}

// The separator of a table, from its first line with content: the first of ';', tab and '|'
// that stands there outside quotes, else ',' where komma allows it, else runs of blanks.
Trennung erkenneTrenner(std::string_view zeile, bool komma);

// What is wrong with a record or a header of several lines whose line end is outside any quoted
// field: a stray quote joined the lines.
constexpr const char* kAnfuehrungVerbindetZeilen =
    "ein Anführungszeichen mitten in einem Feld ohne Anführungszeichen verbindet zwei Zeilen (ein "
    "Feld mit „\"“ gehört ganz in Anführungszeichen, „\"\"“ für eines darin)";

// Splits one line, or lines joined by line ends inside quoted fields, into its fields, quotes
// removed; false, with grund, when a quoted field is not closed, something follows its closing
// quote, or a line end stands outside any quoted field.
bool teileZeile(std::string_view zeile, const Trennung& trennung, std::vector<std::string>& teile,
                Ablehnung& grund);

// One field of a line, as naechstesFeld finds it.
struct Feld {
  std::string_view inhalt;  // between the quotes, for a quoted field
  bool verdoppelt = false;  // holds "" for a quote, to be undone
  bool fehlerhaft = false;
  const char* grund = nullptr;   // what is wrong, when fehlerhaft
  const char* stelle = nullptr;  // where, when fehlerhaft
};

// The steps of the walk over a line's fields, for geheFelder. Inline, as the walk takes them
// for every field of a long input.
inline const char* ueberspringeLeere(const char* zeichen, const char* ende,
                                     const Trennung& trennung) {
  while (zeichen < ende && leerImFeld(*zeichen, trennung.zeichen)) {
    ++zeichen;
  }
  return zeichen;
}

// The first byte zeichen from anfang on, ende when none. Most fields and lines are a few dozen
// bytes, where a call of memchr costs more than they: their first bytes are looked at eight at
// a time in a word (the bytes equal to zeichen made 0, the lowest 0 byte found by its high bit:
// a borrow marks only bytes above it), the rest of a long one by memchr.
inline const char* naechstesByte(const char* anfang, const char* ende, char zeichen) {
  constexpr std::ptrdiff_t kKurz = 64;
  constexpr std::uint64_t kEins = 0x0101010101010101U;
  constexpr std::uint64_t kHoch = 0x8080808080808080U;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const std::uint64_t muster = kEins * static_cast<unsigned char>(zeichen);
  const char* const kurzEnde = ende - anfang > kKurz ? anfang + kKurz : ende;
  for (; kurzEnde - anfang >= 8; anfang += 8) {
    std::uint64_t wort = 0;
    std::memcpy(&wort, anfang, sizeof wort);
    wort ^= muster;
    const std::uint64_t treffer = (wort - kEins) & ~wort & kHoch;
    if (treffer != 0) {
      return anfang + (__builtin_ctzll(treffer) / 8);
    }
  }
#endif
  if (ende - anfang > 16) {
    const auto* fund = static_cast<const char*>(
        std::memchr(anfang, zeichen, static_cast<std::size_t>(ende - anfang)));
    return fund == nullptr ? ende : fund;
  }
  for (; anfang < ende; ++anfang) {
    if (*anfang == zeichen) {
      return anfang;
    }
  }
  return ende;
}

// naechstesFeld for a field without quotes where the line has a separator of its own, the most
// common field of all: inline, without the cases of quotes and blanks as separator.
inline const char* offenesFeldMitTrenner(const char* zeichen, const char* ende,
                                         const Trennung& trennung, Feld& feld) {
  const char* const trenner = naechstesByte(zeichen, ende, trennung.zeichen);
  const char* inhaltEnde = trenner;
  while (inhaltEnde > zeichen && leerImFeld(inhaltEnde[-1], trennung.zeichen)) {
    --inhaltEnde;
  }
  feld.inhalt = {zeichen, static_cast<std::size_t>(inhaltEnde - zeichen)};
  return trenner == ende ? nullptr : ueberspringeLeere(trenner + 1, ende, trennung);
}

// Reads the field that starts at zeichen (blanks before it already skipped). Returns where the
// next field starts, or nullptr when this was the line's last.
const char* naechstesFeld(const char* zeichen, const char* ende, const Trennung& trennung,
                          Feld& feld);

// Where a record of several lines (a quoted field may hold line ends) has a line end outside
// any quoted field, where a stray quote inside an unquoted field joined two lines: nullptr when
// it has none.
const char* zeilenendeAusserhalb(std::string_view satz, const Trennung& trennung);

// The parity of the quotes in text: odd when a quoted field is still open after it, if it is
// open before it.
bool ungeradeAnfuehrung(std::string_view text);

// A quoted field's content with each "" back to one ".
void unquotiere(std::string_view inhalt, std::string& ziel);

// The line without a CR before its end. Inline: every record's walk starts here.
inline std::string_view ohneZeilenende(std::string_view zeile) {
  if (!zeile.empty() && zeile.back() == '\r') {
    zeile.remove_suffix(1);
  }
  return zeile;
}

// How a walk over a line's fields ended.
struct Gang {
  std::size_t felder = 0;        // fields walked
  const char* fehler = nullptr;  // what is wrong with a quoted field
  const char* stelle = nullptr;  // where
  bool angehalten = false;       // nimm said to stop
  bool mehr = false;             // the walk ended past field letztes with more fields to come
  std::string_view rest;         // with mehr: the line from the next field on, without a quote
};

// Hands each field of a line to nimm(field number, content, where it stands in the line), quotes
// undone (in puffer where a "" is), until nimm returns false. Past field letztes only a quote can
// make the line wrong, so the walk ends there when none follows, with the fields walked.
template <typename Nimm>
Gang geheFelder(std::string_view zeile, const Trennung& trennung, std::size_t letztes,
                std::string& puffer, Nimm&& nimm) {
  Gang gang;
  zeile = ohneZeilenende(zeile);
  const char* const ende = zeile.data() + zeile.size();
  const char* zeichen = ueberspringeLeere(zeile.data(), ende, trennung);
  if (zeichen == ende) {
    return gang;  // a blank line has no field
  }
  while (zeichen != nullptr) {
    if (gang.felder > letztes &&
        std::memchr(zeichen, '"', static_cast<std::size_t>(ende - zeichen)) == nullptr) {
      gang.mehr = true;
      gang.rest = {zeichen, static_cast<std::size_t>(ende - zeichen)};
      return gang;
    }
    Feld feld;
    const char* const weiter = trennung.eigenesZeichen() && *zeichen != '"'
                                   ? offenesFeldMitTrenner(zeichen, ende, trennung, feld)
                                   : naechstesFeld(zeichen, ende, trennung, feld);
    if (feld.fehlerhaft) {
      gang.fehler = feld.grund;
      gang.stelle = feld.stelle;
      return gang;
    }
    std::string_view inhalt = feld.inhalt;
    if (feld.verdoppelt) {
      unquotiere(inhalt, puffer);
      inhalt = puffer;
    }
    if (!nimm(gang.felder++, inhalt, feld.inhalt.data())) {
      gang.angehalten = true;
      return gang;
    }
    if (weiter == ende) {  // a separator ended the line: one empty field more
      gang.angehalten = !nimm(gang.felder++, std::string_view(), ende);
      return gang;
    }
    zeichen = weiter;
  }
  return gang;
}

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_FELDER_H
