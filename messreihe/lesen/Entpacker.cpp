#include "lesen/Entpacker.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#ifdef MESSREIHE_ZLIB
#include <zlib.h>
#endif

namespace messreihe {

#ifdef MESSREIHE_ZLIB

namespace {

constexpr std::size_t kPuffer = std::size_t{1} << 16U;

}  // namespace

struct Entpacker::Strom {
  Strom() { ok = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK; }
  Strom(const Strom&) = delete;
  Strom& operator=(const Strom&) = delete;
  ~Strom() {
    if (ok) {
      inflateEnd(&z);
    }
  }
  z_stream z{};
  bool ok = false;
  bool amEnde = false;  // the last stream has ended where the input does
  // inflate has taken what it was given and made all it can of it. Until then it may hold
  // output for the next read, also where no input is left: the input's end is looked for only
  // once it wants more, or where the fault lies would depend on the size of the reads.
  bool brauchtEingabe = true;
  std::vector<char> ein = std::vector<char>(kPuffer);
};

Entpacker::Entpacker(std::function<ssize_t(char*, std::size_t)> quelle)
    : roh(std::move(quelle)), strom(std::make_unique<Strom>()) {
  if (!strom->ok) {
    grund = "zu wenig Speicher zum Entpacken";
  }
}

ssize_t Entpacker::lies(char* ziel, std::size_t anzahl) {
  if (!grund.empty()) {
    return scheitere(grund);  // what came before the fault has been given
  }
  Strom& s = *strom;
  const std::size_t platz = std::min(anzahl, kPuffer);
  s.z.next_out = reinterpret_cast<Bytef*>(ziel);
  s.z.avail_out = static_cast<uInt>(platz);
  while (s.z.avail_out == platz) {
    if (s.brauchtEingabe) {
      const ssize_t gefuellt = fuelle();
      if (gefuellt <= 0) {
        return gefuellt;
      }
      s.brauchtEingabe = false;
    }
    if (s.z.avail_in > 0) {
      s.amEnde = false;
    }
    const int antwort = inflate(&s.z, Z_NO_FLUSH);
    if (antwort == Z_STREAM_END) {
      s.amEnde = true;
      inflateReset(&s.z);  // gzip may write several streams one after the other
      s.brauchtEingabe = s.z.avail_in == 0;
    } else if (antwort == Z_OK || antwort == Z_BUF_ERROR) {
      s.brauchtEingabe = s.z.avail_out == platz;  // no output: it wants more input
    } else {
      grund = antwort == Z_MEM_ERROR ? "zu wenig Speicher zum Entpacken"
                                     : "die gzip-Daten sind beschädigt";
      // What came before the fault is given first, whatever the size of the read, so that the
      // answer is the same for every block size; the fault comes with the next read.
      if (s.z.avail_out < platz) {
        break;
      }
      return scheitere(grund);
    }
  }
  return static_cast<ssize_t>(platz - s.z.avail_out);
}

// More compressed bytes: how many, 0 at the input's end after a whole stream, -1 on a failure
// (with grund, or errno from the read).
ssize_t Entpacker::fuelle() {
  Strom& s = *strom;
  const ssize_t n = roh(s.ein.data(), s.ein.size());
  if (n == 0 && !s.amEnde) {
    return scheitere("die gzip-Datei endet mitten im Strom");
  }
  if (n > 0) {
    s.z.next_in = reinterpret_cast<Bytef*>(s.ein.data());
    s.z.avail_in = static_cast<uInt>(n);
  }
  return n;
}

#else

struct Entpacker::Strom {};

Entpacker::Entpacker(std::function<ssize_t(char*, std::size_t)> quelle)
    : roh(std::move(quelle)),
      grund("gzip-komprimiert; dieses messreihe entpackt nicht („zcat DATEI | messreihe …“)") {}

ssize_t Entpacker::lies(char* /*ziel*/, std::size_t /*anzahl*/) { return scheitere(grund); }

#endif

Entpacker::~Entpacker() = default;

ssize_t Entpacker::scheitere(std::string text) {
  grund = std::move(text);
  errno = EILSEQ;
  return -1;
}

}  // namespace messreihe
