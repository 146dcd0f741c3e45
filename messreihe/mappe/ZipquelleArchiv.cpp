/*
 * Reads a zip through libarchive and serves it as a Zipquelle. libarchive gets the file's bytes
 * through three callbacks that share one Zustand: reads use pread at its stelle, seeks and skips
 * set stelle anew. A caller opens the archive, then goes forward through the parts with naechster
 * and reads the one reached with lies. Failures come back as text in fehler.
 */
#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "mappe/Zipquelle.h"

namespace messreihe {

namespace {

struct Zustand {
  archive* zip = nullptr;
  int datei = -1;
  off_t stelle = 0;
  std::vector<char> puffer = std::vector<char>(std::size_t{1} << 16U);
};

// The block handed out is puffer itself, so it holds only until the next call overwrites it. 0
// bytes tell libarchive that the file has ended; an interrupted pread is tried again.
la_ssize_t liesZip(archive* zip, void* daten, const void** block) {
  auto& zustand = *static_cast<Zustand*>(daten);
  for (;;) {
    const ssize_t n =
        pread(zustand.datei, zustand.puffer.data(), zustand.puffer.size(), zustand.stelle);
    if (n >= 0) {
      zustand.stelle += n;
      *block = zustand.puffer.data();
      return n;
    }
    if (errno != EINTR) {
      archive_set_error(zip, errno, "Lesefehler");
      return -1;
    }
  }
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): libarchive's callback
la_int64_t sucheZip(archive* /*zip*/, void* daten, la_int64_t wohin, int woher) {
  auto& zustand = *static_cast<Zustand*>(daten);
  const off_t ende = lseek(zustand.datei, 0, SEEK_END);
  const off_t basis = woher == SEEK_SET ? 0 : woher == SEEK_CUR ? zustand.stelle : ende;
  // A target past the end is accepted: the next pread there gives 0 bytes. In a file of 1000
  // bytes, -22 from SEEK_END sets stelle to 978.
  if (ende < 0 || basis + wohin < 0) {
    return ARCHIVE_FATAL;
  }
  zustand.stelle = static_cast<off_t>(basis + wohin);
  return zustand.stelle;
}

la_int64_t ueberspringeZip(archive* zip, void* daten, la_int64_t anzahl) {
  auto& zustand = *static_cast<Zustand*>(daten);
  const la_int64_t neu = sucheZip(zip, daten, anzahl, SEEK_CUR);
  // After a failed seek stelle is unchanged, and 0 says that nothing was skipped.
  return neu < 0 ? 0 : anzahl + (zustand.stelle - neu);
}

// libarchive's reason, without the line end it may have.
std::string archivFehler(archive* zip) {
  const char* text = archive_error_string(zip);
  std::string grund = text != nullptr ? text : "unbekannter Fehler";
  while (!grund.empty() && (grund.back() == '\n' || grund.back() == ' ')) {
    grund.pop_back();
  }
  return grund;
}

class Archivquelle : public Zipquelle {
 public:
  explicit Archivquelle(int datei) {
    zustand.datei = datei;
    zustand.zip = archive_read_new();
    archive_read_support_format_zip(zustand.zip);
    archive_read_set_read_callback(zustand.zip, liesZip);
    archive_read_set_seek_callback(zustand.zip, sucheZip);
    archive_read_set_skip_callback(zustand.zip, ueberspringeZip);
    // libarchive keeps this address, so the object must stay where it is.
    archive_read_set_callback_data(zustand.zip, &zustand);
  }
  Archivquelle(const Archivquelle&) = delete;
  Archivquelle& operator=(const Archivquelle&) = delete;
  ~Archivquelle() override { archive_read_free(zustand.zip); }

  bool oeffne(std::string& fehler) {
    if (archive_read_open1(zustand.zip) == ARCHIVE_OK) {
      return true;
    }
    fehler = "kein lesbares Zip-Archiv (" + archivFehler(zustand.zip) + ")";
    return false;
  }

  int naechster(Zipeintrag& eintrag, std::string& fehler) override {
    archive_entry* kopf = nullptr;
    const int status = archive_read_next_header(zustand.zip, &kopf);
    if (status == ARCHIVE_EOF) {
      return 0;
    }
    // A warning still leaves a usable header, so it passes.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      fehler = "ein beschädigtes Zip-Archiv (" + archivFehler(zustand.zip) + ")";
      return -1;
    }
    const char* pfad = archive_entry_pathname(kopf);
    eintrag.name = pfad != nullptr ? pfad : "";
    eintrag.verschluesselt = archive_entry_is_encrypted(kopf) != 0;
    eintrag.groesseBekannt = archive_entry_size_is_set(kopf) != 0;
    eintrag.groesse =
        eintrag.groesseBekannt ? static_cast<std::uint64_t>(archive_entry_size(kopf)) : 0;
    return 1;
  }

  ssize_t lies(char* ziel, std::size_t anzahl, std::string& fehler) override {
    const la_ssize_t n = archive_read_data(zustand.zip, ziel, anzahl);
    // A negative status counts as damage, a warning too. It is passed on as it came, so callers
    // must test for below 0, not for -1.
    if (n < 0) {
      fehler = archivFehler(zustand.zip);
    }
    return n;
  }

 private:
  Zustand zustand;
};

}  // namespace

std::unique_ptr<Zipquelle> archivQuelle(int datei, std::string& fehler) {
  auto quelle = std::make_unique<Archivquelle>(datei);
  // The result goes unused as fehler carries it: a caller passes fehler empty and, if it comes
  // back filled, must not read from the object, which is returned either way.
  quelle->oeffne(fehler);
  return quelle;
}

}  // namespace messreihe
