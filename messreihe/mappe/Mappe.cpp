/*
 * Tells from a file's first bytes which kind of workbook it is, and hands out the chosen sheet as
 * a stream of text. The constructor first secures a file that can be read at any offset, then
 * picks the reader for the kind. Each read drains the text of the last step and asks that reader
 * for another once it is used up. Faults found on the way are kept as a message, which turns reads
 * into -1. The sheet choice by name or number at the end also serves the readers.
 */
#include "mappe/Mappe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "basis/EinAus.h"
#include "mappe/Blattleser.h"
#include "mappe/Ole.h"

namespace messreihe {

namespace {

constexpr std::string_view kZip = "PK\x03\x04";
constexpr std::string_view kOdsTyp = "application/vnd.oasis.opendocument.spreadsheet";

// substr cuts at the end of ganz, so a text shorter than vorn compares unequal rather than
// failing.
bool beginntMit(std::string_view ganz, std::string_view vorn) {
  return ganz.substr(0, vorn.size()) == vorn;
}

// Low byte first, as zip stores its numbers: 0x08 0x01 gives 8 + 256 = 264. Without the cast,
// bytes from 0x80 on could count as negative. The caller makes sure that stelle + 1 lies inside
// text.
unsigned zweiBytes(std::string_view text, std::size_t stelle) {
  return static_cast<unsigned char>(text[stelle]) +
         256U * static_cast<unsigned char>(text[stelle + 1]);
}

// By the first part of a zip, its name at 30, its data after the extra field.
Mappenart zipArt(std::string_view anfang, bool ganz) {
  constexpr std::size_t kKopf = 30;
  if (anfang.size() < kKopf) {
    return ganz ? Mappenart::Keine : Mappenart::Mehr;
  }
  const std::size_t namensLaenge = zweiBytes(anfang, 26);
  const std::size_t daten = kKopf + namensLaenge + zweiBytes(anfang, 28);
  // Only the name has to be there, not the extra field after it, so most names decide without
  // waiting for more bytes.
  if (anfang.size() < kKopf + namensLaenge) {
    return ganz ? Mappenart::Keine : Mappenart::Mehr;
  }
  const std::string_view name = anfang.substr(kKopf, namensLaenge);
  if (name == "mimetype") {
    // With no extra field the data starts at 30 + 8 = 38, and the 46 bytes of the type need 84 in
    // all.
    if (anfang.size() < daten + kOdsTyp.size() && !ganz) {
      return Mappenart::Mehr;
    }
    // The size is tested first because substr throws when its start lies past the end.
    return anfang.size() > daten && beginntMit(anfang.substr(daten), kOdsTyp) ? Mappenart::Ods
                                                                              : Mappenart::Keine;
  }
  if (name == "[Content_Types].xml" || beginntMit(name, "_rels/") || beginntMit(name, "xl/") ||
      beginntMit(name, "docProps/")) {
    return Mappenart::Xlsx;
  }
  return Mappenart::Keine;
}

// Bytes that may still become the start of magic: more are needed.
bool vielleicht(std::string_view anfang, std::string_view magie) {
  return anfang.size() < magie.size() && beginntMit(magie, anfang);
}

// An open file to read the workbook from at any offset: the input itself where it is a plain
// file read from its start, else a file of its own, gone once closed, that holds its bytes.
int lesbareDatei(int datei, const std::string& vorab, bool& eigene) {
  struct stat daten {};
  const off_t stelle = lseek(datei, 0, SEEK_CUR);
  // On a pipe lseek gives -1, which never equals a size. A position equal to the length of vorab
  // means that those bytes were the file's first, so offsets count from 0.
  if (fstat(datei, &daten) == 0 && S_ISREG(daten.st_mode) &&
      stelle == static_cast<off_t>(vorab.size())) {
    eigene = false;
    return datei;
  }
  const char* verzeichnis = std::getenv("TMPDIR");
  std::string pfad =
      std::string(verzeichnis != nullptr && *verzeichnis != '\0' ? verzeichnis : "/tmp") +
      "/messreihe-mappe-XXXXXX";
  const int kopie = mkstemp(pfad.data());
  if (kopie < 0) {
    return -1;
  }
  eigene = true;
  // The name goes at once; the bytes stay reachable through the descriptor until it is closed.
  unlink(pfad.c_str());
  std::array<char, 1U << 16U> block{};
  // vorab has already been taken from the input, so it has to come before the rest in the copy.
  int fehler = schreibeAlles(kopie, {vorab});
  for (ssize_t n = 1; fehler == 0 && n > 0;) {
    n = liesEtwas(datei, block.data(), block.size());
    fehler =
        n < 0 ? errno
              : schreibeAlles(kopie, {std::string_view(block.data(), static_cast<std::size_t>(n))});
  }
  if (fehler != 0) {
    close(kopie);
    // close may change errno, and the constructor builds its message from it.
    errno = fehler;
    return -1;
  }
  return kopie;
}

}  // namespace

Mappenart erkenneMappe(std::string_view anfang, bool ganz) {
  if (beginntMit(anfang, kOleKopf)) {
    return Mappenart::Ole;
  }
  if (beginntMit(anfang, kZip)) {
    return zipArt(anfang, ganz);
  }
  // With ganz no further bytes will come, so an unfinished magic counts as no workbook. Empty
  // input with more to come gives Mehr.
  return !ganz && (vielleicht(anfang, kOleKopf) || vielleicht(anfang, kZip)) ? Mappenart::Mehr
                                                                             : Mappenart::Keine;
}

struct Mappe::Leser {
  std::unique_ptr<Blattleser> blatt;
  int datei = -1;
  bool eigene = false;

  ~Leser() {
    // The reader uses the descriptor, so it goes before the close; as a member it would otherwise
    // outlive this body. A descriptor of the caller's stays open.
    blatt.reset();
    if (eigene) {
      close(datei);
    }
  }
};

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the bytes read, and a sheet's name
Mappe::Mappe(Mappenart art, int datei, const std::string& vorab, const std::string& blatt,
             bool dezimalkomma, const Mappenhilfe& hilfe)
    : leser(std::make_unique<Leser>()) {
  leser->datei = lesbareDatei(datei, vorab, leser->eigene);
  if (leser->datei < 0) {
    grund = std::string("die Arbeitsmappe lässt sich nicht lesen: ") + std::strerror(errno);
    return;
  }
  switch (art) {
    case Mappenart::Xlsx:
      leser->blatt = xlsxLeserMit(leser->datei, blatt, dezimalkomma, hilfe);
      break;
    case Mappenart::Ods:
      leser->blatt = odsLeser(leser->datei, blatt, dezimalkomma);
      break;
    default:
      leser->blatt = xlsLeser(leser->datei, blatt, dezimalkomma);
      break;
  }
}

Mappe::~Mappe() = default;

ssize_t Mappe::lies(char* ziel, std::size_t anzahl) {
  // A loop, since a step may write no text without being at the end; returning 0 then would look
  // like the end of the sheet.
  while (gelesen == text.size()) {
    if (!grund.empty()) {
      return -1;
    }
    if (fertig || leser->blatt == nullptr) {
      return 0;
    }
    Blattleser& blatt = *leser->blatt;
    text.clear();
    gelesen = 0;
    if (!blatt.schritt()) {
      // Text written before the fault is still handed out; the -1 follows once it is used up.
      grund = blatt.fehler;
    }
    // The swap gives the reader the emptied string back, so both buffers keep their room from step
    // to step.
    text.swap(blatt.schrift.text());
    fertig = blatt.fertig;
  }
  const std::size_t n = std::min(anzahl, text.size() - gelesen);
  std::memcpy(ziel, text.data() + gelesen, n);
  gelesen += n;
  return static_cast<ssize_t>(n);
}

std::size_t Mappe::textGroesse() const {
  return leser->blatt != nullptr ? leser->blatt->textGroesse() : 0;
}

std::string Mappe::blattAnzeige() const {
  if (leser->blatt == nullptr || leser->blatt->blatt.empty()) {
    return "";
  }
  return "Blatt „" + leser->blatt->blatt + "“";
}

std::string spaltenBuchstaben(std::size_t spalte) {
  std::string name;
  // Base 26 without a zero, hence the minus 1 in both places: column 25 gives Z, and 26 has rest
  // 27, giving A, then rest 1, giving A again: AA.
  for (std::size_t rest = spalte + 1; rest > 0; rest = (rest - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (rest - 1) % 26));
  }
  return name;
}

std::size_t waehleBlatt(const std::vector<std::string>& namen, const std::string& wahl,
                        std::string& fehler) {
  // Where two sheets share a name, the first one is taken.
  for (std::size_t i = 0; i < namen.size(); ++i) {
    if (istGewaehlt(wahl, i, namen[i])) {
      return i;
    }
  }
  fehler = namen.empty() ? "die Arbeitsmappe hat kein Blatt"
                         : "kein Blatt " +
                               (wahl.find_first_not_of("0123456789") == std::string::npos
                                    ? wahl
                                    : "„" + wahl + "“") +
                               " (die Mappe hat";
  if (!namen.empty()) {
    for (std::size_t i = 0; i < namen.size(); ++i) {
      fehler += (i == 0 ? " " : ", ") + std::to_string(i + 1) + " „" + namen[i] + "“";
    }
    fehler += "; Option --blatt)";
  }
  return std::string::npos;
}

bool istGewaehlt(const std::string& wahl, std::size_t stelle, const std::string& name) {
  if (wahl.empty()) {
    return stelle == 0;
  }
  if (wahl.find_first_not_of("0123456789") == std::string::npos) {
    // At most 7 digits reach stoul, so it cannot overflow. Numbers count from 1: "2" picks stelle
    // 1, and "0" picks none. A sheet whose name is all digits can only be picked by its position.
    return wahl.size() < 8 && std::stoul(wahl) == stelle + 1;
  }
  return wahl == name;
}

}  // namespace messreihe
