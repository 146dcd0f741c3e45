#ifndef MESSREIHE_LESEN_WANDLER_H
#define MESSREIHE_LESEN_WANDLER_H

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesen/Zeilenenden.h"

namespace messreihe {

class Archiv;
class Entpacker;
enum class Archivart;
class Vorleser;

// Bytes as an input holds them, turned into the text that is read: a gzip, xz, bzip2, zstd or
// lz4 stream decompressed (by its magic bytes), the one file of a tar or zip archive taken out,
// UTF-16 with a byte order mark or a character set named by the user converted to UTF-8, and
// its line ends as Zeilenenden has them, as the bytes come. Formats it cannot read (7z, rar) are
// refused with the tool that can. Reads as read(2) does; a failure is -1 with the reason in
// fehler(), never an abort.
class Wandler {
 public:
  // Where a compressed stream is decompressed: on the caller's thread (nie), or ahead on a
  // thread of its own, as a pipe's tool would beside messreihe, from a source that never waits
  // for ever (datei: a plain file's reads) or that may (rohr: a pipe's or a terminal's, read
  // through liesEtwas, whose wait the end of the thread stops).
  enum class Voraus { nie, datei, rohr };

  // quelle reads the raw bytes as read(2) does. zeichensatz: a name iconv(3) knows, or "" to go
  // by the byte order mark.
  Wandler(std::function<ssize_t(char*, std::size_t)> quelle, std::string zeichensatz,
          Voraus vorauslesen = Voraus::nie);
  Wandler(const Wandler&) = delete;
  Wandler& operator=(const Wandler&) = delete;
  ~Wandler();

  ssize_t lies(char* ziel, std::size_t anzahl);

  // Why a read failed: the message after the input's name, without it.
  [[nodiscard]] const std::string& fehler() const { return grund; }

  // About how many bytes of text an input of rohGroesse bytes gives, as far as the reading
  // tells: a compressed stream's as Entpacker::textGroesse has it, else rohGroesse. May be
  // asked on another thread once the first bytes were read.
  [[nodiscard]] std::size_t textGroesse(std::size_t rohGroesse) const;

  // Whether the text so far is the source's bytes as read, with none of them held back: not
  // decompressed, converted or unpacked, the first bytes looked at all given. The bytes after
  // it may then be read from the source directly (Datei::liesAn), their line ends through a
  // Zeilenenden of their own.
  [[nodiscard]] bool durchgereicht() const;

 private:
  struct Umkodierer;
  ssize_t liesText(char* ziel, std::size_t anzahl);

  // The first bytes of a source, read ahead to look at, then given before the rest of it.
  struct Vorschau {
    std::vector<char> bytes;
    std::size_t gegeben = 0;
    [[nodiscard]] std::string_view sicht() const { return {bytes.data(), bytes.size()}; }
  };
  // Fills the Vorschau with up to n bytes of the source; false when its first read fails.
  template <typename Quelle>
  static bool schaue(Vorschau& vorschau, std::size_t n, const Quelle& quelle);
  template <typename Quelle>
  static ssize_t liesNach(Vorschau& vorschau, char* ziel, std::size_t anzahl, const Quelle& quelle);

  ssize_t liesRoh(char* ziel, std::size_t anzahl);
  ssize_t liesStufe(char* ziel, std::size_t anzahl);
  ssize_t liesAnfang(char* ziel, std::size_t anzahl);
  ssize_t liesEntpackt(char* ziel, std::size_t anzahl);
  bool erkenne();
  bool oeffneArchiv(Archivart art);
  bool gestoert();
  ssize_t scheitere(std::string text);
  // The Entpacker's fault, as far as it has been read.
  [[nodiscard]] const std::string& entpackFehler() const;

  std::function<ssize_t(char*, std::size_t)> roh;
  std::string name;
  bool erkannt = false;
  Vorschau vorab;                            // the input's first bytes
  std::atomic<std::uint64_t> rohGelesen{0};  // counted on the Vorleser's thread, where it runs
  std::unique_ptr<Entpacker> entpacker;
  const Voraus voraus;
  std::unique_ptr<Vorleser> vorentpackt;  // the entpacker's bytes read ahead; before it goes
  std::string entpackGrund;               // its fault, once handed over
  Vorschau anfang;  // the first bytes decompressed, or the input's where it is not compressed
  std::unique_ptr<Archiv> archiv;
  std::unique_ptr<Umkodierer> umkodierer;
  std::string grund;
  Zeilenenden zeilen{[this](char* ziel, std::size_t anzahl) { return liesText(ziel, anzahl); }};
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_WANDLER_H
