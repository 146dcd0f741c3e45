#ifndef MESSREIHE_LESEN_ENTPACKER_H
#define MESSREIHE_LESEN_ENTPACKER_H

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lesen/EntpackerVerfahren.h"

namespace messreihe {

// A compressed stream, or several one after the other as gzip, xz, bzip2, zstd and lz4 write
// them when files are joined, decompressed as it is read. Reads as read(2) does. A fault in the
// stream is -1 with the reason in fehler(), and comes after all that was decompressed before
// it, so that where it shows does not depend on the size of the reads: the decoder always gets
// the input in the same pieces and the same room for its output, however the bytes come and
// are taken, since some decoders give less before a fault the more they are given at once.
// A build without the
// compression's library refuses every stream, with a hint at the tool and the package.
class Entpacker {
 public:
  // quelle reads the compressed bytes as read(2) does; a failure of it is passed on with its
  // errno and an empty fehler().
  explicit Entpacker(std::function<ssize_t(char*, std::size_t)> quelle,
                     Kompression art = Kompression::gzip);
  // With the decoder given, of the compression art (gzip's two are set side by side so);
  // nullptr for none.
  Entpacker(std::function<ssize_t(char*, std::size_t)> quelle, Kompression art,
            std::unique_ptr<Verfahren> decoder);
  Entpacker(const Entpacker&) = delete;
  Entpacker& operator=(const Entpacker&) = delete;
  ~Entpacker();

  ssize_t lies(char* ziel, std::size_t anzahl);

  // Why it cannot go on, "" while it can: set from the start where it cannot decompress at all.
  [[nodiscard]] const std::string& fehler() const { return grund; }

 private:
  void erzeuge();
  ssize_t fuelle();
  ssize_t scheitere(std::string text);
  [[nodiscard]] std::string kaputt() const;

  std::function<ssize_t(char*, std::size_t)> roh;
  Kompression art;
  std::unique_ptr<Verfahren> verfahren;
  std::vector<char> ein;
  const char* einVon = nullptr;  // the bytes read and not yet taken
  std::size_t einRest = 0;
  bool quelleLeer = false;  // the read source has said it ended
  std::vector<char> aus;    // decompressed, not yet given
  std::size_t ausVon = 0;
  std::size_t ausBis = 0;
  bool fertig = false;  // every stream has ended, and the input with the last
  bool amEnde = false;  // the last stream has ended where the input does
  // The decoder has taken what it was given and made all it can of it. Until then it may hold
  // output for the next read, also where no input is left: the input's end is looked for only
  // once it wants more, or where the fault lies would depend on the size of the reads.
  bool brauchtEingabe = true;
  std::string grund;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ENTPACKER_H
