#ifndef MESSREIHE_BASIS_ZIELDATEI_H
#define MESSREIHE_BASIS_ZIELDATEI_H

#include <string>
#include <string_view>

namespace messreihe {

// A file written whole or not at all. The bytes go to a new file beside it, in the same folder,
// so that rename(2) puts it in the file's place in one step; until then an old file stays as it
// was. The new file is made at once, so that a path that cannot be written is refused before
// any work is done; if schreibe() does not succeed, it is removed again.
class Zieldatei {
 public:
  explicit Zieldatei(std::string pfad);
  ~Zieldatei();
  Zieldatei(const Zieldatei&) = delete;
  Zieldatei& operator=(const Zieldatei&) = delete;
  Zieldatei(Zieldatei&&) = delete;
  Zieldatei& operator=(Zieldatei&&) = delete;

  // 0 when the new file could be made, else the errno (EISDIR for a folder as the path).
  [[nodiscard]] int fehler() const { return grund; }
  // Writes inhalt to the new file, syncs it and renames it to the path; 0, else the errno.
  int schreibe(std::string_view inhalt);

 private:
  std::string ziel;
  std::string neu;  // the new file's path, "" when there is none (any more)
  int datei = -1;
  int grund = 0;
};

}  // namespace messreihe

#endif  // MESSREIHE_BASIS_ZIELDATEI_H
