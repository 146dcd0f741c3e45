// A time stamp's layout taken apart into its parts: ISO 8601 and German byte by byte, as it runs
// once a record, and a layout of --zeitformat by strptime(3).

#include "lesen/Zeitangabe.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <ctime>

namespace messreihe {

namespace {

// A stamp read from its start: each step takes what it asks for, or nothing and says so.
class Leser {
 public:
  explicit Leser(std::string_view text) : text_(text) {}

  [[nodiscard]] bool amEnde() const { return pos_ == text_.size(); }

  bool zeichen(char gesucht) {
    if (pos_ < text_.size() && text_[pos_] == gesucht) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Exactly n digits as a number; -1 without them.
  int ziffern(std::size_t n) {
    if (text_.size() - pos_ < n) {
      return -1;
    }
    int zahl = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const unsigned ziffer = static_cast<unsigned char>(text_[pos_ + k]) - unsigned{'0'};
      if (ziffer > 9) {
        return -1;
      }
      zahl = zahl * 10 + static_cast<int>(ziffer);
    }
    pos_ += n;
    return zahl;
  }

  // One digit or two, as German dates may write a day, a month or an hour: 1.2.2026 9:05.
  int einOderZwei() {
    const int erste = ziffern(1);
    if (erste < 0) {
      return -1;
    }
    const int zweite = ziffern(1);
    return zweite < 0 ? erste : erste * 10 + zweite;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The time of day after a date: hours and minutes, then seconds with a fraction if it has them.
bool leseUhrzeit(Leser& leser, bool kurzeStunde, Zeitangabe& zeit) {
  zeit.stunde = kurzeStunde ? leser.einOderZwei() : leser.ziffern(2);
  if (zeit.stunde < 0 || !leser.zeichen(':')) {
    return false;
  }
  zeit.minute = leser.ziffern(2);
  if (zeit.minute < 0) {
    return false;
  }
  if (!leser.zeichen(':')) {
    return true;
  }
  zeit.sekunde = leser.ziffern(2);
  if (zeit.sekunde < 0) {
    return false;
  }
  if (leser.zeichen('.') || leser.zeichen(',')) {
    if (leser.ziffern(1) < 0) {
      return false;
    }
    while (leser.ziffern(1) >= 0) {
    }
  }
  return true;
}

// A zone after the time, read to be left aside: Z, or an offset +01:00, -0500, +01.
bool leseZone(Leser& leser) {
  if (leser.zeichen('Z') || leser.amEnde()) {
    return true;
  }
  if (!leser.zeichen('+') && !leser.zeichen('-')) {
    return false;
  }
  const int stunden = leser.ziffern(2);
  if (stunden < 0 || stunden > 23) {
    return false;
  }
  if (leser.amEnde()) {
    return true;
  }
  leser.zeichen(':');
  const int minuten = leser.ziffern(2);
  return minuten >= 0 && minuten <= 59;
}

// 2026-12-22, then a T or a space and 13:05[:00[.250]] with a zone if it has one.
bool leseIso(std::string_view text, Zeitangabe& zeit) {
  Leser leser(text);
  zeit.jahr = leser.ziffern(4);
  if (zeit.jahr < 0 || !leser.zeichen('-')) {
    return false;
  }
  zeit.monat = leser.ziffern(2);
  if (zeit.monat < 0 || !leser.zeichen('-')) {
    return false;
  }
  zeit.tag = leser.ziffern(2);
  if (zeit.tag < 0) {
    return false;
  }
  if (leser.amEnde()) {
    return true;
  }
  if (!leser.zeichen('T') && !leser.zeichen(' ')) {
    return false;
  }
  return leseUhrzeit(leser, false, zeit) && leseZone(leser) && leser.amEnde();
}

// 22.12.2026, then a space and 13:05[:00] if it has a time. The year has four digits: two
// would have to guess the century, which --zeitformat=%d.%m.%y says instead.
bool leseDeutsch(std::string_view text, Zeitangabe& zeit) {
  Leser leser(text);
  zeit.tag = leser.einOderZwei();
  if (zeit.tag < 0 || !leser.zeichen('.')) {
    return false;
  }
  zeit.monat = leser.einOderZwei();
  if (zeit.monat < 0 || !leser.zeichen('.')) {
    return false;
  }
  zeit.jahr = leser.ziffern(4);
  if (zeit.jahr < 0) {
    return false;
  }
  if (leser.amEnde()) {
    return true;
  }
  return leser.zeichen(' ') && leseUhrzeit(leser, true, zeit) && leser.amEnde();
}

// Which parts a layout in strptime(3)'s notation names, by its conversions. A part that none
// names is not there, whatever strptime leaves in its place.
struct Formatteile {
  bool jahr = false;
  bool monat = false;
  bool tag = false;
  bool stunde = false;
};

void nimmUmwandlung(char buchstabe, Formatteile& teile) {
  switch (buchstabe) {
    case 'Y':
    case 'y':
      teile.jahr = true;
      break;
    case 'm':
    case 'b':
    case 'B':
    case 'h':
      teile.monat = true;
      break;
    case 'd':
    case 'e':
      teile.tag = true;
      break;
    case 'j':  // the day of the year: with the year, glibc's strptime sets month and day
      teile.monat = teile.tag = true;
      break;
    case 'D':
    case 'F':
    case 'x':
      teile.jahr = teile.monat = teile.tag = true;
      break;
    case 'H':
    case 'I':
    case 'k':
    case 'l':
    case 'R':
    case 'r':
    case 'T':
    case 'X':
      teile.stunde = true;
      break;
    case 'c':
      teile.jahr = teile.monat = teile.tag = teile.stunde = true;
      break;
    default:
      break;
  }
}

Formatteile formatteile(const std::string& format) {
  Formatteile teile;
  for (std::size_t k = 0; k < format.size(); ++k) {
    if (format[k] != '%') {
      continue;
    }
    // Flags, a width and the E and O modifiers come before the conversion's letter.
    k = format.find_first_not_of("-_0^#123456789EO", k + 1);
    if (k == std::string::npos) {
      break;
    }
    nimmUmwandlung(format[k], teile);
  }
  return teile;
}

}  // namespace

bool leseZeitangabe(std::string_view stempel, Zeitangabe& zeit) {
  return stempel.size() > 4 && stempel[4] == '-' ? leseIso(stempel, zeit)
                                                 : leseDeutsch(stempel, zeit);
}

// strptime needs the stamp ending in a null byte: in a buffer on the stack while it fits.
bool leseZeitangabe(std::string_view stempel, const std::string& format, Zeitangabe& zeit) {
  std::array<char, 128> puffer{};
  std::string lang;
  const char* text = puffer.data();
  if (stempel.size() < puffer.size()) {
    std::copy_n(stempel.data(), stempel.size(), puffer.data());
  } else {
    lang.assign(stempel);
    text = lang.c_str();
  }
  std::tm teile{};
  const char* ende = strptime(text, format.c_str(), &teile);
  if (ende != text + stempel.size()) {
    return false;  // no match, a part left over, or a null byte in the stamp
  }
  const Formatteile genannt = formatteile(format);
  if (genannt.jahr && teile.tm_year + 1900 < 1) {
    return false;  // a year before 1, which -1 would pass off as none
  }
  zeit.jahr = genannt.jahr ? teile.tm_year + 1900 : -1;
  zeit.monat = genannt.monat ? teile.tm_mon + 1 : -1;
  zeit.tag = genannt.tag ? teile.tm_mday : -1;
  zeit.stunde = genannt.stunde ? teile.tm_hour : -1;
  zeit.minute = teile.tm_min;
  zeit.sekunde = teile.tm_sec;
  return true;
}

}  // namespace messreihe
