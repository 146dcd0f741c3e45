#include "lesen/Archiv.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "basis/Meldung.h"

namespace messreihe {

namespace {

// An entry may decompress to this many bytes whatever its ratio; past them, to at most this
// many times the bytes of the input read so far. Tables rarely shrink beyond 1:20; a zip bomb
// shrinks by 1:1000 and more.
constexpr std::uint64_t kBombenSchwelle = std::uint64_t{16} << 20U;
constexpr std::uint64_t kBombenVerhaeltnis = 200;

// How many further names a refusal of several shows.
constexpr std::size_t kGezeigt = 3;

// A table's first bytes held back until it is known whether another file follows it.
constexpr std::size_t kVorrat = std::size_t{4} << 20U;

}  // namespace

std::string Archiv::artName() const { return archivName(art); }

ssize_t Archiv::scheitere(std::string text) {
  grund = std::move(text);
  errno = EILSEQ;
  return -1;
}

namespace {

constexpr std::size_t kPuffer = std::size_t{1} << 16U;

}  // namespace

struct Archiv::Leser {
  explicit Leser(std::function<ssize_t(char*, std::size_t)> q) : quelle(std::move(q)) {}
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;
  ~Leser() {
    if (a != nullptr) {
      archive_read_free(a);
    }
  }

  // Fills the buffer as far as the input goes, so that libarchive gets its bytes in the same
  // pieces however they come (through a pipe, in small reads).
  static la_ssize_t lies(archive* a, void* daten, const void** block) {
    auto& leser = *static_cast<Leser*>(daten);
    std::size_t voll = 0;
    while (voll < leser.puffer.size()) {
      const ssize_t n = leser.quelle(leser.puffer.data() + voll, leser.puffer.size() - voll);
      if (n < 0 && voll == 0) {
        leser.quellFehler = errno;
        archive_set_error(a, errno, "read");
        return -1;
      }
      if (n <= 0) {
        break;  // a failure after some bytes comes with the next read
      }
      voll += static_cast<std::size_t>(n);
    }
    *block = leser.puffer.data();
    return static_cast<la_ssize_t>(voll);
  }

  std::function<ssize_t(char*, std::size_t)> quelle;
  archive* a = archive_read_new();
  std::vector<char> puffer = std::vector<char>(kPuffer);
  int quellFehler = 0;  // errno of a failed read of the archive's bytes
  bool offen = false;
};

Archiv::Archiv(std::function<ssize_t(char*, std::size_t)> quelle, Archivart archivart,
               std::function<std::uint64_t()> rohGelesen)
    : art(archivart),
      gelesen(std::move(rohGelesen)),
      leser(std::make_unique<Leser>(std::move(quelle))) {
  if (leser->a == nullptr) {
    grund = "zu wenig Speicher zum Entpacken";
    return;
  }
  if (art == Archivart::tar) {
    archive_read_support_format_tar(leser->a);
  } else {
    archive_read_support_format_zip(leser->a);
  }
}

Archiv::~Archiv() = default;

// A failed read of the archive's bytes as it came, else libarchive's reason in words.
ssize_t Archiv::archivFehler() {
  if (leser->quellFehler != 0) {
    errno = leser->quellFehler;
    return -1;
  }
  const char* text = archive_error_string(leser->a);
  return scheitere("das " + artName() + " ist beschädigt oder endet zu früh" +
                   (text != nullptr ? " (" + sichtbar(text) + ")" : std::string()) + "; „" +
                   auspacken(art, name) + "“ liest, was davon zu lesen ist");
}

// Opens the archive and finds its first file; false with the reason when it is not one to read.
bool Archiv::ersterEintrag() {
  archive* a = leser->a;
  if (!leser->offen) {
    leser->offen = true;
    if (archive_read_open(a, leser.get(), nullptr, &Leser::lies, nullptr) != ARCHIVE_OK) {
      archivFehler();
      return false;
    }
  }
  for (;;) {
    archive_entry* eintrag = nullptr;
    const int antwort = archive_read_next_header(a, &eintrag);
    if (antwort == ARCHIVE_EOF) {
      scheitere("ein " + artName() + " ohne Datei darin");
      return false;
    }
    if (antwort < ARCHIVE_WARN) {
      archivFehler();
      return false;
    }
    const char* eintragName = archive_entry_pathname(eintrag);
    name = eintragName != nullptr ? eintragName : "";
    if (const std::string fremd = fremderEintrag(name); !fremd.empty()) {
      scheitere(fremd);
      return false;
    }
    if (archive_entry_filetype(eintrag) != AE_IFREG) {
      continue;  // a folder, a link: nothing to read, and never followed
    }
    if (archive_entry_is_encrypted(eintrag) != 0) {
      scheitere(zitiert(name) + " im " + artName() + " ist verschlüsselt („" +
                auspacken(art, name) + "“ fragt nach dem Kennwort)");
      return false;
    }
    imEintrag = true;
    rohBeimEintrag = gelesen();
    return true;
  }
}

// After the table's entry: 0 when no other file follows, else the refusal that names them.
ssize_t Archiv::weitere() {
  std::vector<std::string> namen{name};
  std::size_t anzahl = 1;
  archive_entry* eintrag = nullptr;
  int antwort = ARCHIVE_OK;
  while ((antwort = archive_read_next_header(leser->a, &eintrag)) == ARCHIVE_OK ||
         antwort == ARCHIVE_WARN) {
    if (archive_entry_filetype(eintrag) == AE_IFREG) {
      ++anzahl;
      if (namen.size() <= kGezeigt) {
        const char* eintragName = archive_entry_pathname(eintrag);
        namen.emplace_back(eintragName != nullptr ? eintragName : "");
      }
    }
  }
  if (antwort != ARCHIVE_EOF) {
    return archivFehler();
  }
  fertig = true;
  if (anzahl == 1) {
    return 0;
  }
  mehrere = true;
  std::string liste;
  for (const std::string& eine : namen) {
    liste += (liste.empty() ? "" : ", ") + zitiert(eine);
  }
  return scheitere("ein " + artName() + " mit " + std::to_string(anzahl) + " Dateien (" + liste +
                   (anzahl > namen.size() ? ", …" : "") + "); eine wählen: „" +
                   auspacken(art, namen[0]) + "“");
}

// The next block of the table's entry into blockVon, blockBis: 1, 0 at the entry's end, -1 on
// a fault. A block as libarchive has it: the bytes before a fault are not lost with it, as they
// are in a read that gathers several blocks, whose size would then decide what comes first.
ssize_t Archiv::naechsterBlock() {
  const void* block = nullptr;
  std::size_t groesse = 0;
  la_int64_t stelle = 0;
  const int antwort = archive_read_data_block(leser->a, &block, &groesse, &stelle);
  if (antwort == ARCHIVE_EOF) {
    return 0;
  }
  if (antwort < ARCHIVE_WARN) {
    return archivFehler();
  }
  if (static_cast<std::uint64_t>(stelle) != entpackt) {
    return scheitere(zitiert(name) + " im " + artName() + " hat Lücken (sparse); „" +
                     auspacken(art, name) + "“ füllt sie");
  }
  blockVon = static_cast<const char*>(block);
  blockBis = blockVon + groesse;
  entpackt += groesse;
  if (entpackt > kBombenSchwelle && entpackt / kBombenVerhaeltnis > gelesen() - rohBeimEintrag) {
    return scheitere(zitiert(name) + " im " + artName() + " wird beim Entpacken mehr als " +
                     std::to_string(kBombenVerhaeltnis) +
                     "-mal so groß wie das Archiv (eine ZIP-Bombe?); wer ihm traut: „" +
                     auspacken(art, name) + "“");
  }
  return 1;
}

// The table's first bytes, up to kVorrat, held back until the entries after it are known: an
// archive of several files is refused before any of them is read, where the first is no
// larger. What came before a fault is given before it.
void Archiv::sammle() {
  while (vorrat.size() < kVorrat) {
    const ssize_t antwort = naechsterBlock();
    if (antwort < 0) {
      return;
    }
    if (antwort == 0) {
      weitere();
      if (mehrere) {
        vorrat.clear();
      }
      return;
    }
    vorrat.append(blockVon, blockBis);
    blockVon = blockBis;
  }
}

ssize_t Archiv::lies(char* ziel, std::size_t anzahl) {
  if (vorratVon < vorrat.size()) {
    const std::size_t n = std::min(anzahl, vorrat.size() - vorratVon);
    std::copy_n(vorrat.data() + vorratVon, n, ziel);
    vorratVon += n;
    return static_cast<ssize_t>(n);
  }
  if (!grund.empty()) {
    return scheitere(grund);
  }
  if (fertig) {
    return 0;
  }
  if (!imEintrag) {
    if (!ersterEintrag()) {
      return -1;
    }
    sammle();
    return lies(ziel, anzahl);
  }
  if (blockVon == blockBis) {
    const ssize_t antwort = naechsterBlock();
    if (antwort <= 0) {
      return antwort == 0 ? weitere() : antwort;
    }
  }
  const auto n = std::min(anzahl, static_cast<std::size_t>(blockBis - blockVon));
  std::copy_n(blockVon, n, ziel);
  blockVon += n;
  return static_cast<ssize_t>(n);
}

}  // namespace messreihe
