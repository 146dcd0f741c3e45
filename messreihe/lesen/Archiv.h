#ifndef MESSREIHE_LESEN_ARCHIV_H
#define MESSREIHE_LESEN_ARCHIV_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesen/ArchivArt.h"

namespace messreihe {

// The one file in a tar or zip archive, read out of it as the archive's bytes come (through
// libarchive; never written anywhere, its name never taken as a path). Reads as read(2) does.
// Refused, as -1 with the reason in fehler(), after the bytes before it: an archive of no file
// or of several (named, with how to pick one; before any is read where the first file is no
// larger than 4 MiB, else after it), an encrypted entry, an entry that decompresses to
// far more than its archive's bytes (a zip bomb), a damaged archive.
class Archiv {
 public:
  // quelle reads the archive's bytes (a tar decompressed already) as read(2) does; a failure of
  // it is passed on with its errno and an empty fehler(). rohGelesen tells how many bytes of the
  // input have been read so far, compressed, for the bound of a zip bomb.
  Archiv(std::function<ssize_t(char*, std::size_t)> quelle, Archivart art,
         std::function<std::uint64_t()> rohGelesen);
  Archiv(const Archiv&) = delete;
  Archiv& operator=(const Archiv&) = delete;
  ~Archiv();

  ssize_t lies(char* ziel, std::size_t anzahl);

  [[nodiscard]] const std::string& fehler() const { return grund; }

 private:
  struct Leser;
  ssize_t scheitere(std::string text);
  bool ersterEintrag();
  ssize_t naechsterBlock();
  void sammle();
  ssize_t weitere();
  ssize_t archivFehler();
  [[nodiscard]] std::string artName() const;

  Archivart art;
  std::function<std::uint64_t()> gelesen;
  std::unique_ptr<Leser> leser;
  std::string name;  // the table's entry
  std::uint64_t entpackt = 0;
  const char* blockVon = nullptr;  // what is left of libarchive's last block
  const char* blockBis = nullptr;
  std::uint64_t rohBeimEintrag = 0;
  std::string vorrat;  // the table's first bytes, held back
  std::size_t vorratVon = 0;
  bool imEintrag = false;
  bool mehrere = false;  // another file follows the table
  bool fertig = false;
  std::string grund;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ARCHIV_H
