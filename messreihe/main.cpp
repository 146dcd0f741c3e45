// messreihe: the report of messwerte for the user's own values, read from files or standard
// input. Everything is read and checked before the first byte of the report goes out, so a
// refused input leaves standard output empty.

#include <MesswerteA.h>
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Ausgabe.h"
#include "Eingabe.h"
#include "Leser.h"

namespace {

constexpr const char* kAufruf =
    "Aufruf: messreihe [OPTION]... [DATEI]...\n"
    "Liest Messwerte aus jeder DATEI und schreibt ihre Anzahl, die Werte, ihren Mittelwert und\n"
    "ihre Streuung. Ohne DATEI, und wo DATEI - ist, liest es die Standardeingabe.\n"
    "\n"
    "Werte trennen Leerzeichen, Tabulatoren, Zeilenenden und „;“; "
    "# leitet einen Kommentar bis zum Zeilenende ein.\n"
    "\n"
    "  -k, --kurz            nur Anzahl, Mittelwert und Streuung, ohne die Werte\n"
    "  -d, --dezimalkomma    „,“ statt „.“ als "
    "Dezimalzeichen (3,2)\n"
    "  -h, --hilfe, --help   diese Hilfe zeigen und beenden\n"
    "      --version         die Version zeigen und beenden\n"
    "\n"
    "Status: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einer falschen Option.\n";

// Writes text to an unbuffered descriptor; a diagnostic has nowhere to report its own failure.
void schreibeAlles(int datei, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(datei, text.data(), text.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// One line on standard error, passed to write whole so that another writer cannot split it.
void melde(const std::string& text) { schreibeAlles(STDERR_FILENO, "messreihe: " + text + '\n'); }

struct Optionen {
  bool kurz = false;
  bool dezimalkomma = false;
  std::vector<std::string> dateien;
};

enum class Befehl { Bericht, Hilfe, Version, Falsch };

constexpr int kVersionOption = 256;

Befehl leseOptionen(int argc, char** argv, Optionen& optionen) {
  static const option kLang[] = {{"kurz", no_argument, nullptr, 'k'},
                                 {"dezimalkomma", no_argument, nullptr, 'd'},
                                 {"hilfe", no_argument, nullptr, 'h'},
                                 {"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, kVersionOption},
                                 {nullptr, 0, nullptr, 0}};
  opterr = 0;  // getopt's own messages are English; the program writes its own
  for (;;) {
    const int option = getopt_long(argc, argv, "+kdh", kLang, nullptr);
    switch (option) {
      case -1:
        for (int i = optind; i < argc; ++i) {
          optionen.dateien.emplace_back(argv[i]);
        }
        if (optionen.dateien.empty()) {
          optionen.dateien.emplace_back("-");
        }
        return Befehl::Bericht;
      case 'k':
        optionen.kurz = true;
        break;
      case 'd':
        optionen.dezimalkomma = true;
        break;
      case 'h':
        return Befehl::Hilfe;
      case kVersionOption:
        return Befehl::Version;
      default: {
        const std::string_view zuletzt = argv[optind - 1];
        const std::string falsch = optopt != 0 && zuletzt.rfind("--", 0) != 0
                                       ? std::string{'-', static_cast<char>(optopt)}
                                       : std::string(zuletzt);
        melde("ungültige Option „" + messreihe::sichtbar(falsch) + "“");
        return Befehl::Falsch;
      }
    }
  }
}

// The listing's lines for the positions von to bis - 1.
std::string listenZeilen(const double* werte, std::int64_t von, std::int64_t bis) {
  constexpr std::string_view kAnfang = "WertA Nr.";
  constexpr std::size_t kZeilePlatz = kAnfang.size() + 2 * messreihe::kZahlPlatz + 3;
  std::string text(static_cast<std::size_t>(bis - von) * kZeilePlatz, '\0');
  char* ziel = text.data();
  for (std::int64_t i = von; i < bis; ++i) {
    ziel = std::copy(kAnfang.begin(), kAnfang.end(), ziel);
    ziel = messreihe::schreibeZahl(ziel, static_cast<int>(i));
    *ziel++ = ':';
    *ziel++ = ' ';
    ziel = messreihe::schreibeZahl(ziel, werte[i]);
    *ziel++ = '\n';
  }
  text.resize(static_cast<std::size_t>(ziel - text.data()));
  return text;
}

// Formatting a double is what a long listing spends its time on, so its parts are formatted
// on several threads and written in order.
void schreibeListe(messreihe::Ausgabe& aus, std::size_t faeden, const double* werte, int anzahl) {
  constexpr std::int64_t kZeilenJeTeil = std::int64_t{1} << 14U;
  std::deque<std::future<std::string>> teile;
  for (std::int64_t von = 0; von < anzahl; von += kZeilenJeTeil) {
    if (teile.size() >= faeden) {
      aus << teile.front().get();
      teile.pop_front();
    }
    const std::int64_t bis = std::min<std::int64_t>(anzahl, von + kZeilenJeTeil);
    teile.push_back(
        std::async(std::launch::async | std::launch::deferred, listenZeilen, werte, von, bis));
  }
  for (std::future<std::string>& teil : teile) {
    aus << teil.get();
  }
}

// Writes the whole text, or says why it could not.
int schliesse(messreihe::Ausgabe& aus) {
  if (!aus.schliesse()) {
    melde(std::string("Schreibfehler: ") + std::strerror(aus.fehler()));
    return 1;
  }
  return 0;
}

int gibAus(std::string_view text) {
  messreihe::Ausgabe aus(STDOUT_FILENO);
  aus << text;
  return schliesse(aus);
}

int bericht(const Optionen& optionen) {
  // Beyond eight threads the adding, which is serial, is the bound.
  const std::size_t faeden = std::max(1U, std::min(8U, std::thread::hardware_concurrency()));
  messreihe::Lesart lesart;
  lesart.dezimalkomma = optionen.dezimalkomma;
  lesart.faeden = faeden;
  MesswerteA reihe;
  const std::string meldung =
      messreihe::leseEingaben(optionen.dateien, lesart, [&](const std::vector<double>& werte) {
        for (const double wert : werte) {
          reihe.add(wert);
        }
      });
  if (!meldung.empty()) {
    melde(meldung);
    return 1;
  }

  const int anzahl = reihe.getSize();
  if (anzahl == 0) {
    melde("keine Messwerte");
    return 1;
  }
  const double mittelwert = reihe.berechneMittelwert();
  const double streuung = reihe.berechneStreuung();
  // The values are finite, so only a sum that leaves the range of double gets here.
  if (!std::isfinite(mittelwert)) {
    melde("Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich von double");
    return 1;
  }
  if (!std::isfinite(streuung)) {
    melde(
        "Streuung nicht endlich: die Summe der Abweichungsquadrate verlässt den "
        "Wertebereich von double");
    return 1;
  }

  messreihe::Ausgabe aus(STDOUT_FILENO);
  aus << "AnzahlA=" << anzahl << '\n';
  if (!optionen.kurz) {
    const std::unique_ptr<double[]> werte(reihe.toArray());
    schreibeListe(aus, faeden, werte.get(), anzahl);
  }
  aus << "Mittelwert der Messwerte: " << mittelwert << '\n';
  aus << "Streuung der Messwerte: " << streuung << '\n';
  return schliesse(aus);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Optionen optionen;
    switch (leseOptionen(argc, argv, optionen)) {
      case Befehl::Hilfe:
        return gibAus(kAufruf);
      case Befehl::Version:
        return gibAus("messreihe " MESSREIHE_VERSION "\n");
      case Befehl::Falsch:
        schreibeAlles(STDERR_FILENO, kAufruf);
        return 2;
      case Befehl::Bericht:
        break;
    }
    return bericht(optionen);
  } catch (const std::length_error&) {
    // add refuses a value once the series holds INT_MAX, the most getSize can count.
    melde("zu viele Messwerte: die Reihe zählt höchstens 2147483647");
    return 1;
  } catch (const std::bad_alloc&) {
    melde("zu wenig Speicher für die Messwerte");
    return 1;
  }
}
