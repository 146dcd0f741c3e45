#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Lesequelle.h"
#include "Xlsxbau.h"
#include "Zipbau.h"
#include "mappe/Zipquelle.h"
#include "mappe/Zipteile.h"

namespace {

using messreihe::Zipbibliothek;
using messreihe::Zipteile;

// The part at pfad read whole in reads of 64 KiB, or "FEHLER: " and the refusal.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the zip's bytes, then a path in it
std::string lies(const std::string& zip, const std::string& pfad, Zipbibliothek bibliothek) {
  const Speicherdatei datei(zip);
  Zipteile teile(datei.nummer, messreihe::kMaxTeilGroesse, bibliothek);
  if (!teile.suche(pfad)) {
    return "FEHLER: " + teile.fehler();
  }
  const Gelesen gelesen = liesZuEnde(teile, std::size_t{1} << 16U);
  return gelesen.abgelehnt ? "FEHLER: " + gelesen.fehler : gelesen.text;
}

// Whether libzip is built in (without it libarchive reads every zip, as its own tests show).
bool mitLibzip() {
  const Speicherdatei datei(zipVon({{"a.xml", "", 0, 0, 0}}));
  return messreihe::libzipQuelle(datei.nummer, Zipbibliothek::beste) != nullptr;
}

std::vector<Zipbibliothek> bibliotheken() {
  std::vector<Zipbibliothek> alle{Zipbibliothek::zlib};
  if (messreihe::mitIsal()) {
    alle.push_back(Zipbibliothek::isal);
  }
  return alle;
}

// A part deflated or stored, behind another, reads as its bytes with either library; a CRC-32 or
// a size in the directory that its bytes do not have, or deflated bytes cut short, make it
// damaged, after the bytes before the fault.
TEST(ZipquelleLibzip, ChecksAPartsCrcAndSizeAsItsDirectorySays) {
  if (!mitLibzip()) {
    GTEST_SKIP() << "built without libzip";
  }
  const std::string text = zipText();
  const auto groesse = static_cast<std::uint32_t>(text.size());
  const std::string roh = deflateRoh(text);
  const std::string kurz = "Zeile;Wert\n1;2\n";
  const std::string teil = "der Teil „xl/blatt.xml“ ist beschädigt (";
  struct Fall {
    const char* was;
    Zipteil blatt;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {"deflated", {"xl/blatt.xml", roh, 8, kZipTextCrc, groesse}, text},
      {"stored", {"xl/blatt.xml", kurz, 0, 0x6155f5c3U, 15}, kurz},
      {"a wrong CRC-32",
       {"xl/blatt.xml", roh, 8, kZipTextCrc ^ 1U, groesse},
       "FEHLER: " + teil + "die Prüfsumme CRC-32 stimmt nicht)"},
      {"a stored part's wrong CRC-32",
       {"xl/blatt.xml", kurz, 0, 0x6155f5c2U, 15},
       "FEHLER: " + teil + "die Prüfsumme CRC-32 stimmt nicht)"},
      {"a size too large",
       {"xl/blatt.xml", roh, 8, kZipTextCrc, groesse + 1},
       "FEHLER: " + teil + "entpackt 2266846 Bytes, das Verzeichnis sagt 2266847)"},
      {"a size too small",
       {"xl/blatt.xml", roh, 8, kZipTextCrc, groesse - 1},
       "FEHLER: " + teil + "entpackt mehr als die 2266845 Bytes, die das Verzeichnis sagt)"},
      {"a stored size too small",
       {"xl/blatt.xml", kurz, 0, 0x6155f5c3U, 14},
       "FEHLER: " + teil + "entpackt mehr als die 14 Bytes, die das Verzeichnis sagt)"},
      {"deflated bytes cut short",
       {"xl/blatt.xml", roh.substr(0, roh.size() / 2), 8, kZipTextCrc, groesse},
       "FEHLER: " + teil + "die Deflate-Daten enden zu früh)"},
      {"a block of no deflate type",
       {"xl/blatt.xml", std::string("\x07\x00\x00\x00", 4), 8, 0, 4},
       "FEHLER: " + teil + "die Deflate-Daten sind beschädigt)"},
  };
  for (const Fall& fall : faelle) {
    const std::string zip = zipVon({{"_rels/.rels", kurz, 0, 0x6155f5c3U, 15}, fall.blatt});
    for (const Zipbibliothek bibliothek : bibliotheken()) {
      SCOPED_TRACE(std::string(fall.was) + ", " + std::to_string(static_cast<int>(bibliothek)));
      const std::string gelesen = lies(zip, "xl/blatt.xml", bibliothek);
      EXPECT_TRUE(gelesen == fall.erwartet) << gelesen.substr(0, 200);
    }
  }
}

// The existing limits hold on this path too: a size past the limit is refused before a byte is
// read, a path out of the archive when it is reached.
TEST(ZipquelleLibzip, KeepsTheLimitsOfAPart) {
  const std::string kurz = "Zeile;Wert\n1;2\n";
  const std::string zip = zipVon({{"a.xml", kurz, 0, 0x6155f5c3U, 15},
                                  {"b.xml", deflateRoh(kurz), 8, 0x6155f5c3U, 15},
                                  {"../c.xml", kurz, 0, 0x6155f5c3U, 15}});
  const Speicherdatei datei(zip);
  Zipteile teile(datei.nummer, 14);
  std::string name;
  EXPECT_FALSE(teile.naechster(name));
  EXPECT_EQ(teile.fehler(), "der Teil „a.xml“ ist entpackt größer als 14 Bytes (eine Zip-Bombe?)");

  Zipteile weit(datei.nummer);
  std::array<char, 64> block{};
  EXPECT_TRUE(weit.suche("b.xml"));
  EXPECT_EQ(weit.lies(block.data(), block.size()), 15);
  EXPECT_EQ(std::string(block.data(), 15), kurz);
  EXPECT_EQ(weit.lies(block.data(), block.size()), 0);
  EXPECT_FALSE(weit.naechster(name));
  EXPECT_EQ(weit.fehler(), "ein Teil mit dem Pfad „../c.xml“, der aus dem Archiv führt");
}

}  // namespace
