#ifndef MESSREIHE_LESEN_ENTPACKER_H
#define MESSREIHE_LESEN_ENTPACKER_H

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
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

  // About how many bytes of text a compressed input of rohGroesse bytes gives, as far as the
  // decoder has gone, and rather more than less: at least rohGroesse, and at least what the
  // first stream's header says. May be asked on another thread than the one that reads.
  [[nodiscard]] std::size_t textGroesse(std::size_t rohGroesse) const;

 private:
  std::size_t erzeuge(char* ziel);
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
  std::uint64_t eingelesen = 0;            // compressed bytes read into ein
  std::atomic<std::uint64_t> genommen{0};  // of them, taken by the decoder
  std::atomic<std::uint64_t> gemacht{0};   // the bytes it made of them
  std::atomic<std::uint64_t> angesagt{0};  // the text of the first stream, as its header says
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ENTPACKER_H
