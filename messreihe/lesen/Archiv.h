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

namespace messreihe {

enum class Archivart { tar, zip };

// Whether the first bytes of an input are those of a zip archive, or (decompressed) of a tar
// archive ("ustar" in its first header).
bool istZip(std::string_view anfang);
bool istTar(std::string_view anfang);

// What a refusal of an archive that holds other than one table says, "" for a table's entry:
// the first entry's name decides what the archive is (a workbook's, a Numbers document's).
// Looked at for each entry as its header comes, before any data of the archive is read.
std::string fremderEintrag(std::string_view name);

// The one file in a tar or zip archive, read out of it as the archive's bytes come (through
// libarchive; never written anywhere, its name never taken as a path). Reads as read(2) does.
// Refused, as -1 with the reason in fehler(), after the bytes before it: an archive of no file
// or of several (named, with how to pick one), an encrypted entry, an entry that decompresses to
// far more than its archive's bytes (a zip bomb), a damaged archive. A build without libarchive
// refuses every archive, with a hint at tar and unzip.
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
  bool imEintrag = false;
  bool fertig = false;
  std::string grund;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ARCHIV_H
