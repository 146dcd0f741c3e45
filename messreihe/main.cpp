// messreihe: the report of messwerte for the user's own values, read from files or standard
// input. Everything is read and checked before the first byte of the report goes out, so a
// refused input leaves standard output empty.

#include <MesswerteA.h>
#include <getopt.h>
#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Ausgabe.h"
#include "Eingabe.h"
#include "Fliessband.h"
#include "Formate.h"
#include "Histogramm.h"
#include "Leser.h"
#include "Schreiben.h"
#include "Statistik.h"

namespace {

constexpr const char* kAufruf =
    "Aufruf: messreihe [OPTION]... [DATEI]...\n"
    "Liest Messwerte aus jeder DATEI und schreibt ihre Anzahl, die Werte, ihren\n"
    "Mittelwert und ihre Streuung. Ohne DATEI, und wo DATEI - ist, liest es die\n"
    "Standardeingabe. Optionen dürfen überall stehen; nach -- ist alles eine DATEI.\n"
    "\n"
    "Werte trennen Leerzeichen, Tabulatoren, Zeilenenden und „;“; # leitet einen\n"
    "Kommentar bis zum Zeilenende ein. Mit --spalte ist jede Zeile ein Datensatz\n"
    "aus Feldern, und gelesen werden die gewählten.\n"
    "\n"
    "  -k, --kurz            nur Anzahl, Mittelwert und Streuung, ohne die Werte\n"
    "  -d, --dezimalkomma    „,“ statt „.“ als "
    "Dezimalzeichen (3,2)\n"
    "  -s, --spalte=SPALTE   die Werte der Spalte SPALTE: eine Nummer ab 1 oder, mit\n"
    "                        --kopf, ein Name aus der Kopfzeile; mehrmals oder als\n"
    "                        Liste (2,3) für einen Bericht je Spalte\n"
    "  -t, --trenner=ZEICHEN mit --spalte: ZEICHEN trennt die Felder („;“, „,“, „|“,\n"
    "                        \\t für den Tabulator); ohne trennen Folgen von\n"
    "                        Leerzeichen und Tabulatoren oder ein „;“\n"
    "  -K, --kopf            die erste Zeile jeder Eingabe, die nicht leer und kein\n"
    "                        Kommentar ist, nennt die Spalten und ist kein Datensatz\n"
    "  -l, --luecken         mit --spalte: fehlende und leere Felder überspringen\n"
    "  -p, --stellen=N       Zahlen mit N gültigen Stellen (1 bis 17) statt 6\n"
    "      --histogramm[=KLASSEN]\n"
    "                        nach dem Bericht ein Histogramm der Werte in KLASSEN\n"
    "                        gleich breiten Klassen (1 bis 1000; ohne KLASSEN nach\n"
    "                        Sturges: ⌈log₂ n⌉ + 1), so breit wie das Terminal,\n"
    "                        sonst COLUMNS, sonst 80 Spalten\n"
    "      --statistik       nach dem Bericht Minimum, Maximum, Spannweite, Median,\n"
    "                        Quartile, Standardabweichungen (mit n und n − 1) und\n"
    "                        Unsicherheit und 95-%-Vertrauensbereich des\n"
    "                        Mittelwerts (Student-t)\n"
    "      --je-datei        jede DATEI ist eine Reihe für sich, mit eigenem Bericht\n"
    "      --vergleich       jede Reihe nach der ersten mit der ersten vergleichen:\n"
    "                        Differenz der Mittelwerte, ihr 95-%-Vertrauensbereich\n"
    "                        und ob sie sich unterscheiden (Welch-t-Test); braucht\n"
    "                        zwei Reihen oder mehr (Spalten oder --je-datei)\n"
    "      --ausgabe=FORMAT  statt des Berichts eine Zeile je Reihe für Skripte und\n"
    "                        Tabellen: tsv, csv (Semikolon, Dezimalkomma, UTF-8 mit\n"
    "                        BOM) oder json\n"
    "  -h, --hilfe, --help   diese Hilfe zeigen und beenden\n"
    "      --version         die Version zeigen und beenden\n"
    "\n"
    "Status: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einer falschen Option.\n";

// GNU's form: name and version, copyright, licence, no warranty.
constexpr const char* kVersion =
    "messreihe " MESSREIHE_VERSION "\n" MESSREIHE_COPYRIGHT
    "\n"
    "Lizenz MIT: <https://opensource.org/license/mit>\n"
    "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.\n";

// Writes text to an unbuffered descriptor; a diagnostic has nowhere to report its own failure.
void schreibeAlles(int datei, std::string_view text) {
  static_cast<void>(messreihe::schreibeGanz(datei, text.data(), text.size()));
}

// One line on standard error, in one write so that another writer cannot split it. It allocates
// nothing, so it can say that memory ran out.
void melde(std::string_view text, std::string_view grund = {}) {
  constexpr std::string_view kName = "messreihe: ";
  constexpr std::string_view kEnde = "\n";
  std::array<iovec, 4> teile{};
  std::size_t anzahl = 0;
  for (const std::string_view teil : {kName, text, grund, kEnde}) {
    // writev only reads through the pointer; iovec is shared with readv, hence not const.
    teile[anzahl++] = {const_cast<char*>(teil.data()), teil.size()};
  }
  while (writev(STDERR_FILENO, teile.data(), static_cast<int>(anzahl)) < 0 &&
         messreihe::schreibeNochmal(STDERR_FILENO)) {
  }
}

struct Optionen {
  bool kurz = false;
  bool histogramm = false;
  int klassen = 0;  // 0: by Sturges' rule
  int stellen = messreihe::kStandardStellen;
  bool trennerGesetzt = false;
  bool statistik = false;
  bool jeDatei = false;
  bool vergleich = false;
  messreihe::Format format = messreihe::Format::Bericht;
  messreihe::Lesart lesart;
  std::vector<std::string> dateien;
};

enum class Befehl { Bericht, Hilfe, Version, Falsch };

constexpr int kVersionOption = 256;
constexpr int kHistogrammOption = 257;
constexpr int kStatistikOption = 258;
constexpr int kJeDateiOption = 259;
constexpr int kVergleichOption = 260;
constexpr int kAusgabeOption = 261;
constexpr int kHoechstensStellen = 17;  // enough for every double to read back exactly

// A number from 1 to hoechstens, in digits only.
bool leseZahl(std::string_view text, int hoechstens, int& zahl) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  zahl = std::stoi(std::string(text));
  return zahl >= 1 && zahl <= hoechstens;
}

// SPALTE of --spalte: numbers from 1 and names, separated by ','; false with the message.
bool leseSpalten(std::string_view text, std::vector<messreihe::Spaltenangabe>& spalten,
                 std::string& fehler) {
  for (;;) {
    const std::string_view teil = text.substr(0, text.find(','));
    messreihe::Spaltenangabe spalte;
    int nummer = 0;
    if (leseZahl(teil, 1000000, nummer)) {
      spalte.nummer = static_cast<std::size_t>(nummer);
    } else if (teil.empty() ||
               std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      fehler = "ungültige Spalte „" + messreihe::sichtbar(teil) +
               "“: eine Nummer ab 1 oder ein Name aus der Kopfzeile";
      return false;
    } else {
      spalte.name = std::string(teil);
    }
    spalten.push_back(spalte);
    if (teil.size() == text.size()) {
      return true;
    }
    text.remove_prefix(teil.size() + 1);
  }
}

// ZEICHEN of --trenner: one byte, or \t for a tab.
bool leseTrenner(std::string_view text, char& trenner) {
  if (text == "\\t") {
    text = "\t";
  }
  if (text.size() != 1 || text[0] == '\n' || text[0] == '"') {
    return false;
  }
  trenner = text[0];
  return true;
}

// Why a separator would split numbers, which are written with it, silently; "" when it does not.
std::string trennerInZahlen(char trenner, bool dezimalkomma) {
  if (trenner >= '0' && trenner <= '9') {
    return "Zahlen werden mit Ziffern geschrieben";
  }
  if (trenner == '+' || trenner == '-') {
    return "Zahlen werden mit Vorzeichen geschrieben";
  }
  if (trenner == 'e' || trenner == 'E') {
    return "Zahlen werden mit Exponent geschrieben (1e-3, 6.02E23)";
  }
  if (trenner == '.' && !dezimalkomma) {
    return "Zahlen werden mit Dezimalpunkt geschrieben (mit --dezimalkomma ist er frei)";
  }
  return "";
}

// What the options say together; the message when they do not fit.
std::string pruefeZusammen(const Optionen& optionen) {
  const messreihe::Lesart& lesart = optionen.lesart;
  if (lesart.spalten.empty() && (optionen.trennerGesetzt || lesart.luecken)) {
    return std::string(optionen.trennerGesetzt ? "--trenner" : "--luecken") +
           " gilt nur mit --spalte";
  }
  if (const std::string grund = trennerInZahlen(lesart.felder.trenner, lesart.dezimalkomma);
      !grund.empty()) {
    return "ungültiger Trenner „" + std::string(1, lesart.felder.trenner) + "“: " + grund;
  }
  if (lesart.dezimalkomma && lesart.felder.trenner == ',') {
    return "„-t ,“ und --dezimalkomma schließen sich aus: das Komma wäre Feldtrenner und "
           "Dezimalzeichen zugleich (ein anderer Trenner, etwa -t \";\", löst es)";
  }
  const std::size_t reihen = (optionen.jeDatei ? optionen.dateien.size() : 1) *
                             std::max<std::size_t>(lesart.spalten.size(), 1);
  if (optionen.vergleich && reihen < 2) {
    return "--vergleich braucht zwei Reihen oder mehr: mehrere Spalten (--spalte) oder mehrere "
           "Dateien mit --je-datei";
  }
  for (const messreihe::Spaltenangabe& spalte : lesart.spalten) {
    if (spalte.nummer == 0 && !lesart.kopf) {
      return "Spalte „" + messreihe::sichtbar(spalte.name) +
             "“: ein Name braucht eine Kopfzeile (Option --kopf)";
    }
  }
  return "";
}

// "1 bis 17", for the numbers leseZahl takes.
std::string bereich(int hoechstens) { return "1 bis " + std::to_string(hoechstens); }

// An option that takes an argument; the message when the argument does not do.
std::string nimmArgument(int option, const char* gegeben, Optionen& optionen) {
  const std::string_view argument = gegeben != nullptr ? gegeben : "";
  std::string fehler;
  switch (option) {
    case 's':
      leseSpalten(argument, optionen.lesart.spalten, fehler);
      break;
    case 't':
      optionen.trennerGesetzt = true;
      if (!leseTrenner(argument, optionen.lesart.felder.trenner)) {
        fehler = "ungültiger Trenner „" + messreihe::sichtbar(argument) +
                 "“: ein Zeichen, oder \\t für den Tabulator";
      }
      break;
    case 'p':
      if (!leseZahl(argument, kHoechstensStellen, optionen.stellen)) {
        fehler = "ungültige Anzahl der Stellen „" + messreihe::sichtbar(argument) +
                 "“: erlaubt sind " + bereich(kHoechstensStellen);
      }
      break;
    case kAusgabeOption:
      if (!messreihe::leseFormat(argument, optionen.format)) {
        fehler = "ungültiges Ausgabeformat „" + messreihe::sichtbar(argument) +
                 "“: erlaubt sind tsv, csv und json";
      }
      break;
    default:  // --histogramm, whose argument may be left out
      optionen.histogramm = true;
      if (gegeben != nullptr &&
          !leseZahl(argument, messreihe::Histogramm::kHoechstensKlassen, optionen.klassen)) {
        fehler = "ungültige Anzahl der Klassen „" + messreihe::sichtbar(argument) +
                 "“: erlaubt sind " + bereich(messreihe::Histogramm::kHoechstensKlassen);
      }
      break;
  }
  return fehler;
}

// The long options, for getopt_long and for the messages on a wrong one.
constexpr option kLangeOptionen[] = {{"kurz", no_argument, nullptr, 'k'},
                                     {"dezimalkomma", no_argument, nullptr, 'd'},
                                     {"spalte", required_argument, nullptr, 's'},
                                     {"trenner", required_argument, nullptr, 't'},
                                     {"kopf", no_argument, nullptr, 'K'},
                                     {"luecken", no_argument, nullptr, 'l'},
                                     {"stellen", required_argument, nullptr, 'p'},
                                     {"hilfe", no_argument, nullptr, 'h'},
                                     {"help", no_argument, nullptr, 'h'},
                                     {"histogramm", optional_argument, nullptr, kHistogrammOption},
                                     {"version", no_argument, nullptr, kVersionOption},
                                     {"statistik", no_argument, nullptr, kStatistikOption},
                                     {"je-datei", no_argument, nullptr, kJeDateiOption},
                                     {"vergleich", no_argument, nullptr, kVergleichOption},
                                     {"ausgabe", required_argument, nullptr, kAusgabeOption},
                                     {nullptr, 0, nullptr, 0}};

// What is wrong with the long option getopt did not take ("--h", "--kurz=1", "--spalte"). getopt
// tells an ambiguous abbreviation from an unknown name only in its English messages, so the
// table decides: the option of that name, else every one it abbreviates.
std::string falscheLangeOption(int antwort, std::string_view geschrieben) {
  const std::string_view name = geschrieben.substr(2, geschrieben.find('=') - 2);
  std::vector<const option*> kandidaten;
  for (const option& lang : kLangeOptionen) {
    if (lang.name != nullptr && std::string_view(lang.name).rfind(name, 0) == 0) {
      if (lang.name == name) {
        kandidaten = {&lang};
        break;
      }
      kandidaten.push_back(&lang);
    }
  }
  const auto anders = [&kandidaten](const option* lang) {
    return lang->val != kandidaten.front()->val;
  };
  if (kandidaten.empty()) {
    return "ungültige Option „" + messreihe::sichtbar(geschrieben) + "“";
  }
  if (std::any_of(kandidaten.begin(), kandidaten.end(), anders)) {
    std::string text = "Option „--" + messreihe::sichtbar(name) + "“ ist mehrdeutig: ";
    for (std::size_t i = 0; i < kandidaten.size(); ++i) {
      text += i == 0 ? "" : i + 1 < kandidaten.size() ? ", " : " oder ";
      text += std::string("„--") + kandidaten[i]->name + "“";
    }
    return text;
  }
  const std::string voll = std::string("„--") + kandidaten.front()->name + "“";
  return antwort == ':' ? "Option " + voll + " braucht ein Argument"
                        : "Option " + voll + " erlaubt kein Argument";
}

// The option getopt did not take, as the user wrote it. naechstes is where getopt began to look
// for it: an element before that, or a file it skipped, is not the one.
std::string falscheOption(int option, char** argv, int naechstes) {
  const std::string_view zuletzt = argv[optind - 1];
  if (optind - 1 >= naechstes && zuletzt.rfind("--", 0) == 0) {
    return falscheLangeOption(option, zuletzt);
  }
  const std::string falsch{'-', static_cast<char>(optopt)};
  return option == ':' ? "Option „" + messreihe::sichtbar(falsch) + "“ braucht ein Argument"
                       : "ungültige Option „" + messreihe::sichtbar(falsch) + "“";
}

// Options anywhere until --, as getopt_long permutes them; under POSIXLY_CORRECT up to the
// first file, as GNU programs have it.
Befehl leseOptionen(int argc, char** argv, Optionen& optionen) {
  opterr = 0;  // getopt's own messages are English; the program writes its own
  for (;;) {
    const int naechstes = optind;
    const int option = getopt_long(argc, argv, ":kds:t:Klp:h", kLangeOptionen, nullptr);
    std::string fehler;
    switch (option) {
      case -1:
        for (int i = optind; i < argc; ++i) {
          optionen.dateien.emplace_back(argv[i]);
        }
        if (optionen.dateien.empty()) {
          optionen.dateien.emplace_back("-");
        }
        fehler = pruefeZusammen(optionen);
        break;
      case 'k':
        optionen.kurz = true;
        continue;
      case 'd':
        optionen.lesart.dezimalkomma = true;
        continue;
      case 'K':
        optionen.lesart.kopf = true;
        continue;
      case 'l':
        optionen.lesart.luecken = true;
        continue;
      case kStatistikOption:
        optionen.statistik = true;
        continue;
      case kJeDateiOption:
        optionen.jeDatei = true;
        continue;
      case kVergleichOption:
        optionen.vergleich = true;
        continue;
      case 'h':
        return Befehl::Hilfe;
      case kVersionOption:
        return Befehl::Version;
      case 's':
      case 't':
      case 'p':
      case kHistogrammOption:
      case kAusgabeOption:
        fehler = nimmArgument(option, optarg, optionen);
        if (fehler.empty()) {
          continue;
        }
        break;
      default:
        fehler = falscheOption(option, argv, naechstes);
        break;
    }
    if (!fehler.empty()) {
      melde(fehler);
      return Befehl::Falsch;
    }
    return Befehl::Bericht;
  }
}

// The series, with its values in view for the histogram, which needs them without a copy.
class Reihe : public MesswerteA {
 public:
  const std::vector<double>& alleWerte() { return *werte; }

  // Room for about that many more values at once. A store grown value by value touches twice
  // the memory it ends with, and fresh memory is what a long run waits for most. The count is a
  // guess, so room that cannot be had is no fault: the store then grows as values come. Room is
  // at least doubled, so that many small guesses (many files) still grow it geometrically.
  void erwarte(std::size_t mehr) noexcept {
    const std::size_t noetig = werte->size() + mehr;
    if (noetig <= werte->capacity()) {
      return;
    }
    try {
      werte->reserve(std::max(noetig, 2 * werte->capacity()));
    } catch (const std::exception&) {  // std::bad_alloc, or std::length_error past max_size()
    }
  }
};

void fuegeAn(Reihe& reihe, const std::vector<double>& werte) {
  for (const double wert : werte) {
    reihe.add(wert);
  }
}

// Takes each batch of values into the series from the first on, a column a series. Adding is serial
// and what the reading waits for, so with several columns the second and later ones are added on
// helpers while the calling thread adds the first; a batch is done, and may be reused, when all
// are.
class Aufnahme {
 public:
  // The series of an input's columns: spalten of them from erste on.
  struct Bereich {
    std::size_t erste = 0;
    std::size_t spalten = 1;
  };

  Aufnahme(std::deque<Reihe>& ziele, Bereich bereich)
      : reihen(ziele),
        ab(bereich.erste),
        band(
            bereich.spalten - 1,
            [this](Auftrag& auftrag) { fuegeAn(reihen[ab + auftrag.spalte], *auftrag.werte); },
            bereich.spalten - 1, messreihe::starteFaden) {}

  void operator()(const messreihe::Werte& werte) {
    std::exception_ptr fehler;
    try {
      for (std::size_t k = 1; k < werte.size(); ++k) {
        band.naechstes() = {&werte[k], k};
        band.gib();  // may fail to start a helper after it has handed the batch over
      }
      fuegeAn(reihen[ab], werte[0]);
    } catch (...) {
      fehler = std::current_exception();
    }
    // Every helper is done with the batch before it goes back, also after a failure.
    while (!band.leer()) {
      try {
        band.nimmAeltestes([](const Auftrag&) { return true; });
      } catch (...) {
        if (!fehler) {
          fehler = std::current_exception();
        }
      }
    }
    if (fehler) {
      std::rethrow_exception(fehler);
    }
  }

 private:
  struct Auftrag {
    const std::vector<double>* werte = nullptr;
    std::size_t spalte = 0;
  };

  std::deque<Reihe>& reihen;
  std::size_t ab;
  messreihe::Fliessband<Auftrag> band;
};

// Lines of the listing, formatted into room of their own.
struct Listenteil {
  static constexpr std::int64_t kZeilen = std::int64_t{1} << 13U;
  static constexpr std::string_view kAnfang = "WertA Nr.";
  static constexpr std::size_t kZeilePlatz = kAnfang.size() + 2 * messreihe::kZahlPlatz + 3;

  std::unique_ptr<char[]> text{new char[static_cast<std::size_t>(kZeilen) * kZeilePlatz]};
  std::size_t laenge = 0;
  const double* werte = nullptr;
  std::int64_t von = 0;
  std::int64_t bis = 0;
};

void formatiere(Listenteil& teil, int stellen) {
  char* ziel = teil.text.get();
  for (std::int64_t i = teil.von; i < teil.bis; ++i) {
    ziel = std::copy(Listenteil::kAnfang.begin(), Listenteil::kAnfang.end(), ziel);
    ziel = messreihe::schreibeZahl(ziel, static_cast<int>(i));
    *ziel++ = ':';
    *ziel++ = ' ';
    ziel = messreihe::schreibeZahl(ziel, teil.werte[i], stellen);
    *ziel++ = '\n';
  }
  teil.laenge = static_cast<std::size_t>(ziel - teil.text.get());
}

// The listings of the series, one after the other. Formatting a double is what a long listing
// spends its time on, so its parts are formatted on helper threads and written in order.
// Everything it needs is allocated, and every helper started, before the first byte goes out:
// from then on only a failed write stops the report.
class Liste {
 public:
  Liste(std::deque<Reihe>& reihen, std::size_t helfer, int stellen)
      : band(
            2 * helfer + 1, [stellen](Listenteil& teil) { formatiere(teil, stellen); }, helfer,
            messreihe::starteFaden) {
    for (Reihe& reihe : reihen) {
      anzahlen.push_back(reihe.getSize());
      werte.push_back(reihe.alleWerte().data());  // no copy: ten million values are 80 MB
    }
    band.starteAlle();
  }

  void schreibe(messreihe::Ausgabe& aus, std::size_t reihe) {
    const std::int64_t anzahl = anzahlen[reihe];
    band.fuerJedes(
        static_cast<std::size_t>((anzahl + Listenteil::kZeilen - 1) / Listenteil::kZeilen),
        [this, reihe, anzahl](Listenteil& teil, std::size_t i) {
          teil.werte = werte[reihe];
          teil.von = static_cast<std::int64_t>(i) * Listenteil::kZeilen;
          teil.bis = std::min(anzahl, teil.von + Listenteil::kZeilen);
        },
        [&aus](const Listenteil& teil) {
          aus.schreibeDirekt({teil.text.get(), teil.laenge});
        });
  }

 private:
  std::vector<int> anzahlen;
  std::vector<const double*> werte;
  messreihe::Fliessband<Listenteil> band;
};

// Writes the whole text, or says why it could not.
int schliesse(messreihe::Ausgabe& aus) {
  if (!aus.schliesse()) {
    melde("Schreibfehler: ", std::strerror(aus.fehler()));
    return 1;
  }
  return 0;
}

int gibAus(std::string_view text) {
  messreihe::Ausgabe aus(STDOUT_FILENO);
  aus << text;
  return schliesse(aus);
}

// The terminal's width when standard output is one, else COLUMNS when it is a number, else 80.
std::size_t ausgabeBreite() {
  winsize fenster{};
  if (isatty(STDOUT_FILENO) != 0 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &fenster) == 0 &&
      fenster.ws_col > 0) {
    return fenster.ws_col;
  }
  const char* spalten = std::getenv("COLUMNS");  // NOLINT(concurrency-mt-unsafe): no thread yet
  int breite = 0;
  if (spalten != nullptr && leseZahl(spalten, 100000, breite)) {
    return static_cast<std::size_t>(breite);
  }
  return 80;
}

// What a column's report needs besides the series, all of it worked out before writing begins.
struct Bericht {
  std::string fehler;        // why the report cannot be written
  std::string ueberschrift;  // with several series: which one this is
  std::string pruefName;     // how a message names the series, "" for the only one
  std::string name;          // for --ausgabe: the names as given
  double mittelwert = 0;
  double streuung = 0;
  std::string histogramm;
  std::optional<messreihe::Histogramm> klassen;  // for JSON
  messreihe::Kennzahlen kennzahlen;              // with --statistik or --vergleich
  messreihe::Vergleich vergleich;                // with --vergleich, against the first series
  // The lines of --statistik and of --vergleich, worked out before writing, as all else is.
  std::string statistik;
  std::string vergleichText;
};

// Whether the sum of squared deviations behind the spread fell below the normal range of double
// while some deviation is not zero: its squares then lost digits, or all of them, and the spread
// would be a wrong figure. Only a spread below the square root of that range can come from such
// a sum, so the values are looked at again only then.
bool unterlaeuft(const std::vector<double>& werte, const Bericht& bericht) {
  const double kleinste = std::numeric_limits<double>::min();
  if (bericht.streuung >= std::sqrt(kleinste)) {
    return false;
  }
  double summe = 0;
  bool abweichung = false;
  for (const double wert : werte) {
    const double differenz = wert - bericht.mittelwert;
    summe += differenz * differenz;
    abweichung = abweichung || differenz != 0;
  }
  return abweichung && summe < kleinste;
}

// The checks of one series; "" when its report can be written.
std::string pruefe(Reihe& reihe, const std::string& spalte, Bericht& bericht) {
  const std::string vorne = spalte.empty() ? "" : spalte + ": ";
  if (reihe.getSize() == 0) {
    return spalte.empty() ? "keine Messwerte" : "keine Messwerte in " + spalte;
  }
  bericht.mittelwert = reihe.berechneMittelwert();
  bericht.streuung = reihe.berechneStreuung();
  // The values are finite, so only a sum that leaves the range of double gets here.
  if (!std::isfinite(bericht.mittelwert)) {
    return vorne +
           "Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich von double";
  }
  if (!std::isfinite(bericht.streuung)) {
    return vorne +
           "Streuung nicht endlich: die Summe der Abweichungsquadrate verlässt den Wertebereich "
           "von double";
  }
  if (unterlaeuft(reihe.alleWerte(), bericht)) {
    return vorne +
           "Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den normalen "
           "Wertebereich von double";
  }
  return "";
}

// A column as a heading shows it ("Spalte 2: Temperatur"), or with the name as given.
std::string spaltenText(const messreihe::Spaltenwahl& wahl, std::size_t spalte, bool sichtbar) {
  std::string text = "Spalte " + std::to_string(wahl.felder[spalte] + 1);
  const std::string& name = wahl.namen[spalte];
  if (!name.empty()) {
    text += ": ";
    text += sichtbar ? messreihe::sichtbar(name) : name;
  }
  return text;
}

// The headings and names of each series: a column, a file (--je-datei), or a file's column.
void benenne(const Optionen& optionen, const std::vector<messreihe::Spaltenwahl>& wahlen,
             std::vector<Bericht>& berichte) {
  const bool spalten = !optionen.lesart.spalten.empty();
  const std::size_t jeGruppe = std::max<std::size_t>(optionen.lesart.spalten.size(), 1);
  std::string alleDateien;  // the name of the only series without columns
  for (const std::string& datei : optionen.dateien) {
    alleDateien.append(alleDateien.empty() ? "" : ", ").append(datei);
  }
  for (std::size_t k = 0; k < berichte.size(); ++k) {
    Bericht& bericht = berichte[k];
    const messreihe::Spaltenwahl& wahl = wahlen[k / jeGruppe];
    const std::size_t spalte = k % jeGruppe;
    const std::string& datei = optionen.dateien[optionen.jeDatei ? k / jeGruppe : 0];
    std::string sichtbar;
    std::string roh;
    std::string pruefName;
    if (optionen.jeDatei) {
      sichtbar = "Datei: " + messreihe::sichtbar(datei);
      roh = datei;
      pruefName = "Datei " + messreihe::sichtbar(datei);
    }
    if (spalten) {
      const char* const zwischen = optionen.jeDatei ? ", " : "";
      sichtbar.append(zwischen).append(spaltenText(wahl, spalte, true));
      roh.append(zwischen).append(spaltenText(wahl, spalte, false));
      pruefName.append(zwischen).append(messreihe::spaltenName(wahl, spalte));
    }
    if (berichte.size() > 1 || optionen.jeDatei) {
      bericht.ueberschrift = sichtbar + '\n';
    }
    bericht.name = optionen.jeDatei || spalten ? roh : alleDateien;
    bericht.pruefName = pruefName;
  }
}

// The heading of a series without its line end, as the comparison names it.
std::string_view ohneZeilenende(const std::string& ueberschrift) {
  return std::string_view(ueberschrift).substr(0, ueberschrift.size() - 1);
}

// Each series' statistics, checks and histogram, before anything is written. The statistics
// are the library's serial loops, so the series are worked side by side, on as many helpers as
// the reading has (many files with --je-datei are many series); their faults are taken in order. ""
// when every report can be written, else the first fault.
std::string bereiteVor(std::deque<Reihe>& reihen, const Optionen& optionen, std::size_t faeden,
                       std::vector<Bericht>& berichte) {
  const bool text = optionen.format == messreihe::Format::Bericht;
  const bool klassen = optionen.histogramm && (text || optionen.format == messreihe::Format::Json);
  const std::size_t breite = optionen.histogramm && text ? ausgabeBreite() : 0;
  messreihe::Fliessband<std::size_t> spaltenband(
      reihen.size(),
      [&](const std::size_t& k) {
        Bericht& bericht = berichte[k];
        bericht.fehler = pruefe(reihen[k], bericht.pruefName, bericht);
        if (!bericht.fehler.empty()) {
          return;
        }
        if (optionen.statistik || optionen.vergleich) {
          bericht.kennzahlen =
              messreihe::kennzahlen(reihen[k].alleWerte(), bericht.mittelwert, faeden);
        }
        if (optionen.statistik && text) {
          bericht.statistik = '\n' + messreihe::statistikText(bericht.kennzahlen, optionen.stellen);
        }
        if (klassen) {
          bericht.klassen.emplace(faeden, reihen[k].alleWerte(), optionen.klassen);
          if (text) {
            bericht.histogramm = '\n' + bericht.klassen->zeichne({breite, optionen.stellen});
          }
        }
      },
      std::min(reihen.size() - 1, faeden), messreihe::starteFaden);
  std::string fehler;  // the first series', in order
  spaltenband.fuerJedes(
      reihen.size(), [](std::size_t& k, std::size_t i) { k = i; },
      [&](std::size_t k) {
        if (fehler.empty()) {
          fehler = berichte[k].fehler;
        }
      });
  if (fehler.empty() && optionen.vergleich) {
    for (std::size_t k = 1; k < berichte.size(); ++k) {
      berichte[k].vergleich = messreihe::vergleiche(berichte[0].kennzahlen, berichte[k].kennzahlen);
      berichte[k].vergleichText =
          '\n' + messreihe::vergleichText(ohneZeilenende(berichte[k].ueberschrift),
                                          ohneZeilenende(berichte[0].ueberschrift),
                                          berichte[k].vergleich, optionen.stellen);
    }
  }
  return fehler;
}

// A row a series instead of the report.
int schreibeTabelle(std::deque<Reihe>& reihen, const Optionen& optionen,
                    const std::vector<Bericht>& berichte) {
  std::vector<messreihe::Zeile> zeilen;
  for (std::size_t k = 0; k < reihen.size(); ++k) {
    const Bericht& bericht = berichte[k];
    messreihe::Zeile zeile;
    zeile.nummer = k + 1;
    zeile.name = bericht.name;
    zeile.anzahl = reihen[k].getSize();
    zeile.mittelwert = bericht.mittelwert;
    zeile.streuung = bericht.streuung;
    zeile.kennzahlen = &bericht.kennzahlen;
    zeile.vergleich = k > 0 ? &bericht.vergleich : nullptr;
    zeile.histogramm = bericht.klassen ? &*bericht.klassen : nullptr;
    zeilen.push_back(zeile);
  }
  return gibAus(messreihe::tabelle(optionen.format, zeilen,
                                   {optionen.statistik, optionen.vergleich}, optionen.stellen));
}

int bericht(Optionen& optionen) {
  // Beyond twelve threads the adding, which is serial, is the bound (records, whose fields cost
  // more to find than a list's values, still gain from the last four).
  const std::size_t faeden = std::max(1U, std::min(12U, std::thread::hardware_concurrency()));
  messreihe::Lesart& lesart = optionen.lesart;
  lesart.faeden = faeden;
  // The inputs that make a series each: all together, or with --je-datei each alone.
  std::vector<std::vector<std::string>> gruppen;
  if (optionen.jeDatei) {
    for (const std::string& datei : optionen.dateien) {
      gruppen.push_back({datei});
    }
  } else {
    gruppen.push_back(optionen.dateien);
  }
  const std::size_t jeGruppe = std::max<std::size_t>(lesart.spalten.size(), 1);
  std::deque<Reihe> reihen(gruppen.size() * jeGruppe);
  std::vector<messreihe::Spaltenwahl> wahlen(gruppen.size());
  for (std::size_t g = 0; g < gruppen.size(); ++g) {
    const std::size_t erste = g * jeGruppe;
    lesart.erwarte = [&reihen, erste, jeGruppe](std::size_t mehr) {
      for (std::size_t k = erste; k < erste + jeGruppe; ++k) {
        reihen[k].erwarte(mehr);
      }
    };
    Aufnahme aufnahme(reihen, {erste, jeGruppe});
    const std::string meldung = messreihe::leseEingaben(
        gruppen[g], lesart, [&aufnahme](const messreihe::Werte& werte) { aufnahme(werte); },
        &wahlen[g]);
    if (!meldung.empty()) {
      melde(meldung);
      return 1;
    }
  }

  std::vector<Bericht> berichte(reihen.size());
  benenne(optionen, wahlen, berichte);
  const std::string fehler = bereiteVor(reihen, optionen, faeden, berichte);
  if (!fehler.empty()) {
    melde(fehler);
    return 1;
  }
  if (optionen.format != messreihe::Format::Bericht) {
    return schreibeTabelle(reihen, optionen, berichte);
  }
  messreihe::Ausgabe aus(STDOUT_FILENO);
  aus.setzeStellen(optionen.stellen);
  std::optional<Liste> liste;
  if (!optionen.kurz) {
    // Formatting is the listing's bound, so it takes every processor but the writing one's.
    const unsigned prozessoren = std::clamp(std::thread::hardware_concurrency(), 1U, 32U);
    liste.emplace(reihen, std::max(faeden, std::size_t{prozessoren - 1}), optionen.stellen);
  }
  for (std::size_t k = 0; k < reihen.size(); ++k) {
    const Bericht& teil = berichte[k];
    aus << (k > 0 ? "\n" : "") << teil.ueberschrift;
    aus << "AnzahlA=" << reihen[k].getSize() << '\n';
    if (liste) {
      liste->schreibe(aus, k);
    }
    aus << "Mittelwert der Messwerte: " << teil.mittelwert << '\n';
    aus << "Streuung der Messwerte: " << teil.streuung << '\n';
    aus << teil.statistik << teil.histogramm;
  }
  for (const Bericht& teil : berichte) {
    aus << teil.vergleichText;
  }
  return schliesse(aus);
}

}  // namespace

int main(int argc, char** argv) {
  // The helper threads share one malloc arena: an arena of their own would reserve 64 MiB of
  // address space each, which a `ulimit -v` counts long before memory runs out.
  mallopt(M_ARENA_MAX, 1);
  // The system's reasons (strerror) in the user's language and character set; numbers, input
  // and output keep the C locale's rules.
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  try {
    Optionen optionen;
    switch (leseOptionen(argc, argv, optionen)) {
      case Befehl::Hilfe:
        return gibAus(kAufruf);
      case Befehl::Version:
        return gibAus(kVersion);
      case Befehl::Falsch:
        schreibeAlles(STDERR_FILENO, "„messreihe --hilfe“ gibt weitere Informationen.\n");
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
  } catch (const std::exception& fehler) {
    melde(fehler.what());
    return 1;
  }
}
