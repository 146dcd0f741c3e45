#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <thread>

#include "Mappentext.h"
#include "mappe/Weiche.h"

namespace {

using messreihe::Mappenart;

// The kind by the first bytes: an OLE2 file, a zip by its first part's name (an ods by the
// mimetype after it), and as many bytes waited for as may still become one.
TEST(Weiche, TellsAWorkbookByItsFirstBytes) {
  const std::string ods = dateiInhalt(mappenPfad("Messung.ods")).substr(0, 100);
  const std::string xlsx = dateiInhalt(mappenPfad("Messung.xlsx")).substr(0, 60);
  const std::string numbers = dateiInhalt(mappenPfad("Messung.numbers")).substr(0, 60);
  struct Fall {
    const char* name;
    std::string anfang;
    bool ganz;
    Mappenart art;
  };
  const Fall faelle[] = {
      {"ods", ods, false, Mappenart::Ods},
      {"ods cut in its mimetype", ods.substr(0, 60), false, Mappenart::Mehr},
      {"an odt", ods.substr(0, 38) + "application/vnd.oasis.opendocument.text", true,
       Mappenart::Keine},
      {"xlsx", xlsx, false, Mappenart::Xlsx},
      {"xlsx cut in its first name", xlsx.substr(0, 33), false, Mappenart::Mehr},
      {"an Apple Numbers file, which the archives refuse", numbers, false, Mappenart::Keine},
      {"ole2", "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", false, Mappenart::Ole},
      {"ole2's start", "\xd0\xcf\x11", false, Mappenart::Mehr},
      {"ole2's start, at the end", "\xd0\xcf\x11", true, Mappenart::Keine},
      {"a table", "1;2\n", false, Mappenart::Keine},
      {"nothing yet", "", false, Mappenart::Mehr},
      {"a zip of a table",
       std::string("PK\x03\x04", 4) + std::string(22, '\0') + std::string("\x08\0\0\0", 4) +
           "data.csv",
       false, Mappenart::Keine},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(messreihe::erkenneMappe(fall.anfang, fall.ganz), fall.art);
  }
}

// Bytes that are no workbook pass on as they came, from a pipe whose first bytes come apart;
// a workbook from a pipe goes to its Mappe.
TEST(Weiche, PassesOtherBytesOnAndTakesAWorkbookFromAPipe) {
  const std::string text = "PK\x03 ist kein Zip\n1\n2\n";
  for (const std::string& inhalt : {text, dateiInhalt(mappenPfad("Messung.xlsx"))}) {
    std::array<int, 2> rohr{};
    ASSERT_EQ(pipe(rohr.data()), 0);
    std::thread schreiber([&] {
      // The first bytes one at a time, so that the look waits for more of them.
      for (std::size_t i = 0; i < inhalt.size();) {
        const std::size_t n = i < 5 ? 1 : inhalt.size() - i;
        i += static_cast<std::size_t>(write(rohr[1], inhalt.data() + i, n));
      }
      close(rohr[1]);
    });
    messreihe::Weiche weiche(rohr[0], "", false);
    weiche.entscheide();
    std::string gelesen;
    std::array<char, 7> block{};
    for (;;) {
      const ssize_t n = weiche.mappe() != nullptr ? weiche.mappe()->lies(block.data(), block.size())
                                                  : weiche.roh(block.data(), block.size());
      ASSERT_GE(n, 0);
      if (n == 0) {
        break;
      }
      gelesen.append(block.data(), static_cast<std::size_t>(n));
    }
    schreiber.join();
    close(rohr[0]);
    EXPECT_EQ(gelesen, weiche.mappe() != nullptr ? std::string(kMessungText) : text);
    EXPECT_EQ(weiche.mappe() != nullptr, inhalt != text);
  }
}

}  // namespace
