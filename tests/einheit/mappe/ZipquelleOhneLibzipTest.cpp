#include <gtest/gtest.h>

#include <string>

#include "Lesequelle.h"
#include "Xlsxbau.h"
#include "Zipbau.h"
#include "mappe/Zipquelle.h"
#include "mappe/Zipteile.h"

namespace {

using messreihe::Zipbibliothek;

// A stored part and a deflated one read as their bytes through Zipteile, whether libzip is built
// in or not; without it libzipQuelle opens no zip, a good one neither, and libarchive reads them.
TEST(ZipquelleOhneLibzip, LeavesEveryZipToLibarchive) {
  const std::string text = zipText();
  const auto groesse = static_cast<std::uint32_t>(text.size());
  const Speicherdatei datei(zipVon({{"a.xml", text, 0, zipCrc(text), groesse},
                                    {"b.xml", deflateRoh(text), 8, zipCrc(text), groesse}}));
  for (const char* pfad : {"a.xml", "b.xml"}) {
    SCOPED_TRACE(pfad);
    messreihe::Zipteile teile(datei.nummer);
    ASSERT_TRUE(teile.suche(pfad)) << teile.fehler();
    const Gelesen gelesen = liesZuEnde(teile, std::size_t{1} << 16U);
    EXPECT_FALSE(gelesen.abgelehnt) << gelesen.fehler;
    EXPECT_EQ(gelesen.text, text);
  }
  if (messreihe::libzipQuelle(datei.nummer, Zipbibliothek::beste) != nullptr) {
    return;  // built with libzip: ZipquelleLibzipTest.cpp reads through it
  }
  EXPECT_EQ(messreihe::libzipQuelle(datei.nummer, Zipbibliothek::zlib), nullptr);
}

}  // namespace
