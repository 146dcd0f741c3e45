#ifndef MESSREIHE_LESEN_ZEITANGABE_H
#define MESSREIHE_LESEN_ZEITANGABE_H

#include <string>
#include <string_view>

namespace messreihe {

// The parts of a time stamp that a span needs, as written; -1 for a part it does not name.
// Reading takes the layout apart; whether the parts make a day of the calendar is checked
// after.
struct Zeitangabe {
  int jahr = -1;
  int monat = -1;
  int tag = -1;
  int stunde = -1;
  int minute = -1;
  int sekunde = -1;
};

// stempel, without blanks around it, as ISO 8601 (2026-12-22T13:05:00.250+01:00, a space for
// the T, the time or its seconds left out) or German (22.12.2026 13:05:00, 1.2.2026 9:05, the
// time or its seconds left out); a zone is read and left aside. False for neither.
bool leseZeitangabe(std::string_view stempel, Zeitangabe& zeit);

// stempel, without blanks around it, read whole by strptime(3) in format's layout; the parts
// that no conversion of format names stay -1. strptime follows LC_TIME, which messreihe leaves
// at "C": %p is AM or PM, %b is Jan to Dec.
bool leseZeitangabe(std::string_view stempel, const std::string& format, Zeitangabe& zeit);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ZEITANGABE_H
