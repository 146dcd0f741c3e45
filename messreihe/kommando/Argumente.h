#ifndef MESSREIHE_KOMMANDO_ARGUMENTE_H
#define MESSREIHE_KOMMANDO_ARGUMENTE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kommando/Spaltenargumente.h"
#include "lesen/Lesart.h"

namespace messreihe {

// The arguments of the options, each read on its own: what they hold, or why they do not do.

// A number from 1 to hoechstens, in digits only.
bool leseZahl(std::string_view text, int hoechstens, int& zahl);

// ZEICHEN of --trenner: one byte, or \t for a tab.
bool leseTrenner(std::string_view text, char& trenner);

// ZEICHEN of --tausender: one byte that stands in no number, or a no-break space (U+00A0,
// U+202F), which groups thousands anyway (zeichen is then 0, the default).
bool leseTausender(std::string_view text, char& zeichen);

// ZEICHEN of --kommentar: one printable byte that no value and no quoted field begins with;
// the message when it is none.
std::string leseKommentar(std::string_view text, char& kommentar);

// Why --kommentar does not fit the other options; "" where it does.
std::string pruefeKommentar(const Lesart& lesart);

// Why a separator would split numbers, which are written with it, silently; "" when it does not.
std::string trennerInZahlen(char trenner, bool dezimalkomma);

// ZEILE of --kopf and --ab: a line from 1; the message when it is none.
std::string leseZeile(std::string_view text, const char* option, std::size_t& zeile);

// P of --quantile, probabilities from 0 to 1 separated by ',', after those in p; the message
// when one is none.
std::string leseQuantile(std::string_view text, std::vector<double>& p);

// TEXT of --fehlwert: a number as a value is read (dezimalzeichen, tausender), matched by value,
// or a text; one that is no value so, but a number with '.' or ',' as decimal separator, is both.
bool leseFehlwert(std::string_view text, Fehlwerte& fehlwerte, char dezimalzeichen = '.',
                  char tausender = 0);

// The markers of --fehlwert read again as the values are, once every option is known.
void leseFehlwerteWieWerte(Lesart& lesart);

// --zeichensatz=NAME, --blatt=NAME|NUMMER, --bild=DATEI.svg: the message where the argument
// does not do, else "" and the argument taken.
std::string leseZeichensatz(std::string_view text, std::string& zeichensatz);
std::string leseBlatt(std::string_view text, std::string& blatt);
std::string leseBild(std::string_view text, std::string& bild);

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_ARGUMENTE_H
