#ifndef MESSREIHE_LESEN_ENTPACKERVERFAHREN_H
#define MESSREIHE_LESEN_ENTPACKERVERFAHREN_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace messreihe {

// The compressions an input may come in, told by its first bytes.
enum class Kompression { gzip, xz, bzip2, zstd, lz4 };

// The compression whose magic bytes the input starts with; false when it starts with none.
bool erkenneKompression(std::string_view anfang, Kompression& art);

// Its name as the tool that writes it has it ("xz"), and how to decompress into a pipe.
const char* kompressionsName(Kompression art);
const char* entpackBefehl(Kompression art);

// How one step of a decoder ended.
enum class Stand {
  weiter,    // it took and gave what it could and wants more input or more room
  ende,      // a stream has ended; the input may go on with another one
  kaputt,    // the data are damaged
  speicher,  // it could not get the memory it needs
};

// The bytes that are still to be taken, and the room still free.
struct Schrittpuffer {
  const char* ein;
  std::size_t einRest;
  char* aus;
  std::size_t ausRest;
};

// One compression's decoder, as its library has it, behind one face, so that the Entpacker
// reads every compression alike: several streams one after the other, and faults in the same
// place whatever the size of the reads.
class Verfahren {
 public:
  Verfahren() = default;
  Verfahren(const Verfahren&) = delete;
  Verfahren& operator=(const Verfahren&) = delete;
  virtual ~Verfahren() = default;

  // Whether it could be made at all (its library's memory).
  [[nodiscard]] virtual bool bereit() const = 0;
  // Decompresses what it can of p.ein into p.aus, moving both on.
  virtual Stand schritt(Schrittpuffer& p) = 0;
  // Ready for a stream that follows one that has ended; false without memory.
  virtual bool neu() = 0;
  // The bytes of text of the first stream, where its header says (zstd's frame content size),
  // once a step has seen it; else 0.
  [[nodiscard]] virtual std::uint64_t angesagt() const { return 0; }
};

// The decoder of a compression, or nullptr where this messreihe is built without its library.
std::unique_ptr<Verfahren> macheVerfahren(Kompression art);

// gzip's two decoders: ISA-L's inflate, two to three times as fast as zlib's, and zlib's.
// macheVerfahren takes ISA-L's where the build has it; both read joined streams alike and
// refuse the same faults.
enum class Gzipbibliothek { isal, zlib };
// nullptr where this messreihe is built without that library.
std::unique_ptr<Verfahren> macheGzip(Gzipbibliothek bibliothek);

// The Debian package a build needs for the compression's library.
const char* kompressionsPaket(Kompression art);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ENTPACKERVERFAHREN_H
