// A time stamp into the span it falls in. It runs once a record, so the ISO 8601 and German
// layouts are read byte by byte, with no locale, no global state and no allocation once the
// span's text has room; strptime(3) reads only a layout given with --zeitformat.

#include "lesen/Zeitstempel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "basis/Meldung.h"
#include "lesen/Zeitangabe.h"

namespace messreihe {

namespace {

// What reading a stamp found: a span; no stamp of the layout, or a year or month out of range;
// a day its month does not have; a time of day past 23:59:60; or a stamp without a part the
// span needs (the first such part, in the order year, month, day, hour).
enum class Befund {
  Gelesen,
  KeinZeitstempel,
  KeinTag,
  KeineUhrzeit,
  OhneJahr,
  OhneMonat,
  OhneTag,
  OhneStunde
};

bool istSchaltjahr(int jahr) { return jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0); }

int tageImMonat(int jahr, int monat) {
  constexpr std::array<int, 12> kTage = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return monat == 2 && istSchaltjahr(jahr) ? 29 : kTage[static_cast<std::size_t>(monat - 1)];
}

// What of the parts named is out of its range: years 1 to 9999, the day within its month, hours
// 0 to 23, and second 60 for a leap second, which stays in its minute; Gelesen for nothing.
Befund bereich(const Zeitangabe& zeit) {
  if (zeit.jahr == 0 || zeit.jahr > 9999 || zeit.monat == 0 || zeit.monat > 12) {
    return Befund::KeinZeitstempel;
  }
  if (zeit.stunde > 23 || zeit.minute > 59 || zeit.sekunde > 60) {
    return Befund::KeineUhrzeit;
  }
  if (zeit.tag < 0 || zeit.monat < 0 || zeit.jahr < 0) {
    return Befund::Gelesen;  // nothing to hold the day against; strptime keeps it within 1 to 31
  }
  const bool imMonat = zeit.tag >= 1 && zeit.tag <= tageImMonat(zeit.jahr, zeit.monat);
  return imMonat ? Befund::Gelesen : Befund::KeinTag;
}

bool istLeer(char zeichen) { return zeichen == ' ' || zeichen == '\t'; }

// Blanks around a stamp are no part of it.
std::string_view ohneRand(std::string_view text) {
  while (!text.empty() && istLeer(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && istLeer(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

Befund lies(std::string_view stempel, Spanne je, const std::string& format, Zeitangabe& zeit) {
  stempel = ohneRand(stempel);
  const bool gelesen =
      format.empty() ? leseZeitangabe(stempel, zeit) : leseZeitangabe(stempel, format, zeit);
  if (!gelesen) {
    return Befund::KeinZeitstempel;
  }
  const Befund imBereich = bereich(zeit);
  if (imBereich != Befund::Gelesen) {
    return imBereich;
  }
  if (zeit.jahr < 0) {
    return Befund::OhneJahr;
  }
  if (je != Spanne::Jahr && zeit.monat < 0) {
    return Befund::OhneMonat;
  }
  if ((je == Spanne::Tag || je == Spanne::Woche || je == Spanne::Stunde) && zeit.tag < 0) {
    return Befund::OhneTag;
  }
  return je == Spanne::Stunde && zeit.stunde < 0 ? Befund::OhneStunde : Befund::Gelesen;
}

// Writes zahl, which is not negative, with kStellen digits, zeros in front, and returns the
// place after them. Unsigned, the divisions by 10 are a multiplication each.
template <int kStellen>
char* schreibe(char* ziel, int zahl) {
  auto rest = static_cast<unsigned>(zahl);
  for (int k = kStellen - 1; k >= 0; --k) {
    ziel[k] = static_cast<char>('0' + rest % 10U);
    rest /= 10U;
  }
  return ziel + kStellen;
}

// The day of the week, 0 for Monday to 6 for Sunday (Sakamoto's method).
int wochentag(int jahr, int monat, int tag) {
  constexpr std::array<int, 12> kVersatz = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (monat < 3) {
    --jahr;
  }
  const int abSonntag = (jahr + jahr / 4 - jahr / 100 + jahr / 400 +
                         kVersatz[static_cast<std::size_t>(monat - 1)] + tag) %
                        7;
  return (abSonntag + 6) % 7;
}

int tagDesJahres(int jahr, int monat, int tag) {
  constexpr std::array<int, 12> kVorher = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kVorher[static_cast<std::size_t>(monat - 1)] + tag +
         (monat > 2 && istSchaltjahr(jahr) ? 1 : 0);
}

// A year has 53 ISO weeks when it ends on a Thursday, or the year before ends on a Wednesday
// (so that it begins on a Thursday); silvester is the weekday of 31 December, 0 for Sunday.
int isoWochen(int jahr) {
  const auto silvester = [](int j) { return (j + j / 4 - j / 100 + j / 400) % 7; };
  return silvester(jahr) == 4 || silvester(jahr - 1) == 3 ? 53 : 52;
}

// The ISO 8601 week of a day, in the year that has the week's Thursday: 2026-W53.
char* schreibeWoche(char* ziel, const Zeitangabe& zeit) {
  int jahr = zeit.jahr;
  int woche =
      (tagDesJahres(jahr, zeit.monat, zeit.tag) - wochentag(jahr, zeit.monat, zeit.tag) + 9) / 7;
  if (woche < 1) {
    --jahr;
    woche = isoWochen(jahr);
  } else if (woche > isoWochen(jahr)) {
    ++jahr;
    woche = 1;
  }
  ziel = schreibe<4>(ziel, jahr);
  *ziel++ = '-';
  *ziel++ = 'W';
  return schreibe<2>(ziel, woche);
}

// The length of a span's text: "2026-12-22 13:00", "2026-12-22", "2026-W52", "2026-12", "2026".
std::size_t spannenLaenge(Spanne je) {
  switch (je) {
    case Spanne::Stunde:
      return 16;
    case Spanne::Tag:
      return 10;
    case Spanne::Woche:
      return 8;
    case Spanne::Monat:
      return 7;
    case Spanne::Jahr:
      break;
  }
  return 4;
}

// Written straight into spanne, which keeps its length from one stamp to the next.
void schreibeSpanne(const Zeitangabe& zeit, Spanne je, std::string& spanne) {
  spanne.resize(spannenLaenge(je));
  char* ende = spanne.data();
  if (je == Spanne::Woche) {
    schreibeWoche(ende, zeit);
    return;
  }
  ende = schreibe<4>(ende, zeit.jahr);
  if (je == Spanne::Jahr) {
    return;
  }
  *ende++ = '-';
  ende = schreibe<2>(ende, zeit.monat);
  if (je == Spanne::Monat) {
    return;
  }
  *ende++ = '-';
  ende = schreibe<2>(ende, zeit.tag);
  if (je == Spanne::Stunde) {
    *ende++ = ' ';
    ende = schreibe<2>(ende, zeit.stunde);
    std::copy_n(":00", 3, ende);
  }
}

// "der April 2026 hat 30 Tage"
std::string tageDesMonats(int jahr, int monat) {
  constexpr std::array<const char*, 12> kMonate = {"Januar",    "Februar", "März",     "April",
                                                   "Mai",       "Juni",    "Juli",     "August",
                                                   "September", "Oktober", "November", "Dezember"};
  return std::string("der ") + kMonate[static_cast<std::size_t>(monat - 1)] + " " +
         std::to_string(jahr) + " hat " + std::to_string(tageImMonat(jahr, monat)) + " Tage";
}

}  // namespace

bool zeitspanne(std::string_view stempel, Spanne je, const std::string& format,
                std::string& spanne) {
  Zeitangabe zeit;
  if (lies(stempel, je, format, zeit) != Befund::Gelesen) {
    return false;
  }
  schreibeSpanne(zeit, je, spanne);
  return true;
}

std::string keinZeitstempel(std::string_view stempel, const std::string& format) {
  Zeitangabe zeit;
  const Befund befund = lies(stempel, Spanne::Stunde, format, zeit);
  const std::string zitat = "„" + sichtbar(stempel) + "“";
  const std::string vonFormat = "das Format „" + sichtbar(format) + "“ von --zeitformat";
  switch (befund) {
    case Befund::KeinTag:
      return zitat + " ist kein Tag des Kalenders: " + tageDesMonats(zeit.jahr, zeit.monat);
    case Befund::KeineUhrzeit:
      return zitat + " hat keine Uhrzeit von 00:00 bis 23:59 (Mitternacht am Ende eines Tages " +
             "ist 00:00 des nächsten)";
    case Befund::OhneJahr:
      return zitat + " nennt kein Jahr: " + vonFormat + " braucht dafür %Y oder %y";
    case Befund::OhneMonat:
      return zitat + " nennt keinen Monat: " + vonFormat +
             " braucht dafür %m oder %b (ohne Monat teilt --je=jahr)";
    case Befund::OhneTag:
      return zitat + " nennt keinen Tag: " + vonFormat +
             " braucht dafür %d (ohne Tag teilt --je=monat)";
    case Befund::OhneStunde:
      if (format.empty()) {
        return zitat + " hat keine Uhrzeit: --je=stunde braucht Zeitstempel wie " +
               "2026-12-22T13:05 oder 22.12.2026 13:05 (ohne Uhrzeit teilt --je=tag)";
      }
      return zitat + " nennt keine Stunde: " + vonFormat +
             " braucht dafür %H oder %I (ohne Stunde teilt --je=tag)";
    case Befund::Gelesen:
    case Befund::KeinZeitstempel:
      break;
  }
  if (!format.empty()) {
    return zitat + " passt nicht zum Format „" + sichtbar(format) + "“ von --zeitformat";
  }
  return zitat + " ist kein Zeitstempel wie 2026-12-22T13:05:00 oder 22.12.2026 13:05 " +
         "(ein anderes Format liest --zeitformat=FORMAT, etwa --zeitformat='%m/%d/%y %H:%M')";
}

const char* spannenName(Spanne je) {
  switch (je) {
    case Spanne::Stunde:
      return "Stunde";
    case Spanne::Tag:
      return "Tag";
    case Spanne::Woche:
      return "Woche";
    case Spanne::Monat:
      return "Monat";
    case Spanne::Jahr:
      break;
  }
  return "Jahr";
}

}  // namespace messreihe
