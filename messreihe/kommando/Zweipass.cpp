#include "kommando/Zweipass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "basis/EinAus.h"
#include "basis/Meldung.h"
#include "kommando/Summen.h"
#include "lesen/ArchivArt.h"
#include "lesen/Eingabe.h"
#include "lesen/EntpackerVerfahren.h"
#include "mappe/Mappe.h"

namespace messreihe {

namespace {

// The first bytes of an open plain file, from where a read of it starts (standard input may
// have been read in part), without reading them; false where it is no plain file.
constexpr std::size_t kKopf = 512;  // a tar's magic is at byte 257, a zip's first part's name

bool liesAnfang(int nummer, std::string& anfang) {
  std::array<char, kKopf> kopf{};
  struct stat daten {};
  const off_t ab = lseek(nummer, 0, SEEK_CUR);
  if (fstat(nummer, &daten) != 0 || !S_ISREG(daten.st_mode) || ab < 0) {
    return false;
  }
  const ssize_t gelesen = pread(nummer, kopf.data(), kopf.size(), ab);
  if (gelesen < 0) {
    return false;
  }
  anfang.assign(kopf.data(), static_cast<std::size_t>(gelesen));
  return true;
}

// Whether a plain file's first bytes are a table's own: not compressed, not an archive, not a
// workbook, each of which is read through a decoder and keeps its values held. What it cannot
// tell is taken for one of those. Standard input ("-") is one when it is a plain file.
bool schlichteDatei(const std::string& name) {
  std::string anfang;
  if (name == "-") {
    if (!liesAnfang(STDIN_FILENO, anfang)) {
      return false;
    }
  } else {
    // Looked at before it is opened: a FIFO's open would wait for its writer, and take its bytes.
    struct stat daten {};
    if (stat(name.c_str(), &daten) != 0 || !S_ISREG(daten.st_mode)) {
      return false;
    }
    const int nummer = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (nummer < 0) {
      return false;
    }
    const bool gelesen = liesAnfang(nummer, anfang);
    close(nummer);
    if (!gelesen) {
      return false;
    }
  }
  Kompression art{};
  return !istZip(anfang) && !istTar(anfang) && !erkenneKompression(anfang, art) &&
         erkenneMappe(anfang, anfang.size() < kKopf) == Mappenart::Keine;
}

// What tells a file's bytes changed: where it is, its size and its time of change.
struct Dateistand {
  dev_t geraet = 0;
  ino_t knoten = 0;
  off_t groesse = 0;
  time_t geaendertSekunde = 0;  // the time of change, to the nanosecond
  long geaendertNano = 0;
  bool gelesen = false;

  friend bool operator==(const Dateistand& a, const Dateistand& b) {
    return a.gelesen == b.gelesen && a.geraet == b.geraet && a.knoten == b.knoten &&
           a.groesse == b.groesse && a.geaendertSekunde == b.geaendertSekunde &&
           a.geaendertNano == b.geaendertNano;
  }
};

std::vector<Dateistand> staende(const std::vector<std::string>& dateien) {
  std::vector<Dateistand> liste(dateien.size());
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    struct stat daten {};
    if ((dateien[i] == "-" ? fstat(STDIN_FILENO, &daten) : stat(dateien[i].c_str(), &daten)) == 0) {
      liste[i] = {daten.st_dev,         daten.st_ino,          daten.st_size,
                  daten.st_mtim.tv_sec, daten.st_mtim.tv_nsec, true};
    }
  }
  return liste;
}

// The first input whose Dateistand is not what it was at the start, or none.
const std::string* veraendert(const std::vector<std::string>& dateien,
                              const std::vector<Dateistand>& anfang) {
  const std::vector<Dateistand> jetzt = staende(dateien);
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (!(jetzt[i] == anfang[i])) {
      return &dateien[i];
    }
  }
  return nullptr;
}

// The refusal of inputs that changed between the passes: the one that did, or where no file
// says which (the same size and time, other values) all of the group.
std::string geaendert(const std::string* von, const std::string* bis) {
  std::string namen;
  for (const std::string* datei = von; datei != bis; ++datei) {
    namen += (namen.empty() ? "" : " ") + sichtbar(*datei);
  }
  return namen + (bis - von == 1 ? ": die Datei hat sich" : ": eine der Dateien hat sich") +
         " zwischen den beiden Lesedurchgängen geändert (eine Datei, in die noch geschrieben wird, "
         "durch eine Pipe lesen: cat " +
         namen + " | messreihe …)";
}

bool gleicheAnzahlen(const std::vector<Summen::Spalte>& erster,
                     const std::vector<Summen::Spalte>& zweiter) {
  return std::equal(erster.begin(), erster.end(), zweiter.begin(), zweiter.end(),
                    [](const Summen::Spalte& a, const Summen::Spalte& b) {
                      return a.anzahl == b.anzahl && a.fehlend == b.fehlend;
                    });
}

}  // namespace

bool ohneWerte(const Optionen& optionen) {
  const Berichtsart& art = optionen.bericht;
  const bool nurGrundzahlen = (art.kurz || art.format != Format::Bericht) && !art.statistik &&
                              !art.histogramm && art.quantile.empty() && !art.vergleich &&
                              art.bild.empty();
  // Standard input can be gone back to once, not twice.
  return nurGrundzahlen && optionen.lesart.gruppen.empty() && optionen.lesart.blatt.empty() &&
         !optionen.dateien.empty() &&
         std::count(optionen.dateien.begin(), optionen.dateien.end(), "-") <= 1 &&
         std::all_of(optionen.dateien.begin(), optionen.dateien.end(), schlichteDatei);
}

std::vector<std::vector<std::string>> eingabeGruppen(const Optionen& optionen) {
  std::vector<std::vector<std::string>> gruppen;
  if (optionen.jeDatei) {
    for (const std::string& datei : optionen.dateien) {
      gruppen.push_back({datei});
    }
  } else {
    gruppen.push_back(optionen.dateien);
  }
  return gruppen;
}

namespace {

// The second pass behind the values the first held: the rest of the inputs read, with the
// check that none changed since anfang.
std::string liesRest(const std::vector<std::string>& dateien, const Lesart& lesart,
                     const Abstimmung& abstimmung, const Summen& erster, Summen& zweiter,
                     const std::vector<Dateistand>& anfang, off_t eingabeAb,
                     const std::function<void()>& zwischen) {
  if (const std::string* datei = veraendert(dateien, anfang); datei != nullptr) {
    return geaendert(datei, datei + 1);
  }
  if (zwischen) {
    zwischen();
  }
  if (const std::string* datei = veraendert(dateien, anfang); datei != nullptr) {
    return geaendert(datei, datei + 1);
  }
  // Standard input, a plain file, is read again from where the first pass began.
  if (eingabeAb >= 0) {
    lseek(STDIN_FILENO, eingabeAb, SEEK_SET);
  }
  std::string meldung = leseEingabenAb(dateien, lesart, abstimmung, zweiter, erster.gehaltenBis());
  if (const std::string* datei = veraendert(dateien, anfang); datei != nullptr) {
    return geaendert(datei, datei + 1);
  }
  return meldung;
}

}  // namespace

std::string liesZweimal(const std::vector<std::string>& dateien, const Lesart& lesart,
                        const Abstimmung& abstimmung, std::vector<Summenzahlen>& zahlen,
                        Spaltenwahl& wahl, const std::function<void()>& zwischen,
                        std::size_t vorrat) {
  const std::vector<Dateistand> anfang = staende(dateien);
  const off_t eingabeAb = std::find(dateien.begin(), dateien.end(), "-") != dateien.end()
                              ? lseek(STDIN_FILENO, 0, SEEK_CUR)
                              : -1;
  Summen erster(Summen::Vorrat{vorrat, abstimmung.helfer});
  std::string meldung = leseEingaben(dateien, lesart, abstimmung, erster);
  if (!meldung.empty()) {
    return meldung;
  }
  Summen zweiter(Summen::mittelwerte(erster.ergebnis()));
  erster.gibGehaltene(zweiter);
  // Held whole, the inputs were read once: nothing can have changed between two readings.
  if (!erster.alleGehalten()) {
    meldung = liesRest(dateien, lesart, abstimmung, erster, zweiter, anfang, eingabeAb, zwischen);
    if (!meldung.empty()) {
      return meldung;
    }
    if (!gleicheAnzahlen(erster.ergebnis(), zweiter.ergebnis())) {
      return geaendert(dateien.data(), dateien.data() + dateien.size());
    }
  }
  const std::vector<Summenzahlen> neu = Summen::zahlen(erster.ergebnis(), zweiter.ergebnis());
  zahlen.insert(zahlen.end(), neu.begin(), neu.end());
  wahl = erster.wahl();
  return "";
}

}  // namespace messreihe
