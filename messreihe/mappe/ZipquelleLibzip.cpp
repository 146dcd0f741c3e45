/*
 * Reads a zip through libzip where that is built in. libzip gets the file's bytes through
 * quellRuf, which answers its commands with preads and moves of the offset kept in Quelldatei.
 * naechster takes the directory's next entry and resets the part's state; the first lies opens the
 * part. Stored or deflated bytes then run from zip_fread through roh and a Rohentpacker into the
 * caller's buffer, while other methods are left to libzip. schluss compares size and CRC-32 once
 * the data has ended, so a caller must read until 0 to have a part checked.
 */
#include "mappe/Zipquelle.h"

#ifdef MESSREIHE_LIBZIP

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <vector>

namespace messreihe {

namespace {

constexpr const char* kFalscheCrc = "die Prüfsumme CRC-32 stimmt nicht";

// The workbook's file as libzip reads it: at any offset with pread, so that the descriptor's
// own offset, shared with others, is never moved.
struct Quelldatei {
  int datei = -1;
  zip_uint64_t stelle = 0;
  zip_uint64_t groesse = 0;
  zip_error_t fehler{};
};

// May give fewer bytes than asked, and 0 at the file's end. A failure is kept in fehler, where
// libzip fetches it with ZIP_SOURCE_ERROR.
zip_int64_t liesQuelle(Quelldatei& quelle, void* ziel, zip_uint64_t laenge) {
  for (;;) {
    const ssize_t n = pread(quelle.datei, ziel, laenge, static_cast<off_t>(quelle.stelle));
    if (n >= 0) {
      quelle.stelle += static_cast<zip_uint64_t>(n);
      return n;
    }
    if (errno != EINTR) {
      zip_error_set(&quelle.fehler, ZIP_ER_READ, errno);
      return -1;
    }
  }
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): libzip's callback
zip_int64_t quellRuf(void* daten, void* ziel, zip_uint64_t laenge, zip_source_cmd_t befehl) {
  auto& quelle = *static_cast<Quelldatei*>(daten);
  switch (befehl) {
    // The descriptor is open already and not closed here, and quelle is a member of Libzipquelle,
    // so there is nothing to open or release.
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_READ:
      return liesQuelle(quelle, ziel, laenge);
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(ziel);
      zip_stat_init(stat);
      stat->size = quelle.groesse;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&quelle.fehler, ziel, laenge);
    case ZIP_SOURCE_SEEK: {
      // libzip passes offset and origin in ziel; a target outside 0 to groesse is refused, and
      // stelle stays as it was.
      const zip_int64_t neu = zip_source_seek_compute_offset(quelle.stelle, quelle.groesse, ziel,
                                                             laenge, &quelle.fehler);
      if (neu < 0) {
        return -1;
      }
      quelle.stelle = static_cast<zip_uint64_t>(neu);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(quelle.stelle);
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
      zip_error_set(&quelle.fehler, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// libzip's reason; a wrong CRC-32 (which libzip checks of a stored part itself) as ours says it.
std::string teilFehler(zip_file_t* teil) {
  if (zip_error_code_zip(zip_file_get_error(teil)) == ZIP_ER_CRC) {
    return kFalscheCrc;
  }
  return zip_file_strerror(teil);
}

// Compressed bytes read from the archive at a time.
constexpr std::size_t kRohblock = std::size_t{1} << 18U;

class Libzipquelle : public Zipquelle {
 public:
  Libzipquelle(int datei, Zipbibliothek art) : bibliothek(art) { quelle.datei = datei; }
  Libzipquelle(const Libzipquelle&) = delete;
  Libzipquelle& operator=(const Libzipquelle&) = delete;
  ~Libzipquelle() override {
    // The open part goes before the archive it belongs to, and quelle's error last, as zip_discard
    // still calls quellRuf, which uses quelle.
    schliesseTeil();
    if (zip != nullptr) {
      zip_discard(zip);
    }
    zip_error_fini(&quelle.fehler);
  }

  bool oeffne() {
    struct stat daten {};
    if (fstat(quelle.datei, &daten) != 0) {
      return false;
    }
    quelle.groesse = static_cast<zip_uint64_t>(daten.st_size);
    zip_error_init(&quelle.fehler);
    zip_error_t fehler{};
    zip_error_init(&fehler);
    zip_source_t* ursprung = zip_source_function_create(quellRuf, &quelle, &fehler);
    if (ursprung != nullptr) {
      zip = zip_open_from_source(ursprung, ZIP_RDONLY, &fehler);
      if (zip == nullptr) {
        // zip_open_from_source takes over ursprung only when it succeeds; after a failure it is
        // still ours to free.
        zip_source_free(ursprung);
      }
    }
    zip_error_fini(&fehler);
    if (zip == nullptr) {
      return false;
    }
    teile = static_cast<zip_uint64_t>(zip_get_num_entries(zip, 0));
    return true;
  }

  int naechster(Zipeintrag& eintrag, std::string& fehler) override;
  ssize_t lies(char* ziel, std::size_t anzahl, std::string& fehler) override;

 private:
  void schliesseTeil() {
    if (teil != nullptr) {
      zip_fclose(teil);
      teil = nullptr;
    }
    entpacker.reset();
  }
  bool oeffneTeil(std::string& fehler);
  bool fuelle(std::string& fehler);
  ssize_t schluss(std::string& fehler);

  Quelldatei quelle;
  const Zipbibliothek bibliothek;
  zip_t* zip = nullptr;
  zip_uint64_t teile = 0;  // in the archive
  zip_uint64_t naechste = 0;
  zip_uint64_t aktuell = 0;  // the part reached
  bool offen = false;        // its bytes opened
  zip_file_t* teil = nullptr;
  zip_stat_t stat{};
  std::unique_ptr<Rohentpacker> entpacker;  // none: libzip decompresses (another method)
  std::vector<char> roh;
  const char* rohVon = nullptr;
  std::size_t rohRest = 0;
  bool rohZuEnde = false;
  bool stromEnde = false;  // the decompressor has given the last byte
  bool fertig = false;     // and the part's end is checked
  std::uint64_t entpackt = 0;
};

int Libzipquelle::naechster(Zipeintrag& eintrag, std::string& fehler) {
  schliesseTeil();
  if (naechste >= teile) {
    return 0;
  }
  const zip_uint64_t stelle = naechste++;
  zip_stat_init(&stat);
  if (zip_stat_index(zip, stelle, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
    fehler = std::string("ein beschädigtes Zip-Archiv (") + zip_strerror(zip) + ")";
    return -1;
  }
  eintrag.name = stat.name;
  eintrag.verschluesselt =
      (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE;
  eintrag.groesseBekannt = (stat.valid & ZIP_STAT_SIZE) != 0;
  eintrag.groesse = eintrag.groesseBekannt ? stat.size : 0;
  // Nothing is opened yet, so passing over a part costs no decompression. The flags and counts
  // must start anew: a leftover stromEnde would send the new part straight to schluss.
  aktuell = stelle;
  offen = false;
  fertig = false;
  stromEnde = false;
  rohRest = 0;
  rohZuEnde = false;
  entpackt = 0;
  return 1;
}

// The next compressed bytes; false at a fault of the archive.
bool Libzipquelle::fuelle(std::string& fehler) {
  const zip_int64_t n = zip_fread(teil, roh.data(), roh.size());
  if (n < 0) {
    fehler = teilFehler(teil);
    return false;
  }
  rohVon = roh.data();
  rohRest = static_cast<std::size_t>(n);
  rohZuEnde = n == 0;
  return true;
}

// The part's end: its bytes and their CRC-32 as its directory entry has them.
ssize_t Libzipquelle::schluss(std::string& fehler) {
  // lies has already refused too many bytes, so this catches too few.
  if (entpackt != stat.size) {
    fehler = "entpackt " + std::to_string(entpackt) + " Bytes, das Verzeichnis sagt " +
             std::to_string(stat.size);
    return -1;
  }
  if (entpacker->pruefsumme() != stat.crc) {
    fehler = kFalscheCrc;
    return -1;
  }
  fertig = true;
  return 0;
}

// Opens the part reached: its bytes as they stand where they are stored or deflated, and
// decompressed by libzip where another method packed them.
bool Libzipquelle::oeffneTeil(std::string& fehler) {
  offen = true;
  // A Rohentpacker needs the CRC-32 and the size from the directory, as schluss compares with
  // both; without them the part is left to libzip.
  const bool eigene = (stat.valid & ZIP_STAT_COMP_METHOD) != 0 &&
                      (stat.valid & ZIP_STAT_CRC) != 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
                      (stat.comp_method == ZIP_CM_STORE || stat.comp_method == ZIP_CM_DEFLATE);
  if (eigene) {
    entpacker = macheRohentpacker(stat.comp_method == ZIP_CM_STORE, bibliothek);
  }
  // The flag follows entpacker: with none, libzip must decompress, or lies would hand out packed
  // bytes.
  teil = zip_fopen_index(zip, aktuell, entpacker != nullptr ? ZIP_FL_COMPRESSED : 0);
  if (teil == nullptr) {
    fehler = zip_strerror(zip);
    return false;
  }
  roh.resize(kRohblock);
  return true;
}

ssize_t Libzipquelle::lies(char* ziel, std::size_t anzahl, std::string& fehler) {
  if (!offen && !oeffneTeil(fehler)) {
    return -1;
  }
  // After the checked end each further call gives 0 again. An anzahl of 0 gives 0 too, which says
  // nothing about the end.
  if (teil == nullptr || fertig || anzahl == 0) {
    return 0;
  }
  if (entpacker == nullptr) {
    const zip_int64_t n = zip_fread(teil, ziel, anzahl);
    if (n < 0) {
      fehler = teilFehler(teil);
    }
    return static_cast<ssize_t>(n);
  }
  if (stromEnde) {
    return schluss(fehler);
  }
  char* aus = ziel;
  std::size_t ausRest = anzahl;
  // A step may take input without giving output, and a return of 0 would read as the part's end,
  // so the loop runs until a byte comes out or the data ends.
  while (aus == ziel) {
    if (rohRest == 0 && !rohZuEnde && !fuelle(fehler)) {
      return -1;
    }
    const Rohentpacker::Stand stand = entpacker->schritt(rohVon, rohRest, aus, ausRest);
    if (stand == Rohentpacker::Stand::kaputt) {
      fehler = "die Deflate-Daten sind beschädigt";
      return -1;
    }
    // Judged after the step, so that a decompressor still holding output can give it when no input
    // is left. Stored data ends where its input does; deflated data that runs out before its own
    // end mark is cut short.
    const bool leer = rohZuEnde && rohRest == 0;
    if (stand == Rohentpacker::Stand::ende || (stat.comp_method == ZIP_CM_STORE && leer)) {
      stromEnde = true;
      break;
    }
    if (leer && aus == ziel) {
      fehler = "die Deflate-Daten enden zu früh";
      return -1;
    }
  }
  entpackt += static_cast<std::uint64_t>(aus - ziel);
  // Checked at each call, so a stream longer than its entry says stops early: with 100 in the
  // directory and 90 so far, 20 more make 110 and are refused.
  if (entpackt > stat.size) {
    fehler =
        "entpackt mehr als die " + std::to_string(stat.size) + " Bytes, die das Verzeichnis sagt";
    return -1;
  }
  // With aus still at ziel the data ended without a new byte, and the end is checked at once.
  // Otherwise the bytes go out first and a later call checks: a part of 5 bytes gives 5, then 0 if
  // size and CRC-32 agree.
  return aus == ziel ? schluss(fehler) : aus - ziel;
}

}  // namespace

std::unique_ptr<Zipquelle> libzipQuelle(int datei, Zipbibliothek bibliothek) {
  auto quelle = std::make_unique<Libzipquelle>(datei, bibliothek);
  if (!quelle->oeffne()) {
    return nullptr;
  }
  return quelle;
}

}  // namespace messreihe

#endif
