#ifndef MESSREIHE_LESEN_ENTPACKER_H
#define MESSREIHE_LESEN_ENTPACKER_H

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace messreihe {

// A gzip stream, or several one after the other as gzip writes them, decompressed with zlib as
// it is read. Reads as read(2) does. A fault in the stream is -1 with the reason in fehler(),
// and comes after all that was decompressed before it, so that where it shows does not depend
// on the size of the reads. A build without zlib refuses every stream, with a hint at zcat.
class Entpacker {
 public:
  // quelle reads the compressed bytes as read(2) does; a failure of it is passed on with its
  // errno and an empty fehler().
  explicit Entpacker(std::function<ssize_t(char*, std::size_t)> quelle);
  Entpacker(const Entpacker&) = delete;
  Entpacker& operator=(const Entpacker&) = delete;
  ~Entpacker();

  ssize_t lies(char* ziel, std::size_t anzahl);

  // Why it cannot go on, "" while it can: set from the start where it cannot decompress at all.
  [[nodiscard]] const std::string& fehler() const { return grund; }

 private:
  struct Strom;
  ssize_t fuelle();
  ssize_t scheitere(std::string text);

  std::function<ssize_t(char*, std::size_t)> roh;
  std::unique_ptr<Strom> strom;
  std::string grund;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ENTPACKER_H
