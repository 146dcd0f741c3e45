#ifndef MESSREIHE_KOMMANDO_SPALTENARGUMENTE_H
#define MESSREIHE_KOMMANDO_SPALTENARGUMENTE_H

#include <string>
#include <string_view>
#include <vector>

#include "lesen/Lesart.h"

namespace messreihe {

// The arguments that name columns (--spalte, --gruppe, --zeit) and the time stamps' options.

// The parts of a list separated by ',', empty ones too.
std::vector<std::string_view> teileAnKommas(std::string_view text);

// SPALTE of --spalte into lesart.spalten: numbers from 1 and names, separated by ','; false
// with the message. An argument with a comma beside a name may be one name (lesart.ganzeNamen).
bool leseSpalten(std::string_view text, Lesart& lesart, std::string& fehler);

// SPALTE of --gruppe and --zeit: one column, commas and all, as a part of the group key after
// those in lesart.gruppen; the message where it is none, or a second --zeit.
std::string leseGruppe(std::string_view text, bool zeit, Lesart& lesart);
// EINHEIT of --je: stunde, tag, woche, monat or jahr.
std::string leseSpanne(std::string_view text, Spanne& je);
// FORMAT of --zeitformat: a layout in strptime(3)'s notation with at least one conversion.
std::string leseZeitformat(std::string_view text, std::string& format);

}  // namespace messreihe

#endif  // MESSREIHE_KOMMANDO_SPALTENARGUMENTE_H
