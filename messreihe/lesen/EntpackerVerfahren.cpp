/*
 * Recognises a compression by an input's first bytes and puts the xz, bzip2, zstd and lz4
 * libraries behind the one stepping interface of Verfahren. Each adapter lends the caller's
 * buffers to its library for one call, writes the advanced positions back into the Schrittpuffer
 * and maps the library's answer to a Stand. What must survive between steps lives in the library's
 * own state, so one object serves one input, with neu() called between streams that follow each
 * other. An adapter is compiled only where its library is built in; the table of names and magic
 * bytes is there in every build.
 */
#include "lesen/EntpackerVerfahren.h"

#include <cstdint>
#include <utility>

#ifdef MESSREIHE_LZMA
#include <lzma.h>
#endif
#ifdef MESSREIHE_BZIP2
#include <bzlib.h>
#endif
#ifdef MESSREIHE_ZSTD
#include <zstd.h>
#include <zstd_errors.h>
#endif
#ifdef MESSREIHE_LZ4
#include <lz4frame.h>
#endif

namespace messreihe {

namespace {

struct Verfahrensart {
  Kompression art;
  std::string_view magie;
  const char* name;
  const char* befehl;
  const char* paket;
};

// The rows stand in the order of the enumerators of Kompression, since artVon uses the enumerator
// as the index. Lengths are given where the magic is binary: xz's ends in a zero byte, which a
// plain literal would lose. Its literal is split after \xfd because the 7 would otherwise be read
// as another hex digit.
constexpr Verfahrensart kArten[] = {
    {Kompression::gzip, std::string_view("\x1f\x8b", 2), "gzip", "zcat", "zlib1g-dev"},
    {Kompression::xz,
     std::string_view("\xfd"
                      "7zXZ\x00",
                      6),
     "xz", "xz -dc", "liblzma-dev"},
    {Kompression::bzip2, "BZh", "bzip2", "bzip2 -dc", "libbz2-dev"},
    {Kompression::zstd, std::string_view("\x28\xb5\x2f\xfd", 4), "zstd", "zstd -dc", "libzstd-dev"},
    {Kompression::lz4, std::string_view("\x04\x22\x4d\x18", 4), "lz4", "lz4 -dc", "liblz4-dev"},
};

const Verfahrensart& artVon(Kompression art) { return kArten[static_cast<std::size_t>(art)]; }

}  // namespace

// On false, art keeps the value it had. An input shorter than a magic cannot match it, as substr
// then gives fewer bytes: a lone 0x1f is not taken for gzip.
bool erkenneKompression(std::string_view anfang, Kompression& art) {
  for (const Verfahrensart& bekannt : kArten) {
    if (anfang.substr(0, bekannt.magie.size()) != bekannt.magie) {
      continue;
    }
    // bzip2 names its block size after the "BZh", 1 to 9: text may start with "BZh" too.
    if (bekannt.art == Kompression::bzip2 &&
        (anfang.size() < 4 || anfang[3] < '1' || anfang[3] > '9')) {
      // "BZh9" passes, while "BZhello" and a bare "BZh" are turned down here.
      continue;
    }
    art = bekannt.art;
    return true;
  }
  return false;
}

const char* kompressionsName(Kompression art) { return artVon(art).name; }
const char* entpackBefehl(Kompression art) { return artVon(art).befehl; }
const char* kompressionsPaket(Kompression art) { return artVon(art).paket; }

namespace {

#ifdef MESSREIHE_LZMA
// xz, one stream at a time: the Entpacker starts the next itself, as for gzip.
class Xz : public Verfahren {
 public:
  Xz() { ok = starte(); }
  Xz(const Xz&) = delete;
  Xz& operator=(const Xz&) = delete;
  ~Xz() override { lzma_end(&s); }
  [[nodiscard]] bool bereit() const override { return ok; }
  Stand schritt(Schrittpuffer& p) override {
    s.next_in = reinterpret_cast<const std::uint8_t*>(p.ein);
    s.avail_in = p.einRest;
    s.next_out = reinterpret_cast<std::uint8_t*>(p.aus);
    s.avail_out = p.ausRest;
    // LZMA_RUN never tells the decoder that the input is over, so a stream cut short shows as
    // weiter with nothing left to take, not as a fault.
    const lzma_ret antwort = lzma_code(&s, LZMA_RUN);
    p = {reinterpret_cast<const char*>(s.next_in), s.avail_in, reinterpret_cast<char*>(s.next_out),
         s.avail_out};
    switch (antwort) {
      case LZMA_STREAM_END:
        return Stand::ende;
      case LZMA_OK:
      // No progress was possible with the input and room given. That is no damage: the next step
      // may bring more of either.
      case LZMA_BUF_ERROR:
        return Stand::weiter;
      case LZMA_MEM_ERROR:
        return Stand::speicher;
      default:
        return Stand::kaputt;
    }
  }
  bool neu() override { return starte(); }

 private:
  // UINT64_MAX sets no memory limit. Without flags the decoder stops at the end of one stream
  // instead of running on into a joined one. Called again on a used lzma_stream, it starts afresh
  // without an lzma_end in between.
  bool starte() { return lzma_stream_decoder(&s, UINT64_MAX, 0) == LZMA_OK; }

  lzma_stream s = LZMA_STREAM_INIT;
  bool ok = false;
};
#endif

#ifdef MESSREIHE_BZIP2
// Unlike the other decoders here, libbz2 has no way to go on after a stream's end, so each further
// stream costs a full teardown and a new init.
class Bzip2 : public Verfahren {
 public:
  Bzip2() { ok = BZ2_bzDecompressInit(&s, 0, 0) == BZ_OK; }
  Bzip2(const Bzip2&) = delete;
  Bzip2& operator=(const Bzip2&) = delete;
  ~Bzip2() override {
    if (ok) {
      BZ2_bzDecompressEnd(&s);
    }
  }
  [[nodiscard]] bool bereit() const override { return ok; }
  Stand schritt(Schrittpuffer& p) override {
    s.next_in = const_cast<char*>(p.ein);
    s.avail_in = static_cast<unsigned>(p.einRest);
    s.next_out = p.aus;
    s.avail_out = static_cast<unsigned>(p.ausRest);
    const int antwort = BZ2_bzDecompress(&s);
    p = {s.next_in, s.avail_in, s.next_out, s.avail_out};
    switch (antwort) {
      case BZ_STREAM_END:
        return Stand::ende;
      case BZ_OK:
        return Stand::weiter;
      case BZ_MEM_ERROR:
        return Stand::speicher;
      default:
        return Stand::kaputt;
    }
  }
  bool neu() override {
    BZ2_bzDecompressEnd(&s);
    s = bz_stream{};
    // ok follows the new init, so that the destructor does not end a state that was never set up
    // again.
    ok = BZ2_bzDecompressInit(&s, 0, 0) == BZ_OK;
    return ok;
  }

 private:
  bz_stream s{};
  bool ok = false;
};
#endif

#ifdef MESSREIHE_ZSTD
// zstd: a frame has ended when the decoder says 0, having given all of it; it then takes the
// next frame by itself.
class Zstd : public Verfahren {
 public:
  Zstd() : s(ZSTD_createDStream()) {}
  Zstd(const Zstd&) = delete;
  Zstd& operator=(const Zstd&) = delete;
  ~Zstd() override { ZSTD_freeDStream(s); }
  [[nodiscard]] bool bereit() const override { return s != nullptr; }
  Stand schritt(Schrittpuffer& p) override {
    if (erster) {
      erster = false;  // the first frame starts the input
      // Looked at once only, and before the decoder moves p.ein on. A header that is incomplete in
      // this first piece, or that names no size, leaves groesse at 0.
      const unsigned long long inhalt = ZSTD_getFrameContentSize(p.ein, p.einRest);
      if (inhalt != ZSTD_CONTENTSIZE_UNKNOWN && inhalt != ZSTD_CONTENTSIZE_ERROR) {
        groesse = inhalt;
      }
    }
    ZSTD_inBuffer ein{p.ein, p.einRest, 0};
    ZSTD_outBuffer aus{p.aus, p.ausRest, 0};
    const std::size_t antwort = ZSTD_decompressStream(s, &aus, &ein);
    // Moved on before the answer is judged, so that bytes written ahead of a fault still count as
    // output.
    p = {p.ein + ein.pos, p.einRest - ein.pos, p.aus + aus.pos, p.ausRest - aus.pos};
    if (ZSTD_isError(antwort) != 0U) {
      return ZSTD_getErrorCode(antwort) == ZSTD_error_memory_allocation ? Stand::speicher
                                                                        : Stand::kaputt;
    }
    return antwort == 0 ? Stand::ende : Stand::weiter;
  }
  bool neu() override { return true; }
  [[nodiscard]] std::uint64_t angesagt() const override { return groesse; }

 private:
  ZSTD_DStream* s;
  bool erster = true;
  std::uint64_t groesse = 0;
};
#endif

#ifdef MESSREIHE_LZ4
// lz4's frame format: 0 from the decoder is a frame's end, and it then takes the next one.
class Lz4 : public Verfahren {
 public:
  Lz4() { ok = LZ4F_isError(LZ4F_createDecompressionContext(&s, LZ4F_VERSION)) == 0U; }
  Lz4(const Lz4&) = delete;
  Lz4& operator=(const Lz4&) = delete;
  ~Lz4() override { LZ4F_freeDecompressionContext(s); }
  [[nodiscard]] bool bereit() const override { return ok; }
  Stand schritt(Schrittpuffer& p) override {
    // Both go in as the sizes available and come back as the bytes used: of 100 bytes offered with
    // 60 taken, p keeps 40.
    std::size_t genommen = p.einRest;
    std::size_t gemacht = p.ausRest;
    const std::size_t antwort = LZ4F_decompress(s, p.aus, &gemacht, p.ein, &genommen, nullptr);
    p = {p.ein + genommen, p.einRest - genommen, p.aus + gemacht, p.ausRest - gemacht};
    if (LZ4F_isError(antwort) != 0U) {
      return Stand::kaputt;  // its faults do not tell memory apart from data
    }
    return antwort == 0 ? Stand::ende : Stand::weiter;
  }
  bool neu() override { return true; }

 private:
  LZ4F_dctx* s = nullptr;
  bool ok = false;
};
#endif

}  // namespace

std::unique_ptr<Verfahren> macheVerfahren(Kompression art) {
  switch (art) {
    case Kompression::gzip: {
      std::unique_ptr<Verfahren> schnell = macheGzip(Gzipbibliothek::isal);
      // zlib steps in only where the build lacks ISA-L. An ISA-L decoder that got no memory is not
      // null and is returned as it is, with bereit() false.
      return schnell != nullptr ? std::move(schnell) : macheGzip(Gzipbibliothek::zlib);
    }
#ifdef MESSREIHE_LZMA
    case Kompression::xz:
      return std::make_unique<Xz>();
#endif
#ifdef MESSREIHE_BZIP2
    case Kompression::bzip2:
      return std::make_unique<Bzip2>();
#endif
#ifdef MESSREIHE_ZSTD
    case Kompression::zstd:
      return std::make_unique<Zstd>();
#endif
#ifdef MESSREIHE_LZ4
    case Kompression::lz4:
      return std::make_unique<Lz4>();
#endif
    default:
      return nullptr;
  }
}

}  // namespace messreihe
