// Archives told by their first bytes, and what their entries' names say of them.

#include <gtest/gtest.h>
#include <lesen/ArchivArt.h>

#include <string>

namespace {

TEST(ArchivArt, TellsArchivesByTheirBytesAndTheirEntries) {
  EXPECT_TRUE(messreihe::istZip(std::string("PK\x03\x04\x0a\x00", 6)));  // an entry's header
  EXPECT_TRUE(messreihe::istZip(std::string("PK\x05\x06", 4)));          // an archive of no entry
  EXPECT_FALSE(messreihe::istZip("PK;Wert\n"));
  std::string tar(512, '\0');
  tar.replace(257, 6, "ustar");
  EXPECT_TRUE(messreihe::istTar(tar));
  EXPECT_FALSE(messreihe::istTar(tar.substr(0, 261)));
  EXPECT_FALSE(messreihe::istTar(std::string(512, 'u')));
  const struct {
    const char* name;
    const char* teil;  // of the refusal, "" for a table's entry
  } eintraege[] = {
      {"[Content_Types].xml", "Excel-Arbeitsmappe"},
      {"mimetype", "OpenDocument"},
      {"Index/Document.iwa", "Numbers"},
      {"Messung.csv", ""},
      {"../Messung.csv", ""},
      {"Index/Messung.csv", ""},
  };
  for (const auto& eintrag : eintraege) {
    SCOPED_TRACE(eintrag.name);
    const std::string fremd = messreihe::fremderEintrag(eintrag.name);
    EXPECT_EQ(fremd.empty(), *eintrag.teil == '\0') << fremd;
    EXPECT_NE(fremd.find(eintrag.teil), std::string::npos);
  }
}

}  // namespace
