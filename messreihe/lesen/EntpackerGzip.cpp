#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "lesen/EntpackerVerfahren.h"

#ifdef MESSREIHE_ZLIB
#include <zlib.h>
#endif
#ifdef MESSREIHE_ISAL
#include <isa-l/igzip_lib.h>
#endif

namespace messreihe {

namespace {

#ifdef MESSREIHE_ZLIB
// gzip, with the header and trailer zlib checks (16 + MAX_WBITS).
class Zlib : public Verfahren {
 public:
  Zlib() { ok = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK; }
  Zlib(const Zlib&) = delete;
  Zlib& operator=(const Zlib&) = delete;
  ~Zlib() override {
    if (ok) {
      inflateEnd(&z);
    }
  }
  [[nodiscard]] bool bereit() const override { return ok; }
  Stand schritt(Schrittpuffer& p) override {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p.ein));
    z.avail_in = static_cast<uInt>(p.einRest);
    z.next_out = reinterpret_cast<Bytef*>(p.aus);
    z.avail_out = static_cast<uInt>(p.ausRest);
    const int antwort = inflate(&z, Z_NO_FLUSH);
    p = {reinterpret_cast<const char*>(z.next_in), z.avail_in, reinterpret_cast<char*>(z.next_out),
         z.avail_out};
    switch (antwort) {
      case Z_STREAM_END:
        return Stand::ende;
      case Z_OK:
      case Z_BUF_ERROR:
        return Stand::weiter;
      case Z_MEM_ERROR:
        return Stand::speicher;
      default:
        return Stand::kaputt;
    }
  }
  bool neu() override { return inflateReset(&z) == Z_OK; }

 private:
  z_stream z{};
  bool ok = false;
};
#endif

#ifdef MESSREIHE_ISAL
// gzip through ISA-L, which checks the trailer's CRC-32 and length as zlib does. Its state
// holds buffers of some 100 KiB, so it lives on the heap, and without memory the Entpacker says
// so, as with zlib. ISA-L waits for the whole header before it judges it, where zlib refuses
// two bytes that are no gzip's magic: a stream's first bytes are checked here as zlib checks
// them, so that bytes after a stream that start none are damaged data, not a stream cut off.
class Isal : public Verfahren {
 public:
  Isal() : s(new (std::nothrow) inflate_state()) { beginne(); }
  [[nodiscard]] bool bereit() const override { return s != nullptr; }
  Stand schritt(Schrittpuffer& p) override {
    if (!kopfRecht(p)) {
      return Stand::kaputt;
    }
    s->next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(p.ein));
    s->avail_in = static_cast<std::uint32_t>(p.einRest);
    s->next_out = reinterpret_cast<std::uint8_t*>(p.aus);
    s->avail_out = static_cast<std::uint32_t>(p.ausRest);
    const int antwort = isal_inflate(s.get());
    const std::size_t genommen = p.einRest - s->avail_in;
    gesehen += std::min(genommen, kKopf - gesehen);
    p = {reinterpret_cast<const char*>(s->next_in), s->avail_in,
         reinterpret_cast<char*>(s->next_out), s->avail_out};
    if (antwort != ISAL_DECOMP_OK) {
      return Stand::kaputt;
    }
    return s->block_state == ISAL_BLOCK_FINISH ? Stand::ende : Stand::weiter;
  }
  bool neu() override { return beginne(); }

 private:
  bool beginne() {
    if (s != nullptr) {
      isal_inflate_init(s.get());
      s->crc_flag = ISAL_GZIP;
    }
    gesehen = 0;
    return s != nullptr;
  }

  static constexpr std::size_t kKopf = 4;

  // As zlib judges a stream's first bytes: the magic ones once two have come, deflate as the
  // method and no flag gzip does not know once four have. The bytes ahead of the decoder are
  // those from gesehen on.
  bool kopfRecht(const Schrittpuffer& p) {
    std::size_t bekannt = gesehen;
    for (; bekannt < kKopf && bekannt - gesehen < p.einRest; ++bekannt) {
      kopf[bekannt] = static_cast<std::uint8_t>(p.ein[bekannt - gesehen]);
    }
    if (bekannt >= 2 && (kopf[0] != 0x1fU || kopf[1] != 0x8bU)) {
      return false;
    }
    return bekannt < kKopf || (kopf[2] == 0x08U && (kopf[3] & 0xe0U) == 0);
  }

  std::unique_ptr<inflate_state> s;
  std::array<std::uint8_t, kKopf> kopf{};
  std::size_t gesehen = 0;  // of the stream's first kKopf bytes, taken by the decoder
};
#endif

}  // namespace

std::unique_ptr<Verfahren> macheGzip(Gzipbibliothek bibliothek) {
  switch (bibliothek) {
#ifdef MESSREIHE_ISAL
    case Gzipbibliothek::isal:
      return std::make_unique<Isal>();
#endif
#ifdef MESSREIHE_ZLIB
    case Gzipbibliothek::zlib:
      return std::make_unique<Zlib>();
#endif
    default:
      return nullptr;
  }
}

}  // namespace messreihe
