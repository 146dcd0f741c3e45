// The layouts of a time stamp taken apart: which parts each names, as written, and what is no
// such layout. Whether the parts make a day of the calendar is ZeitstempelTest's.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesen/Zeitangabe.h"

namespace messreihe {
namespace {

// Year, month, day, hour, minute, second; -1 for a part not named.
using Teile = std::array<int, 6>;

Teile teile(const Zeitangabe& zeit) {
  return {zeit.jahr, zeit.monat, zeit.tag, zeit.stunde, zeit.minute, zeit.sekunde};
}

struct Fall {
  const char* stempel;
  const char* format;  // "" for ISO 8601 and German
  Teile teile;
};

bool lies(const Fall& fall, Zeitangabe& zeit) {
  const std::string format = fall.format;
  return format.empty() ? leseZeitangabe(fall.stempel, zeit)
                        : leseZeitangabe(fall.stempel, format, zeit);
}

TEST(Zeitangabe, ReadsThePartsOfEachLayout) {
  const Fall faelle[] = {
      {"2026-12-22T13:05:07", "", {2026, 12, 22, 13, 5, 7}},
      {"2026-12-22 13:05:07", "", {2026, 12, 22, 13, 5, 7}},
      {"2026-12-22T13:05", "", {2026, 12, 22, 13, 5, -1}},
      {"2026-12-22", "", {2026, 12, 22, -1, -1, -1}},
      {"2026-12-22T13:05:07.250", "", {2026, 12, 22, 13, 5, 7}},
      {"2026-12-22T13:05:07,5", "", {2026, 12, 22, 13, 5, 7}},
      {"2026-12-22T13:05:07Z", "", {2026, 12, 22, 13, 5, 7}},
      {"2026-12-22T13:05:07.1+01:00", "", {2026, 12, 22, 13, 5, 7}},
      {"2026-12-22T13:05-0500", "", {2026, 12, 22, 13, 5, -1}},
      {"2026-12-22T13:05+01", "", {2026, 12, 22, 13, 5, -1}},
      // Parts out of their range are read as written; the calendar refuses them after.
      {"2026-13-32T24:60:61", "", {2026, 13, 32, 24, 60, 61}},
      {"22.12.2026 13:05", "", {2026, 12, 22, 13, 5, -1}},
      {"22.12.2026 13:05:07", "", {2026, 12, 22, 13, 5, 7}},
      {"22.12.2026", "", {2026, 12, 22, -1, -1, -1}},
      {"1.2.2026 9:05", "", {2026, 2, 1, 9, 5, -1}},
      {"12/22/26 01:05:07 PM", "%m/%d/%y %I:%M:%S %p", {2026, 12, 22, 13, 5, 7}},
      {"12/22/26 12:05:07 AM", "%m/%d/%y %I:%M:%S %p", {2026, 12, 22, 0, 5, 7}},
      {"12/22/69 01:05:07 am", "%m/%d/%y %I:%M:%S %p", {1969, 12, 22, 1, 5, 7}},
      {"Dec 22 2026", "%b %d %Y", {2026, 12, 22, -1, 0, 0}},
      {"2026-12-22T13:05", "%FT%R", {2026, 12, 22, 13, 5, 0}},
      {"2026.356", "%Y.%j", {2026, 12, 22, -1, 0, 0}},
      {"2026-12", "%Y-%m", {2026, 12, -1, -1, 0, 0}},
      {"13:05", "%H:%M", {-1, -1, -1, 13, 5, 0}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.stempel);
    Zeitangabe zeit;
    ASSERT_TRUE(lies(fall, zeit));
    EXPECT_EQ(teile(zeit), fall.teile);
  }
}

TEST(Zeitangabe, RefusesWhatIsNoneOfItsLayouts) {
  const Fall faelle[] = {
      {"", "", {}},
      {"2026-12-22x", "", {}},
      {"2026-12-22T", "", {}},
      {"2026-12-22t13:05", "", {}},
      {"2026-12-22  13:05", "", {}},
      {"2026-12-22T13", "", {}},
      {"2026-12-22T1:05", "", {}},
      {"2026-12-22T13:5", "", {}},
      {"2026-12-22T13:05:00.", "", {}},
      {"2026-12-22T13:05:00x", "", {}},
      {"2026-12-22T13:05 +01:00", "", {}},
      {"2026-12-22T13:05+24:00", "", {}},
      {"2026-12-22T13:05+01:60", "", {}},
      {"2026-12-22T13:05+1", "", {}},
      {"2026-12-22T13:05+01:0", "", {}},
      {"2026-1-22", "", {}},
      {"26-12-22", "", {}},
      {"+2026-12-22", "", {}},
      {"22.12.26", "", {}},
      {"22.12.2026 13", "", {}},
      {"22.12.2026T13:05", "", {}},
      {"22.12.2026 13:05Z", "", {}},
      {"123.12.2026", "", {}},
      {"22.12.20261", "", {}},
      {"22/12/2026", "", {}},
      {"2026-12-22", "%d/%m/%Y", {}},
      {"22/12/2026 x", "%d/%m/%Y", {}},
      {"12/22/26 13:05:00 PM", "%m/%d/%y %I:%M:%S %p", {}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.stempel);
    Zeitangabe zeit;
    EXPECT_FALSE(lies(fall, zeit));
  }
}

// Each beginning of a stamp in a buffer of its own length, so that a read past its end is one
// that AddressSanitizer sees: only those listed are whole stamps.
TEST(Zeitangabe, ReadsNoBeginningOfAStampButTheWholeOnes) {
  struct Anfaenge {
    std::string_view stempel;
    std::vector<std::size_t> ganze;  // the lengths that are stamps
  };
  const Anfaenge faelle[] = {
      {"2026-12-22T13:05:00.250+01:00", {10, 16, 19, 21, 22, 23, 26, 29}},
      {"2026-12-22 13:05-0500", {10, 16, 19, 21}},
      {"22.12.2026 13:05:00", {10, 16, 19}},
      {"1.2.2026 9:05", {8, 13}},
  };
  for (const Anfaenge& fall : faelle) {
    for (std::size_t laenge = 0; laenge <= fall.stempel.size(); ++laenge) {
      SCOPED_TRACE(std::string(fall.stempel.substr(0, laenge)));
      const auto puffer = std::make_unique<char[]>(std::max<std::size_t>(laenge, 1));
      std::copy_n(fall.stempel.data(), laenge, puffer.get());
      Zeitangabe zeit;
      const bool ganz = std::find(fall.ganze.begin(), fall.ganze.end(), laenge) != fall.ganze.end();
      EXPECT_EQ(leseZeitangabe(std::string_view(puffer.get(), laenge), zeit), ganz);
    }
  }
}

// Every stamp one byte away from a whole one, each byte at each place: where it is still read,
// its parts are the digits its text shows.
TEST(Zeitangabe, AStampOneByteOffIsReadAsWrittenOrRefused) {
  const std::string ganz = "2026-12-22T13:05:07.250+01:00";
  for (std::size_t stelle = 0; stelle < ganz.size(); ++stelle) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string stempel = ganz;
      stempel[stelle] = static_cast<char>(byte);
      Zeitangabe zeit;
      if (leseZeitangabe(stempel, zeit)) {
        const auto zahl = [&stempel](std::size_t ab, std::size_t n) {
          return std::stoi(stempel.substr(ab, n));
        };
        ASSERT_EQ(teile(zeit), (Teile{zahl(0, 4), zahl(5, 2), zahl(8, 2), zahl(11, 2), zahl(14, 2),
                                      zahl(17, 2)}))
            << stempel;
      }
    }
  }
}

TEST(Zeitangabe, ReadsALongStampAndNoNullByteWithStrptime) {
  Zeitangabe zeit;
  const std::string format = "%d/%m/%Y";
  EXPECT_FALSE(leseZeitangabe(std::string("22/12/2026\0 13:05", 17), format + " %H:%M", zeit));
  // Past the buffer on the stack: the layout's text is read from a copy on the heap.
  const std::string vorsatz(300, 'x');
  ASSERT_TRUE(leseZeitangabe(vorsatz + "22/12/2026", vorsatz + format, zeit));
  EXPECT_EQ(teile(zeit), (Teile{2026, 12, 22, -1, 0, 0}));
}

}  // namespace
}  // namespace messreihe
