#ifndef MESSREIHE_MAPPE_ZIPTEILE_H
#define MESSREIHE_MAPPE_ZIPTEILE_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "mappe/Rohentpacker.h"

namespace messreihe {

// The most bytes one part of a workbook may decompress to: more is a zip bomb, not a sheet (a
// sheet of 10^6 rows of 3 numbers is some 100 MB of XML).
constexpr std::uint64_t kMaxTeilGroesse = std::uint64_t{2} << 30U;

class Zipquelle;

// The parts of a zip, one after the other as its directory has them, decompressed as they are
// read: through libzip, the deflated parts inflated with ISA-L (or zlib), their CRC-32 and size
// checked; a zip libzip does not open (one cut off, with no directory) through libarchive, which
// reads what it can of it. A part whose path leaves the archive (.., /), is encrypted, or grows
// past grenze is refused, never read.
class Zipteile {
 public:
  // datei: an open file that can be read at any offset, read from its start; hoechstens: what
  // a part may decompress to; bibliothek: what inflates.
  explicit Zipteile(int datei, std::uint64_t hoechstens = kMaxTeilGroesse,
                    Zipbibliothek bibliothek = Zipbibliothek::beste);
  Zipteile(const Zipteile&) = delete;
  Zipteile& operator=(const Zipteile&) = delete;
  ~Zipteile();

  // On to the next part, its path in name; false at the end (fehler() empty) or at a fault.
  bool naechster(std::string& name);
  // On to the part at pfad, past those before it; false where none is (fehler() empty) or at a
  // fault.
  bool suche(std::string_view pfad);
  // Up to anzahl bytes of the part; 0 at its end, -1 at a fault.
  ssize_t lies(char* ziel, std::size_t anzahl);
  [[nodiscard]] const std::string& fehler() const { return grund; }
  // What the part reached decompresses to as its directory entry says, 0 where it says nothing.
  [[nodiscard]] std::uint64_t teilGroesse() const { return groesse; }

 private:
  bool scheitere(std::string text);

  std::unique_ptr<Zipquelle> quelle;
  std::uint64_t grenze;
  std::uint64_t teilGelesen = 0;
  std::uint64_t groesse = 0;
  std::string teil;
  std::string grund;
};

// An XML part parsed with expat as its bytes come. A DOCTYPE (and with it any entity
// declaration) is refused: no workbook needs one, and entities expand. Names come as
// "namespace|local".
class Xmlleser {
 public:
  class Ereignisse {
   public:
    Ereignisse() = default;
    Ereignisse(const Ereignisse&) = delete;
    Ereignisse& operator=(const Ereignisse&) = delete;
    virtual ~Ereignisse() = default;
    // attribute: name, value, name, value, ..., nullptr.
    virtual void anfang(std::string_view name, const char** attribute) = 0;
    virtual void ende(std::string_view name) = 0;
    virtual void text(std::string_view /*text*/) {}
  };

  // namensraeume: names as "namespace|local", prefixes checked; without, as they are written
  // (for a piece of a sheet whose names show they need none).
  explicit Xmlleser(Ereignisse& ereignisse, bool namensraeume = true);
  Xmlleser(const Xmlleser&) = delete;
  Xmlleser& operator=(const Xmlleser&) = delete;
  ~Xmlleser();

  enum class Stand : unsigned char { Weiter, Angehalten, Fehler };
  // The next bytes (letzte: the part ends with them).
  Stand nimm(const char* daten, std::size_t anzahl, bool letzte);
  // Goes on after halteAn.
  Stand setzeFort();
  // From an Ereignis: stop after it, to go on with setzeFort; or give up, with the reason.
  void halteAn();
  void brichAb(std::string text);
  [[nodiscard]] const std::string& fehler() const { return grund; }

  // A part read whole through the parser.
  bool liesGanz(Zipteile& teile);

  struct Parser;

 private:
  Stand stand(int status);

  std::unique_ptr<Parser> parser;
  std::string grund;
};

// The local part of an XML name as Xmlleser gives it, and its namespace.
std::string_view lokal(std::string_view name);
std::string_view namensraum(std::string_view name);
// An attribute's value by its local name, in the namespace that ends with raum (any where
// empty); nullptr where it has none.
const char* attribut(const char** attribute, std::string_view name, std::string_view raum = {});

}  // namespace messreihe

#endif  // MESSREIHE_MAPPE_ZIPTEILE_H
