// An input as the reader opens it: a plain file with its size, anything else without one, and
// a file that cannot be opened says why.

#include <gtest/gtest.h>
#include <lesen/Datei.h>

#include <cerrno>
#include <string>

#include "Kind.h"

namespace {

TEST(Datei, ReadsAPlainFileAndKnowsItsSize) {
  const Ordner ordner;
  const messreihe::Datei datei(ordner.datei("w.txt", "1 2 3\n"));
  ASSERT_TRUE(datei.offen());
  EXPECT_EQ(datei.groesse(), 6U);
  char puffer[16] = {};
  EXPECT_EQ(datei.lies(puffer, sizeof puffer), 6);
  EXPECT_EQ(std::string(puffer, 6), "1 2 3\n");
  EXPECT_EQ(datei.lies(puffer, sizeof puffer), 0);
}

TEST(Datei, GivesNoSizeForWhatIsNoPlainFile) {
  const messreihe::Datei geraet("/dev/null");
  ASSERT_TRUE(geraet.offen());
  EXPECT_EQ(geraet.groesse(), 0U);
  const Ordner ordner;
  const messreihe::Datei ordnerSelbst(ordner.pfad);
  ASSERT_TRUE(ordnerSelbst.offen());
  char puffer[4];
  EXPECT_LT(ordnerSelbst.lies(puffer, sizeof puffer), 0);  // a folder opens, but reads not
  EXPECT_EQ(errno, EISDIR);
}

TEST(Datei, SaysWhyItCannotOpen) {
  const Ordner ordner;
  const messreihe::Datei fehlt(ordner.pfad + "/fehlt.txt");
  EXPECT_FALSE(fehlt.offen());
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(fehlt.oeffnungsFehler(), ENOENT);
}

}  // namespace
