// Time stamps into spans: the layouts read, the days of the calendar, the ISO weeks at the turn
// of a year, and what a refusal says. The ISO weeks expected were taken from Python's
// datetime.date.isocalendar() and `date -d ... +%G-W%V`, the rest worked out by hand.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "lesen/Zeitstempel.h"

namespace messreihe {
namespace {

constexpr std::array<Spanne, 5> kSpannen = {Spanne::Stunde, Spanne::Tag, Spanne::Woche,
                                            Spanne::Monat, Spanne::Jahr};

// A stamp and its span for each --je, in the order of kSpannen; nullptr where it has none.
struct Fall {
  const char* stempel;
  const char* format;
  std::array<const char*, 5> spannen;
};

// The spans of 22 December 2026 at 13:05, and of the day without a time.
constexpr std::array<const char*, 5> kUmEins = {"2026-12-22 13:00", "2026-12-22", "2026-W52",
                                                "2026-12", "2026"};
constexpr std::array<const char*, 5> kNurDerTag = {nullptr, "2026-12-22", "2026-W52", "2026-12",
                                                   "2026"};

void pruefe(const Fall& fall) {
  for (std::size_t k = 0; k < kSpannen.size(); ++k) {
    SCOPED_TRACE(std::string(fall.stempel) + " je " + spannenName(kSpannen[k]));
    std::string spanne = "alt";
    const bool gelesen = zeitspanne(fall.stempel, kSpannen[k], fall.format, spanne);
    if (fall.spannen[k] == nullptr) {
      EXPECT_FALSE(gelesen) << spanne;
    } else {
      EXPECT_TRUE(gelesen);
      EXPECT_EQ(spanne, fall.spannen[k]);
    }
  }
}

TEST(Zeitstempel, ReadsIsoStampsInTheirOwnTime) {
  const Fall faelle[] = {
      {"2026-12-22T13:05:00", "", kUmEins},
      {"2026-12-22 13:05:00", "", kUmEins},
      {"2026-12-22T13:05", "", kUmEins},
      {"2026-12-22", "", kNurDerTag},
      {" \t2026-12-22T13:05 \t", "", kUmEins},
      {"2026-12-22T13:05:00.250", "", kUmEins},
      {"2026-12-22T13:59:59.999999Z", "", kUmEins},
      {"2026-12-22T13:05:00,5+01", "", kUmEins},
      // An offset is no reason to move the stamp: the hour is the one written.
      {"2026-12-31T00:00:00+01:00",
       "",
       {"2026-12-31 00:00", "2026-12-31", "2026-W53", "2026-12", "2026"}},
      {"2027-01-01T00:30-0500",
       "",
       {"2027-01-01 00:00", "2027-01-01", "2026-W53", "2027-01", "2027"}},
      {"2024-02-29T06:00:00",
       "",
       {"2024-02-29 06:00", "2024-02-29", "2024-W09", "2024-02", "2024"}},
      // A leap second stays in its minute, and so in its hour, day and year.
      {"2016-12-31T23:59:60Z",
       "",
       {"2016-12-31 23:00", "2016-12-31", "2016-W52", "2016-12", "2016"}},
      {"0001-01-01T00:00", "", {"0001-01-01 00:00", "0001-01-01", "0001-W01", "0001-01", "0001"}},
      {"9999-12-31T23:59", "", {"9999-12-31 23:00", "9999-12-31", "9999-W52", "9999-12", "9999"}},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

TEST(Zeitstempel, ReadsGermanStamps) {
  const Fall faelle[] = {
      {"22.12.2026 13:05", "", kUmEins},
      {"22.12.2026 13:05:00", "", kUmEins},
      {"22.12.2026", "", kNurDerTag},
      {"1.2.2026 9:05", "", {"2026-02-01 09:00", "2026-02-01", "2026-W05", "2026-02", "2026"}},
      {"29.02.2024 23:59:60",
       "",
       {"2024-02-29 23:00", "2024-02-29", "2024-W09", "2024-02", "2024"}},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

TEST(Zeitstempel, ReadsTheLayoutOfZeitformat) {
  const char* const hobo = "%m/%d/%y %I:%M:%S %p";
  const Fall faelle[] = {
      {"12/22/26 01:05:00 PM", hobo, kUmEins},
      {"01/01/27 12:00:00 PM  ",
       hobo,
       {"2027-01-01 12:00", "2027-01-01", "2026-W53", "2027-01", "2027"}},
      {"12/22/26 12:30:00 AM",
       hobo,
       {"2026-12-22 00:00", "2026-12-22", "2026-W52", "2026-12", "2026"}},
      {"Dec 22 2026 13:05", "%b %d %Y %H:%M", kUmEins},
      // A layout names the parts it has; a span that needs another has none.
      {"22/12/2026", "%d/%m/%Y", kNurDerTag},
      {"2026.356", "%Y.%j", kNurDerTag},
      {"2026-12", "%Y-%m", {nullptr, nullptr, nullptr, "2026-12", "2026"}},
      {"13:05", "%H:%M", {nullptr, nullptr, nullptr, nullptr, nullptr}},
  };
  for (const Fall& fall : faelle) {
    pruefe(fall);
  }
}

// A week belongs to the year that has its Thursday.
TEST(Zeitstempel, CountsIsoWeeksAcrossTheTurnOfAYear) {
  const std::array<const char*, 2> faelle[] = {
      {"2026-12-31", "2026-W53"}, {"2027-01-01T23:59", "2026-W53"},
      {"2027-01-03", "2026-W53"}, {"2027-01-04", "2027-W01"},
      {"2025-12-29", "2026-W01"}, {"2024-12-30 08:15+01", "2025-W01"},
      {"2021-01-03", "2020-W53"}, {"2020-12-31", "2020-W53"},
      {"2016-01-03", "2015-W53"}, {"2008-12-29", "2009-W01"},
      {"2010-01-03", "2009-W53"}, {"2005-01-01", "2004-W53"},
      {"1.1.2027", "2026-W53"},   {"31.12.2026 00:00", "2026-W53"}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall[0]);
    std::string woche;
    ASSERT_TRUE(zeitspanne(fall[0], Spanne::Woche, "", woche));
    EXPECT_EQ(woche, fall[1]);
  }
}

TEST(Zeitstempel, RefusesWhatIsNoStampOrNoDay) {
  // Each with the default layouts, then each with a layout of --zeitformat.
  const char* const ohneFormat[] = {
      "2026-13-01", "2026-00-10",  "13.25.2026",          "31.04.2026",          "2026-04-31",
      "2025-02-29", "1900-02-29",  "0000-01-01",          "2026-12-00",          "0.1.2026",
      "",           " \t ",        "2026-12-22T24:00",    "2026-12-22T13:60",    "22.12.2026 13",
      "22.12.26",   "2026-12-22x", "2026-12-22T13:05:61", "2026-12-22T13:05:00x"};
  const std::array<const char*, 2> mitFormat[] = {{"2026-12-22", "%d/%m/%Y"},
                                                  {"31/04/2026", "%d/%m/%Y"},
                                                  {"29/02/2100", "%d/%m/%Y"},
                                                  {"31/12/0000", "%d/%m/%Y"}};
  std::vector<std::array<const char*, 2>> faelle(std::begin(mitFormat), std::end(mitFormat));
  for (const char* stempel : ohneFormat) {
    faelle.push_back({stempel, ""});
  }
  for (const auto& fall : faelle) {
    for (const Spanne je : kSpannen) {
      SCOPED_TRACE(std::string("„") + fall[0] + "“ je " + spannenName(je));
      std::string spanne;
      EXPECT_FALSE(zeitspanne(fall[0], je, fall[1], spanne)) << spanne;
    }
  }
}

// The week after "2026-W52": "2026-W53", or with neuesJahr "2027-W01".
std::string naechsteWoche(const std::string& woche, bool neuesJahr) {
  char text[40];
  if (neuesJahr) {
    std::snprintf(text, sizeof text, "%04d-W01", std::stoi(woche.substr(0, 4)) + 1);
  } else {
    std::snprintf(text, sizeof text, "%s%02d", woche.substr(0, 6).c_str(),
                  std::stoi(woche.substr(6)) + 1);
  }
  return text;
}

// One day of the calendar, in both layouts, after the day whose week is vorige; wochentag 0
// for Monday. A Monday starts the next week, another day keeps the week of the day before, and
// a week belongs to the year of its Thursday.
struct Datum {
  int jahr;
  int monat;
  int tag;
};

void pruefeTag(const Datum& datum, int wochentag, std::string& vorige) {
  char iso[40];
  char deutsch[40];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", datum.jahr, datum.monat, datum.tag);
  std::snprintf(deutsch, sizeof deutsch, "%d.%d.%04d", datum.tag, datum.monat, datum.jahr);
  SCOPED_TRACE(iso);
  std::string spanne;
  ASSERT_TRUE(zeitspanne(iso, Spanne::Tag, "", spanne));
  ASSERT_EQ(spanne, iso);
  ASSERT_TRUE(zeitspanne(deutsch, Spanne::Tag, "", spanne));
  ASSERT_EQ(spanne, iso);
  std::string woche;
  ASSERT_TRUE(zeitspanne(deutsch, Spanne::Woche, "", woche));
  if (wochentag == 0) {
    ASSERT_TRUE(woche == naechsteWoche(vorige, false) || woche == naechsteWoche(vorige, true))
        << vorige << " " << woche;
  } else {
    ASSERT_EQ(woche, vorige);
  }
  if (wochentag == 3) {
    ASSERT_EQ(woche.substr(0, 4), std::string(iso, 4));
  }
  const int nummer = std::stoi(woche.substr(6));
  ASSERT_TRUE(nummer >= 1 && nummer <= 53) << woche;
  vorige = woche;
}

// Every day from 1900 to 2100, counted here with the weekday carried along from Monday,
// 1 January 1900 (1899-W52 ends the day before), and the day after each month's last refused.
TEST(Zeitstempel, WeeksFollowTheDaysOfTwoCenturies) {
  constexpr std::array<int, 12> kTage = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int wochentag = 0;
  std::string vorige = "1899-W52";
  for (int jahr = 1900; jahr <= 2100; ++jahr) {
    const bool schalt = jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
    for (int monat = 1; monat <= 12; ++monat) {
      const int tage = kTage[static_cast<std::size_t>(monat - 1)] + (monat == 2 && schalt ? 1 : 0);
      for (int tag = 1; tag <= tage; ++tag) {
        ASSERT_NO_FATAL_FAILURE(pruefeTag({jahr, monat, tag}, wochentag, vorige));
        wochentag = (wochentag + 1) % 7;
      }
      char danach[40];
      std::snprintf(danach, sizeof danach, "%d.%d.%04d", tage + 1, monat, jahr);
      std::string spanne;
      ASSERT_FALSE(zeitspanne(danach, Spanne::Tag, "", spanne)) << danach;
    }
  }
}

// Called once a record, it writes into the room spanne has: the text moves nowhere, for any
// span after any other.
TEST(Zeitstempel, WritesTheSpanWithoutAllocating) {
  std::string spanne;
  spanne.reserve(16);
  const char* const ort = spanne.data();
  for (const Spanne je :
       {Spanne::Jahr, Spanne::Stunde, Spanne::Woche, Spanne::Tag, Spanne::Monat, Spanne::Stunde}) {
    SCOPED_TRACE(spannenName(je));
    ASSERT_TRUE(zeitspanne("2026-12-22T13:05:00", je, "", spanne));
    EXPECT_EQ(static_cast<const void*>(spanne.data()), static_cast<const void*>(ort));
  }
  EXPECT_EQ(spanne, "2026-12-22 13:00");
}

TEST(Zeitstempel, SaysWhatAStampIsNotAndHowToReadIt) {
  struct Meldung {
    const char* stempel;
    const char* format;
    const char* text;
  };
  const Meldung faelle[] = {
      {"13.25.2026", "",
       "„13.25.2026“ ist kein Zeitstempel wie 2026-12-22T13:05:00 oder 22.12.2026 13:05 (ein "
       "anderes Format liest --zeitformat=FORMAT, etwa --zeitformat='%m/%d/%y %H:%M')"},
      {"2026-12-22", "",
       "„2026-12-22“ hat keine Uhrzeit: --je=stunde braucht Zeitstempel wie 2026-12-22T13:05 "
       "oder 22.12.2026 13:05 (ohne Uhrzeit teilt --je=tag)"},
      // Control bytes reach no terminal, in the stamp or in the layout.
      {"\x1b[2J", "%d\x1b", "„\\x1b[2J“ passt nicht zum Format „%d\\x1b“ von --zeitformat"},
      {"12/22", "%m/%d",
       "„12/22“ nennt kein Jahr: das Format „%m/%d“ von --zeitformat braucht dafür %Y oder %y"},
      {"2026", "%Y",
       "„2026“ nennt keinen Monat: das Format „%Y“ von --zeitformat braucht dafür %m oder %b "
       "(ohne Monat teilt --je=jahr)"},
      {"2026-12", "%Y-%m",
       "„2026-12“ nennt keinen Tag: das Format „%Y-%m“ von --zeitformat braucht dafür %d (ohne "
       "Tag teilt --je=monat)"},
      {"22/12/2026", "%d/%m/%Y",
       "„22/12/2026“ nennt keine Stunde: das Format „%d/%m/%Y“ von --zeitformat braucht dafür %H "
       "oder %I (ohne Stunde teilt --je=tag)"},
      // A day or a time that the calendar does not have is named as such, in either path.
      {"31/04/2026", "%d/%m/%Y",
       "„31/04/2026“ ist kein Tag des Kalenders: der April 2026 hat 30 Tage"},
      {"31.04.2026 13:05", "",
       "„31.04.2026 13:05“ ist kein Tag des Kalenders: der April 2026 hat 30 Tage"},
      {"2025-02-29", "", "„2025-02-29“ ist kein Tag des Kalenders: der Februar 2025 hat 28 Tage"},
      {"29.2.1900", "", "„29.2.1900“ ist kein Tag des Kalenders: der Februar 1900 hat 28 Tage"},
      {"2026-12-22T24:00", "",
       "„2026-12-22T24:00“ hat keine Uhrzeit von 00:00 bis 23:59 (Mitternacht am Ende eines "
       "Tages ist 00:00 des nächsten)"},
      {"2026-13-01", "",
       "„2026-13-01“ ist kein Zeitstempel wie 2026-12-22T13:05:00 oder 22.12.2026 13:05 (ein "
       "anderes Format liest --zeitformat=FORMAT, etwa --zeitformat='%m/%d/%y %H:%M')"},
      {"31/12/0000", "%d/%m/%Y", "„31/12/0000“ passt nicht zum Format „%d/%m/%Y“ von --zeitformat"},
  };
  for (const Meldung& fall : faelle) {
    SCOPED_TRACE(fall.stempel);
    EXPECT_EQ(keinZeitstempel(fall.stempel, fall.format), fall.text);
  }
}

}  // namespace
}  // namespace messreihe
