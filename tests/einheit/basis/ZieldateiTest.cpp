// A file written whole or not at all: the folder holds the old file, or the new one, and
// nothing beside it.

#include <basis/Zieldatei.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "Kind.h"

namespace {

// The names in a folder, sorted.
std::vector<std::string> namenIn(const std::string& ordner) {
  std::vector<std::string> namen;
  for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
    namen.push_back(eintrag.path().filename().string());
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

TEST(Zieldatei, WritesANewFileOrReplacesTheOldOneWhole) {
  for (const bool alt : {false, true}) {
    SCOPED_TRACE(alt ? "over an old file" : "a new file");
    const Ordner ordner;
    const std::string pfad = ordner.pfad + "/bild.svg";
    if (alt) {
      (void)ordner.datei("bild.svg", "das alte Bild, das länger ist als das neue");
    }
    messreihe::Zieldatei datei(pfad);
    ASSERT_EQ(datei.fehler(), 0);
    // Until it is written, the old file stays as it was.
    EXPECT_EQ(dateiInhalt(pfad), alt ? "das alte Bild, das länger ist als das neue" : "");
    EXPECT_EQ(datei.schreibe("<svg/>\n"), 0);
    EXPECT_EQ(dateiInhalt(pfad), "<svg/>\n");
    EXPECT_EQ(namenIn(ordner.pfad), std::vector<std::string>{"bild.svg"});
  }
}

TEST(Zieldatei, LeavesNothingWhenItIsNotWritten) {
  const Ordner ordner;
  (void)ordner.datei("bild.svg", "alt");
  {
    const messreihe::Zieldatei datei(ordner.pfad + "/bild.svg");
    ASSERT_EQ(datei.fehler(), 0);
    EXPECT_EQ(namenIn(ordner.pfad).size(), 2U);  // the new file beside the old one
  }
  EXPECT_EQ(namenIn(ordner.pfad), std::vector<std::string>{"bild.svg"});
  EXPECT_EQ(dateiInhalt(ordner.pfad + "/bild.svg"), "alt");
}

TEST(Zieldatei, RefusesAPathItCannotWrite) {
  const Ordner ordner;
  (void)ordner.datei("datei.txt", "1");
  struct Fall {
    std::string pfad;
    int fehler;
  };
  const Fall faelle[] = {
      {ordner.pfad + "/fehlt/bild.svg", ENOENT},
      {ordner.pfad, EISDIR},
      {ordner.pfad + "/datei.txt/bild.svg", ENOTDIR},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.pfad);
    messreihe::Zieldatei datei(fall.pfad);
    EXPECT_EQ(datei.fehler(), fall.fehler);
    EXPECT_EQ(datei.schreibe("x"), fall.fehler);
  }
  EXPECT_EQ(namenIn(ordner.pfad), std::vector<std::string>{"datei.txt"});
}

}  // namespace
