// Compressed input decompressed as it is read: the same text and the same refusal whatever the
// size of the reads on either side. The streams were written once by gzip -n, xz, bzip2, zstd
// and lz4 (xxd -i, xxd -p), the expected text is what was given to them.

#include <gtest/gtest.h>
#include <lesen/Entpacker.h>

#include <iterator>
#include <string>
#include <vector>

#include "Hex.h"
#include "Lesequelle.h"

namespace {

// "T;U\n1;2\n", as gzip -n writes it.
const std::string kTabelle(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x0b\xb1\x0e\xe5\x32\xb4\x36\xe2\x02\x00"
    "\xc2\x7a\xd5\x65\x08\x00\x00\x00",
    28);

// How many bytes a read hands over: of the compressed ones, and of the text.
struct Groessen {
  std::size_t ein;
  std::size_t aus;
};

using messreihe::Gzipbibliothek;

// gzip's two decoders: each case of gzip is read with both.
constexpr Gzipbibliothek kGzip[] = {Gzipbibliothek::isal, Gzipbibliothek::zlib};

Gelesen entpacke(const std::string& bytes, Groessen groessen, messreihe::Kompression art,
                 Gzipbibliothek gzip) {
  messreihe::Entpacker entpacker(ausBytes(bytes, groessen.ein), art,
                                 art == messreihe::Kompression::gzip
                                     ? messreihe::macheGzip(gzip)
                                     : messreihe::macheVerfahren(art));
  Gelesen ergebnis = liesZuEnde(entpacker, groessen.aus);
  if (ergebnis.abgelehnt) {
    EXPECT_NE(ergebnis.fehler, "");
  }
  return ergebnis;
}

// A stream, what it holds or holds before its fault, and the fault's reason ("" for none).
struct Fall {
  const char* name;
  std::string bytes;
  std::string text;
  std::string fehler;
};

// The same text and reason for each pair of sizes of the reads in and out, and for gzip with
// each of its decoders.
void pruefeJedeLesegroesse(const Fall& fall,
                           messreihe::Kompression art = messreihe::Kompression::gzip) {
  constexpr std::size_t kLesegroessen[] = {1, 3, 4096, std::size_t{1} << 20U};
  const std::size_t decoder = art == messreihe::Kompression::gzip ? std::size(kGzip) : 1;
  for (std::size_t d = 0; d < decoder; ++d) {
    for (const std::size_t quelle : kLesegroessen) {
      for (const std::size_t n : kLesegroessen) {
        SCOPED_TRACE(std::string(fall.name) + ", " + std::to_string(quelle) + " bytes in, " +
                     std::to_string(n) + " out" + (d == 0 ? "" : ", zlib"));
        const Gelesen ergebnis = entpacke(fall.bytes, {quelle, n}, art, kGzip[d]);
        EXPECT_EQ(ergebnis.text, fall.text);
        EXPECT_EQ(ergebnis.fehler, fall.fehler);
      }
    }
  }
}

TEST(Entpacker, GivesTheTextWhateverTheSizeOfTheReads) {
  const Fall faelle[] = {
      {"one stream", kTabelle, "T;U\n1;2\n", ""},
      // (printf 'a\n' | gzip -n; printf 'b;c\n' | gzip -n): gzip reads them as one text.
      {"two streams one after the other",
       std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x4b\xe4\x02\x00\x07\xa1\xea\xdd"
                   "\x02\x00\x00\x00\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x4b\xb2\x4e\xe6"
                   "\x02\x00\x9f\x3b\x50\x36\x04\x00\x00\x00",
                   46),
       "a\nb;c\n", ""},
      // A name and the header's CRC-16 before the data (FNAME, FHCRC), from the header's layout.
      {"a header with a name and its checksum",
       ausHex("1f8b080a000000000003742e637376001fa80bb10ee532b436e20200c27ad56508000000"),
       "T;U\n1;2\n", ""},
      {"an empty text",
       std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x03\x00\x00\x00\x00\x00\x00\x00"
                   "\x00\x00",
                   20),
       "", ""},
      // 70000 times x, more than one buffer holds, from 103 bytes: gzip -n -9, xxd -p.
      {"a long text from few bytes",
       ausHex("1f8b0800000000000203edc13101000000c2a0da8b6f094fa0" + std::string(134, '0') +
              "80b701284861c570110100"),
       std::string(70000, 'x'), ""},
  };
  for (const Fall& fall : faelle) {
    pruefeJedeLesegroesse(fall);
  }
}

TEST(Entpacker, RefusesADamagedStreamTheSameForEveryReadSize) {
  std::string pruefsumme = kTabelle;
  pruefsumme[20] = '\xc3';  // the CRC-32 after the data
  std::string blockart = kTabelle;
  blockart[10] = '\x0f';  // the first block of a type deflate does not have
  std::string laenge = kTabelle;
  laenge[24] = '\x09';  // the text's length after the CRC-32
  const Fall faelle[] = {
      {"a wrong checksum", pruefsumme, "T;U\n1;2\n", "die gzip-Daten sind beschädigt"},
      {"a wrong block", blockart, "", "die gzip-Daten sind beschädigt"},
      {"cut off before its length", kTabelle.substr(0, 24), "T;U\n1;2\n",
       "die gzip-Datei endet mitten im Strom"},
      {"cut off in its header", kTabelle.substr(0, 5), "", "die gzip-Datei endet mitten im Strom"},
      {"bytes after the stream that are none", kTabelle + "xyz", "T;U\n1;2\n",
       "die gzip-Daten sind beschädigt"},
      // zlib judges a stream's magic once two bytes have come, its method and flags at four.
      {"one byte after the stream", kTabelle + "x", "T;U\n1;2\n",
       "die gzip-Datei endet mitten im Strom"},
      {"zeros after the stream", kTabelle + std::string(4, '\0'), "T;U\n1;2\n",
       "die gzip-Daten sind beschädigt"},
      {"a stream after it of another method", kTabelle + std::string("\x1f\x8b\x07\x00", 4),
       "T;U\n1;2\n", "die gzip-Daten sind beschädigt"},
      {"a stream after it with a flag gzip does not know", kTabelle + "\x1f\x8b\x08\x20",
       "T;U\n1;2\n", "die gzip-Daten sind beschädigt"},
      {"the start of a stream after it", kTabelle + "\x1f\x8b\x08", "T;U\n1;2\n",
       "die gzip-Datei endet mitten im Strom"},
      {"a wrong length", laenge, "T;U\n1;2\n", "die gzip-Daten sind beschädigt"},
      {"a wrong checksum of the header",
       ausHex("1f8b080a000000000003742e637376001fa90bb10ee532b436e20200c27ad56508000000"), "",
       "die gzip-Daten sind beschädigt"},
  };
  for (const Fall& fall : faelle) {
    pruefeJedeLesegroesse(fall);
  }
}

// A stream of each other compression: printf 'T;U\n1;2\n' | TOOL -c, and
// (printf 'a\n' | TOOL -c; printf 'b;c\n' | TOOL -c), as xz 5.4.1, bzip2 1.0.8, zstd 1.5.4 and
// lz4 1.9.4 write them; where the stream keeps its checksum, from the format's layout.
struct Strom {
  messreihe::Kompression art;
  const char* name;
  std::string eine;
  std::string zwei;
  std::size_t pruefsumme;     // a byte of the checksum over the text
  std::string vorFehler;      // what comes before a wrong checksum
  std::string abgeschnitten;  // what comes of the first half of eine
};

std::vector<Strom> stroeme() {
  return {
      {messreihe::Kompression::xz, "xz",
       ausHex("fd377a585a000004e6d6b4460200210116000000742fe5a3010007543b550a313b320a00cd2ebc487"
              "0e1045700012008bb19d9bb1fb6f37d010000000004595a"),
       ausHex("fd377a585a000004e6d6b4460200210116000000742fe5a3010001610a00000013473fb8939d45d4"
              "00011a02dc2ea57e1fb6f37d010000000004595afd377a585a000004e6d6b446020021011600000074"
              "2fe5a3010003623b630a00adcc2268bed6d50c00011c046f2c9cc11fb6f37d010000000004595a"),
       // The block's CRC-64, after the block header and the data; the text comes before it, as
       // xz -dc gives it. The stored chunk starts at byte 27: its first five bytes.
       36, "T;U\n1;2\n", "T;U\n1"},
      {messreihe::Kompression::bzip2, "bzip2",
       ausHex("425a6839314159265359f5851baf0000034a0000103008060020002219a0300a39286177245385090"
              "f5851baf0"),
       ausHex("425a6839314159265359633ed6e2000000c100001020002000210082b177245385090633ed6e2042"
              "5a6839314159265359a9acc6b700000149000010000818002000219a68334d173c5dc914e14242a6b3"
              "1adc"),
       // The block's CRC, after "BZh9" and the block's magic, checked at the block's end: the
       // library gives the block before (bzip2 -dc holds it back). A bit stream cut in half
       // gives nothing.
       10, "T;U\n1;2\n", ""},
      {messreihe::Kompression::zstd, "zstd", ausHex("28b52ffd0458410000543b550a313b320a26d1aa02"),
       ausHex("28b52ffd0458110000610a55c8cc1e28b52ffd0458210000623b630aad228368"),
       // The frame's checksum, its last four bytes: nothing before it, as zstd -dc. A raw block
       // from byte 9: one byte of it before the cut.
       17, "", "T"},
      {messreihe::Kompression::lz4, "lz4",
       ausHex("04224d186440a708000080543b550a313b320a0000000040858591"),
       ausHex("04224d186440a702000080610a0000000085954d9904224d186440a704000080623b630a000000002c"
              "fb56b6"),
       // The frame's content checksum, its last four bytes. lz4 -dc writes the text before it
       // finds the fault; the library, given the whole frame at once, gives none. An
       // uncompressed block from byte 11: two bytes of it before the cut.
       23, "", "T;"},
  };
}

TEST(Entpacker, ReadsEveryCompressionAsGzipIsRead) {
  for (const Strom& strom : stroeme()) {
    std::string falsch = strom.eine;
    falsch[strom.pruefsumme] = static_cast<char>(falsch[strom.pruefsumme] ^ 0x55);
    const std::string name = strom.name;
    const Fall faelle[] = {
        {"one stream", strom.eine, "T;U\n1;2\n", ""},
        {"two streams one after the other", strom.zwei, "a\nb;c\n", ""},
        {"a wrong checksum", falsch, strom.vorFehler, "die " + name + "-Daten sind beschädigt"},
        {"cut off in the middle", strom.eine.substr(0, strom.eine.size() / 2), strom.abgeschnitten,
         "die " + name + "-Datei endet mitten im Strom"},
        {"bytes after the stream that are none", strom.eine + "kein Strom, nur Text\n",
         "T;U\n1;2\n", "die " + name + "-Daten sind beschädigt"},
    };
    for (const Fall& fall : faelle) {
      SCOPED_TRACE(name);
      pruefeJedeLesegroesse(fall, strom.art);
    }
  }
}

TEST(Entpacker, PassesOnAFailedReadAndStaysRefused) {
  int aufrufe = 0;
  messreihe::Entpacker kaputt([&aufrufe](char*, std::size_t) {
    ++aufrufe;
    errno = EIO;
    return ssize_t{-1};
  });
  char byte = 0;
  errno = 0;
  EXPECT_EQ(kaputt.lies(&byte, 1), -1);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(kaputt.fehler(), "");
  EXPECT_EQ(aufrufe, 1);

  std::string pruefsumme = kTabelle;
  pruefsumme[21] = '\x00';
  messreihe::Entpacker entpacker(ausBytes(pruefsumme));
  std::string text(64, '\0');
  EXPECT_EQ(entpacker.lies(text.data(), text.size()), 8);  // what came before the fault first
  for (int i = 0; i < 2; ++i) {
    errno = 0;
    EXPECT_EQ(entpacker.lies(text.data(), text.size()), -1);
    EXPECT_EQ(errno, EILSEQ);
    EXPECT_EQ(entpacker.fehler(), "die gzip-Daten sind beschädigt");
  }
}

}  // namespace
