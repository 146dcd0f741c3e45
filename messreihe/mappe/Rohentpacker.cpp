/*
 * Decompresses the parts of a zip behind one interface, with a plain copy for stored bytes and
 * zlib or ISA-L for raw deflate. Each schritt moves the caller's pointers and remaining counts by
 * what was consumed and produced, and carries the CRC-32 forward over the output. A call may stop
 * short of both ends, so callers loop, and compare pruefsumme only after the last byte.
 * macheRohentpacker picks the class and hands out only objects that are ready.
 */
#include "mappe/Rohentpacker.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#ifdef MESSREIHE_ISAL
#include <isa-l/igzip_lib.h>
#endif

namespace messreihe {

namespace {

// zlib takes at most 4 GiB at a time.
constexpr std::size_t kZlibHoechstens = std::numeric_limits<uInt>::max();

// crc32_z takes a size_t length, so a piece needs no splitting at 4 GiB. The running value starts
// at 0.
std::uint32_t crcDazu(std::uint32_t crc, const char* von, const char* bis) {
  return static_cast<std::uint32_t>(
      crc32_z(crc, reinterpret_cast<const Bytef*>(von), static_cast<z_size_t>(bis - von)));
}

// Has no end mark of its own: it answers weiter even with no input left, so the caller must know
// the part's size.
class Gespeichert : public Rohentpacker {
 public:
  Stand schritt(const char*& ein, std::size_t& einRest, char*& aus, std::size_t& ausRest) override {
    const std::size_t n = std::min(einRest, ausRest);
    std::memcpy(aus, ein, n);
    crc = crcDazu(crc, aus, aus + n);
    ein += n;
    einRest -= n;
    aus += n;
    ausRest -= n;
    return Stand::weiter;
  }
  [[nodiscard]] std::uint32_t pruefsumme() const override { return crc; }

 private:
  std::uint32_t crc = 0;
};

// Raw deflate (-MAX_WBITS: no header, no trailer); the CRC-32 over what it gives out.
class Zlib : public Rohentpacker {
 public:
  Zlib() { ok = inflateInit2(&z, -MAX_WBITS) == Z_OK; }
  // zlib's inner state points back to its z_stream, so a copied one would not work.
  Zlib(const Zlib&) = delete;
  Zlib& operator=(const Zlib&) = delete;
  ~Zlib() override {
    if (ok) {
      inflateEnd(&z);
    }
  }
  [[nodiscard]] bool bereit() const { return ok; }
  Stand schritt(const char*& ein, std::size_t& einRest, char*& aus, std::size_t& ausRest) override {
    // zlib's next_in may lack const, but inflate does not write to the input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ein));
    z.avail_in = static_cast<uInt>(std::min(einRest, kZlibHoechstens));
    z.next_out = reinterpret_cast<Bytef*>(aus);
    z.avail_out = static_cast<uInt>(std::min(ausRest, kZlibHoechstens));
    const uInt einVorher = z.avail_in;
    const uInt ausVorher = z.avail_out;
    const int antwort = inflate(&z, Z_NO_FLUSH);
    // Must come before aus moves on, as it marks where this call's output begins.
    crc = crcDazu(crc, aus, reinterpret_cast<const char*>(z.next_out));
    // Counted from the capped avail_in, not einRest: of 5 GiB left, one call sees just under 4
    // GiB, and the rest stays for the next.
    ein += einVorher - z.avail_in;
    einRest -= einVorher - z.avail_in;
    aus += ausVorher - z.avail_out;
    ausRest -= ausVorher - z.avail_out;
    if (antwort == Z_STREAM_END) {
      return Stand::ende;
    }
    // Z_BUF_ERROR only means no progress was possible for want of input or room; the stream can go
    // on.
    return antwort == Z_OK || antwort == Z_BUF_ERROR ? Stand::weiter : Stand::kaputt;
  }
  [[nodiscard]] std::uint32_t pruefsumme() const override { return crc; }

 private:
  z_stream z{};
  std::uint32_t crc = 0;
  bool ok = false;
};

#ifdef MESSREIHE_ISAL
// Raw deflate through ISA-L, which keeps the CRC-32 itself (ISAL_GZIP_NO_HDR: gzip's CRC,
// which is the zip's, without gzip's header and trailer). Its state of some 100 KiB lives on
// the heap.
class Isal : public Rohentpacker {
 public:
  Isal() : s(new (std::nothrow) inflate_state()) {
    if (s != nullptr) {
      isal_inflate_init(s.get());
      // Set after the init, which resets the state's fields.
      s->crc_flag = ISAL_GZIP_NO_HDR;
    }
  }
  // Must be true before schritt or pruefsumme, as both dereference s.
  [[nodiscard]] bool bereit() const { return s != nullptr; }
  Stand schritt(const char*& ein, std::size_t& einRest, char*& aus, std::size_t& ausRest) override {
    constexpr std::size_t kHoechstens = std::numeric_limits<std::uint32_t>::max();
    s->next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(ein));
    s->avail_in = static_cast<std::uint32_t>(std::min(einRest, kHoechstens));
    s->next_out = reinterpret_cast<std::uint8_t*>(aus);
    s->avail_out = static_cast<std::uint32_t>(std::min(ausRest, kHoechstens));
    const std::uint32_t einVorher = s->avail_in;
    const std::uint32_t ausVorher = s->avail_out;
    const int antwort = isal_inflate(s.get());
    ein += einVorher - s->avail_in;
    einRest -= einVorher - s->avail_in;
    aus += ausVorher - s->avail_out;
    ausRest -= ausVorher - s->avail_out;
    if (antwort != ISAL_DECOMP_OK) {
      return Stand::kaputt;
    }
    // ISAL_DECOMP_OK also comes back in mid-stream, so only the block state tells the end.
    return s->block_state == ISAL_BLOCK_FINISH ? Stand::ende : Stand::weiter;
  }
  [[nodiscard]] std::uint32_t pruefsumme() const override { return s->crc; }

 private:
  std::unique_ptr<inflate_state> s;
};
#endif

// bereit is not part of Rohentpacker, so it is asked here, while the concrete type is known.
template <typename Art>
std::unique_ptr<Rohentpacker> bereitOderNichts() {
  auto entpacker = std::make_unique<Art>();
  if (!entpacker->bereit()) {
    return nullptr;
  }
  return entpacker;
}

}  // namespace

bool mitIsal() {
#ifdef MESSREIHE_ISAL
  return true;
#else
  return false;
#endif
}

// A stored part ignores bibliothek. beste means ISA-L where built in, else zlib; isal asked for by
// name does not fall back and gives nullptr without it.
std::unique_ptr<Rohentpacker> macheRohentpacker(bool gespeichert, Zipbibliothek bibliothek) {
  if (gespeichert) {
    return std::make_unique<Gespeichert>();
  }
  if (bibliothek == Zipbibliothek::zlib || (bibliothek == Zipbibliothek::beste && !mitIsal())) {
    return bereitOderNichts<Zlib>();
  }
#ifdef MESSREIHE_ISAL
  return bereitOderNichts<Isal>();
#else
  return nullptr;
#endif
}

}  // namespace messreihe
