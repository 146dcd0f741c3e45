#ifndef MESSREIHE_LESEN_ABLEHNUNG_H
#define MESSREIHE_LESEN_ABLEHNUNG_H

#include <cstddef>
#include <string>
#include <string_view>

#include "lesen/Eingabeform.h"
#include "lesen/Lesart.h"

namespace messreihe {

// Why an input was refused, with what its message needs. Every refusal of the reader, of a
// token, a record, the header or the input itself, is one of these, and worded by meldung.
struct Ablehnung {
  enum class Fall : unsigned char {
    KeinMesswert,   // the token is no value
    KeineSpalte,    // the record lacks a selected field
    SpalteLeer,     // a selected field is empty
    Anfuehrung,     // a quoted field is not closed on its line, or is followed by more
    ZeileZuLang,    // a record longer than a line may be
    ZuVieleFelder,  // a record with more fields than its header
    KurzerSatz,     // a record with fewer fields than its header names
    Kopf,           // the header does not give the columns selected
    Lesefehler,     // the input cannot be opened or read
    Gruppe,         // the record's key: a stamp that is none, or one group too many
  };
  Fall fall = Fall::KeinMesswert;
  std::size_t zeile = 0;  // 1-based line of the token
  // The token cut to 40 bytes as a message shows it: UTF-8 as written, bytes that are no UTF-8
  // read as Windows-1252, and what shows no character as \xNN.
  std::string anzeige;
  bool gekuerzt = false;            // the token was longer than what anzeige shows
  bool kommaOhneOption = false;     // a ',' where only '.' is a decimal point
  bool wieFehlwert = false;         // a token as programs write it for a missing reading
  bool tausender = false;           // a value with its thousands grouped
  bool fremderZeichensatz = false;  // bytes that are no UTF-8: another character set
  bool alsWindows1252 = false;      // anzeige shows them read as Windows-1252
  bool wieUhrzeit = false;          // 00:00, the time of a date split off by a blank
  bool erstesInZeile = false;       // no token came before it on its line
  bool worteDanach = false;         // plain values: words follow it, split by blanks (a title)
  bool wieKommentar = false;        // a record whose line begins with '#'
  std::size_t spalte = 0;      // with records: the selected column, from 0 in the order selected
  std::string grund;           // with Anfuehrung, Kopf and Gruppe: what is wrong
  int fehler = 0;              // with Lesefehler: the errno
  std::size_t satzfelder = 0;  // with ZuVieleFelder and KurzerSatz: the record's fields
  std::size_t kopfFelder = 0;  // and its header's
  // With Kopf: where the names of a header that lacks one may be, as the hint after grund says.
  enum class Namenort : unsigned char {
    Keiner,       // no hint: the header lacks no name, or has one twice
    Anderswo,     // in another line, nothing more known
    Zeile,        // in line namenZeile
    Zeichensatz,  // in the header, read in the character set namenSatz
  };
  Namenort namenOrt = Namenort::Keiner;
  std::size_t namenZeile = 0;
  std::string namenSatz;
};

// The most of a refused token a message shows, and how much of it is looked at to show it: up
// to three bytes more, to see whether a UTF-8 character goes on past the cut.
constexpr std::size_t kAnzeigeLaenge = 40;
constexpr std::size_t kAnzeigeBlick = kAnzeigeLaenge + 3;

// Fills in how a message shows a refused token: its first kAnzeigeLaenge bytes made visible, a
// UTF-8 character cut there left out whole, and where they are no UTF-8, read as Windows-1252;
// whether there was more (also when ablehnung.gekuerzt is already set), and whether a ',' where
// the token stops being a number suggests the decimal comma. Its first kAnzeigeBlick bytes decide
// how it is shown, so a token refused early shows as the same token read whole.
void zeigeToken(std::string_view token, char dezimalzeichen, Ablehnung& ablehnung);

// Where a refusal happened, as its message says it.
struct Fundort {
  std::string_view datei;  // the input's name as a message shows it
  const Lesart& lesart;
  const Eingabeform& form;           // how this input splits its records, and its columns
  bool ersteZeileMitInhalt = false;  // the refused line is the input's first with content
  bool ersterSatz = false;           // it is the first line after the header
  std::size_t ersteWerte = 0;        // then the first line after it with a value there, or 0
};

// The message for a refusal, without the program's name: "datei:zeile: why" (or "datei: why"
// when the input itself could not be read). With a stelle, where in a workbook, said instead of
// the line: "datei, stelle: why".
std::string meldung(const Ablehnung& grund, const Fundort& ort, std::string_view stelle = {});

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ABLEHNUNG_H
