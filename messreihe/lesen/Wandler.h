#ifndef MESSREIHE_LESEN_WANDLER_H
#define MESSREIHE_LESEN_WANDLER_H

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesen/Zeilenenden.h"

namespace messreihe {

class Entpacker;

// Bytes as an input holds them, turned into the text that is read: a gzip stream decompressed
// (by its magic bytes), UTF-16 with a byte order mark or a character set named by the user
// converted to UTF-8, and its line ends as Zeilenenden has them, as the bytes come. Reads as
// read(2) does; a failure is -1 with the reason in fehler(), never an abort.
class Wandler {
 public:
  // quelle reads the raw bytes as read(2) does. zeichensatz: a name iconv(3) knows, or "" to go
  // by the byte order mark.
  Wandler(std::function<ssize_t(char*, std::size_t)> quelle, std::string zeichensatz);
  Wandler(const Wandler&) = delete;
  Wandler& operator=(const Wandler&) = delete;
  ~Wandler();

  ssize_t lies(char* ziel, std::size_t anzahl);

  // Why a read failed: the message after the input's name, without it.
  [[nodiscard]] const std::string& fehler() const { return grund; }

 private:
  struct Umkodierer;
  ssize_t liesText(char* ziel, std::size_t anzahl);
  ssize_t liesRoh(char* ziel, std::size_t anzahl);
  ssize_t liesEntpackt(char* ziel, std::size_t anzahl);
  bool erkenne();
  std::string entpacktMitBom();
  bool gestoert();
  ssize_t scheitere(std::string text);

  std::function<ssize_t(char*, std::size_t)> roh;
  std::string name;
  bool erkannt = false;
  std::vector<char> vorab;  // the first bytes, read to look at
  std::size_t vorabGelesen = 0;
  std::unique_ptr<Entpacker> entpacker;
  std::string entpacktVorab;  // its first bytes, read to look for a byte order mark
  std::unique_ptr<Umkodierer> umkodierer;
  std::string grund;
  Zeilenenden zeilen{[this](char* ziel, std::size_t anzahl) { return liesText(ziel, anzahl); }};
};

// Whether iconv(3) converts the character set name to UTF-8.
bool kenntZeichensatz(const std::string& name);

// text, in the character set satz, converted to UTF-8 into ziel; false where iconv(3) does not
// know the set or the bytes are no text in it.
bool umkodiere(std::string_view text, const std::string& satz, std::string& ziel);

// Text of an input whose header or shown text is not UTF-8, read as Windows-1252, in UTF-8.
std::string ausWindows1252(std::string_view text);

// Whether text is valid UTF-8.
bool istUtf8(std::string_view text);

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_WANDLER_H
