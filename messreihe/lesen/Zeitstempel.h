#ifndef MESSREIHE_LESEN_ZEITSTEMPEL_H
#define MESSREIHE_LESEN_ZEITSTEMPEL_H

#include <string>
#include <string_view>

#include "lesen/Lesart.h"

namespace messreihe {

// The span a time stamp falls in, taken in the stamp's own time as written: a zone or offset
// it has is read and left aside, never converted.
//
// Without format, stempel is ISO 8601 (2026-12-22T13:05:00, a space for the T, fractions of a
// second, Z or an offset such as +01:00) or German (22.12.2026 13:05, 22.12.2026 13:05:00,
// 22.12.2026); with it, a layout in strptime(3)'s notation (%m/%d/%y %I:%M:%S %p). Blanks
// around the stamp are no part of it.
//
// True with the span's text in spanne ("2026-12-22 13:00", "2026-12-22", "2026-W52" as ISO
// weeks count, "2026-12", "2026"); false where stempel is no such stamp, or no date that is, or
// lacks a part the span needs (a stamp without a time has no hour; a layout of format, the
// parts its conversions do not name). spanne does not allocate once it has room for 16 bytes.
bool zeitspanne(std::string_view stempel, Spanne je, const std::string& format,
                std::string& spanne);

// What a refusal says of a stamp that zeitspanne did not read: what it is not, and the layouts
// tried ("„13.25.2026“ ist kein Zeitstempel wie 2026-12-22T13:05:00 oder 22.12.2026 13:05 ...").
std::string keinZeitstempel(std::string_view stempel, const std::string& format);

// What a heading calls a span: "Stunde", "Tag", "Woche", "Monat", "Jahr".
const char* spannenName(Spanne je);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ZEITSTEMPEL_H
