// Which inputs are read whole on helpers side by side: plain files of one block at most, whose
// text is no more than their bytes.

#include <gtest/gtest.h>
#include <lesen/Kleindatei.h>

#include <cstddef>
#include <string>

#include "Kind.h"

namespace {

TEST(Kleindatei, IsAPlainFileOfABlockWhoseTextIsItsBytes) {
  // Declared ahead of the table, whose rows take their paths from it, so it outlives the loop that
  // looks at those files.
  const Ordner ordner;
  struct Fall {
    const char* wie;
    std::string name;
    // The limit in bytes that istKlein gets; istGepackt is asked by name alone, so its answer
    // cannot depend on it.
    std::size_t block;
    bool gepackt;
    bool klein;
  };
  // The text "1 2 3\n" has six bytes, so blocks of 16, 6 and 5 put the limit above, at and below
  // its length: exactly a block still counts, an empty file does not. The packed files are far
  // shorter than 64 bytes, so their size cannot be what rules them out.
  const Fall faelle[] = {
      {"plain, shorter than the block", ordner.datei("w.txt", "1 2 3\n"), 16, false, true},
      {"plain, exactly the block", ordner.datei("v.txt", "1 2 3\n"), 6, false, true},
      {"plain, a byte past the block", ordner.datei("u.txt", "1 2 3\n"), 5, false, false},
      {"empty", ordner.datei("leer.txt", ""), 16, false, false},
      {"gzip's magic bytes", ordner.datei("w.gz", "\x1f\x8b\x08 rest"), 64, true, false},
      {"zstd's magic bytes", ordner.datei("w.zst", "\x28\xb5\x2f\xfd rest"), 64, true, false},
      {"a zip archive's entry", ordner.datei("w.zip", "PK\x03\x04 rest"), 64, true, false},
      {"\"BZh\" as text, no block size", ordner.datei("bzh.txt", "BZh 1\n"), 64, false, true},
      {"standard input", "-", 64, false, false},
      {"a folder", ordner.pfad, 1U << 20U, false, false},
      {"missing", ordner.pfad + "/fehlt.txt", 64, false, false},
      {"no plain file", "/dev/null", 64, false, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.wie);
    EXPECT_EQ(messreihe::istGepackt(fall.name), fall.gepackt);
    EXPECT_EQ(messreihe::istKlein(fall.name, fall.block), fall.klein);
  }
}

}  // namespace
