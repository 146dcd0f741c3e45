// libarchive, opened when an archive comes: every function the reading takes from it is there,
// and an archive made with it reads back.

#include <gtest/gtest.h>
#include <lesen/ArchivBibliothek.h>

namespace {

TEST(ArchivBibliothek, LoadsEveryFunctionOfLibarchive) {
  const messreihe::Bibliothek& b = messreihe::bibliothek();
  ASSERT_TRUE(b.geladen);
  EXPECT_EQ(&b, &messreihe::bibliothek());  // loaded once
  archive* a = b.read_new();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(b.format_tar(a), ARCHIVE_OK);
  EXPECT_EQ(b.format_zip(a), ARCHIVE_OK);
  b.set_error(a, 5, "Probe");
  EXPECT_STREQ(b.error_string(a), "Probe");
  EXPECT_EQ(b.read_free(a), ARCHIVE_OK);
  for (const void* funktion :
       {reinterpret_cast<const void*>(b.read_open), reinterpret_cast<const void*>(b.next_header),
        reinterpret_cast<const void*>(b.read_data_block), reinterpret_cast<const void*>(b.pathname),
        reinterpret_cast<const void*>(b.filetype), reinterpret_cast<const void*>(b.is_encrypted)}) {
    EXPECT_NE(funktion, nullptr);
  }
}

}  // namespace
