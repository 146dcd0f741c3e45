#include "kommando/Optionen.h"

#include <getopt.h>

#include <algorithm>

#include "basis/Meldung.h"
#include "bericht/Formate.h"
#include "bericht/Histogramm.h"
#include "kommando/Argumente.h"
#include "kommando/Pruefung.h"

namespace messreihe {

namespace {

constexpr int kVersionOption = 256;
constexpr int kHistogrammOption = 257;
constexpr int kStatistikOption = 258;
constexpr int kJeDateiOption = 259;
constexpr int kVergleichOption = 260;
constexpr int kAusgabeOption = 261;
constexpr int kFehlwertOption = 262;
constexpr int kKopfOption = 'K';
constexpr int kAbOption = 263;
constexpr int kTausenderOption = 264;
constexpr int kZeichensatzOption = 265;
constexpr int kBildOption = 266;
constexpr int kKommentarOption = 267;
constexpr int kQuantilOption = 268;
constexpr int kBlattOption = 269;
constexpr int kStillOption = 270;
constexpr int kGruppeOption = 271;
constexpr int kZeitOption = 272;
constexpr int kJeOption = 273;
constexpr int kZeitformatOption = 274;

// An option that takes an argument; the message when the argument does not do.
std::string nimmArgument(int option, const char* gegeben, Optionen& optionen) {
  const std::string_view argument = gegeben != nullptr ? gegeben : "";
  std::string fehler;
  switch (option) {
    case 's':
      leseSpalten(argument, optionen.lesart, fehler);
      break;
    case 't':
      if (!leseTrenner(argument, optionen.lesart.felder.trenner)) {
        fehler = "ungültiger Trenner „" + sichtbar(argument) +
                 "“: ein Zeichen, oder \\t für den Tabulator";
      }
      break;
    case 'p':
      optionen.bericht.stellenGegeben = true;
      if (!leseZahl(argument, kHoechstensStellen, optionen.bericht.stellen)) {
        fehler = "ungültige Anzahl der Stellen „" + sichtbar(argument) + "“: erlaubt sind " +
                 alsBereich(1, kHoechstensStellen);
      }
      break;
    case kKopfOption:  // -K alone: the first line with content
      optionen.lesart.kopf = true;
      if (gegeben != nullptr) {
        fehler = leseZeile(argument, "--kopf", optionen.lesart.kopfZeile);
      }
      break;
    case kAbOption:
      fehler = leseZeile(argument, "--ab", optionen.lesart.abZeile);
      break;
    case kTausenderOption:  // --tausender alone: the other of ',' and '.'
      optionen.lesart.tausender = true;
      if (gegeben != nullptr && !leseTausender(argument, optionen.lesart.tausenderZeichen)) {
        fehler = "ungültiges Tausendertrennzeichen „" + sichtbar(argument) +
                 "“: ein Zeichen, das in keiner Zahl steht, etwa ' oder _";
      }
      break;
    case kKommentarOption:
      fehler = leseKommentar(argument, optionen.lesart.kommentar);
      break;
    case kZeichensatzOption:
      fehler = leseZeichensatz(argument, optionen.lesart.zeichensatz);
      break;
    case kBlattOption:
      fehler = leseBlatt(argument, optionen.lesart.blatt);
      break;
    case kGruppeOption:
    case kZeitOption:
      fehler = leseGruppe(argument, option == kZeitOption, optionen.lesart);
      break;
    case kJeOption:
      optionen.jeGegeben = true;
      fehler = leseSpanne(argument, optionen.lesart.je);
      break;
    case kZeitformatOption:
      fehler = leseZeitformat(argument, optionen.lesart.zeitformat);
      break;
    case kFehlwertOption:
      if (!leseFehlwert(argument, optionen.lesart.fehlwerte)) {
        fehler = "ungültiger Fehlwert „" + sichtbar(argument) +
                 "“: ein Text, etwa -999 oder NaN, ohne Leerzeichen und Anführungszeichen";
      }
      break;
    case kAusgabeOption:
      if (!leseFormat(argument, optionen.bericht.format)) {
        fehler = "ungültiges Ausgabeformat „" + sichtbar(argument) +
                 "“: erlaubt sind tsv, csv, json und jsonl";
      }
      break;
    case kQuantilOption:  // the quantiles come with the other figures
      optionen.bericht.statistik = true;
      fehler = leseQuantile(argument, optionen.bericht.quantile);
      break;
    case kBildOption:
      fehler = leseBild(argument, optionen.bericht.bild);
      break;
    default:  // --histogramm, whose argument may be left out
      optionen.bericht.histogramm = true;
      if (gegeben != nullptr &&
          !leseZahl(argument, Histogramm::kHoechstensKlassen, optionen.bericht.klassen)) {
        fehler = "ungültige Anzahl der Klassen „" + sichtbar(argument) + "“: erlaubt sind " +
                 alsBereich(1, Histogramm::kHoechstensKlassen);
      }
      break;
  }
  return fehler;
}

// The long options, for getopt_long and for the messages on a wrong one.
constexpr option kLangeOptionen[] = {
    {"kurz", no_argument, nullptr, 'k'},
    {"dezimalkomma", no_argument, nullptr, 'd'},
    {"spalte", required_argument, nullptr, 's'},
    {"trenner", required_argument, nullptr, 't'},
    {"kopf", optional_argument, nullptr, kKopfOption},
    {"ab", required_argument, nullptr, kAbOption},
    {"tausender", optional_argument, nullptr, kTausenderOption},
    {"zeichensatz", required_argument, nullptr, kZeichensatzOption},
    {"luecken", no_argument, nullptr, 'l'},
    {"kommentar", required_argument, nullptr, kKommentarOption},
    {"fehlwert", required_argument, nullptr, kFehlwertOption},
    {"blatt", required_argument, nullptr, kBlattOption},
    {"gruppe", required_argument, nullptr, kGruppeOption},
    {"zeit", required_argument, nullptr, kZeitOption},
    {"je", required_argument, nullptr, kJeOption},
    {"zeitformat", required_argument, nullptr, kZeitformatOption},
    {"stellen", required_argument, nullptr, 'p'},
    {"hilfe", no_argument, nullptr, 'h'},
    {"help", no_argument, nullptr, 'h'},
    {"histogramm", optional_argument, nullptr, kHistogrammOption},
    {"version", no_argument, nullptr, kVersionOption},
    {"statistik", no_argument, nullptr, kStatistikOption},
    {"je-datei", no_argument, nullptr, kJeDateiOption},
    {"vergleich", no_argument, nullptr, kVergleichOption},
    {"ausgabe", required_argument, nullptr, kAusgabeOption},
    {"quantile", required_argument, nullptr, kQuantilOption},
    {"bild", required_argument, nullptr, kBildOption},
    {"still", no_argument, nullptr, kStillOption},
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
    return "ungültige Option „" + sichtbar(geschrieben) + "“";
  }
  if (std::any_of(kandidaten.begin(), kandidaten.end(), anders)) {
    std::string text = "Option „--" + sichtbar(name) + "“ ist mehrdeutig: ";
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
  return option == ':' ? "Option „" + sichtbar(falsch) + "“ braucht ein Argument"
                       : "ungültige Option „" + sichtbar(falsch) + "“";
}

// The flag an option without an argument sets; nullptr for any other option.
bool* schalter(int option, Optionen& optionen) {
  switch (option) {
    case 'k':
      return &optionen.bericht.kurz;
    case 'd':
      return &optionen.lesart.dezimalkomma;
    case 'l':
      return &optionen.lesart.luecken;
    case kStatistikOption:
      return &optionen.bericht.statistik;
    case kJeDateiOption:
      return &optionen.jeDatei;
    case kVergleichOption:
      return &optionen.bericht.vergleich;
    case kStillOption:
      return &optionen.still;
    default:
      return nullptr;
  }
}

// The operands: the inputs, standard input when there are none.
void nimmDateien(int argc, char** argv, Optionen& optionen) {
  for (int i = optind; i < argc; ++i) {
    optionen.dateien.emplace_back(argv[i]);
  }
  if (optionen.dateien.empty()) {
    optionen.dateien.emplace_back("-");
  }
}

}  // namespace

// Options anywhere until --, as getopt_long permutes them; under POSIXLY_CORRECT up to the
// first file, as GNU programs have it.
Befehl leseOptionen(int argc, char** argv, Optionen& optionen, std::string& fehler) {
  opterr = 0;  // getopt's own messages are English; the program writes its own
  optind = 0;  // from the start, also when asked again
  for (;;) {
    const int naechstes = std::max(optind, 1);
    const int option = getopt_long(argc, argv, ":kds:t:Klp:h", kLangeOptionen, nullptr);
    switch (option) {
      case -1:
        nimmDateien(argc, argv, optionen);
        optionen.lesart.trennerAusDatei = optionen.lesart.felder.trenner == 0;
        leseFehlwerteWieWerte(optionen.lesart);
        fehler = pruefeZusammen(optionen);
        break;
      case 'h':
        return Befehl::Hilfe;
      case kVersionOption:
        return Befehl::Version;
      case 's':
      case 't':
      case 'p':
      case kHistogrammOption:
      case kFehlwertOption:
      case kAbOption:
      case kKopfOption:
      case kZeichensatzOption:
      case kTausenderOption:
      case kBlattOption:
      case kKommentarOption:
      case kAusgabeOption:
      case kQuantilOption:
      case kBildOption:
      case kGruppeOption:
      case kZeitOption:
      case kJeOption:
      case kZeitformatOption:
        fehler = nimmArgument(option, optarg, optionen);
        if (fehler.empty()) {
          continue;
        }
        break;
      default:
        if (bool* const gesetzt = schalter(option, optionen)) {
          *gesetzt = true;
          continue;
        }
        fehler = falscheOption(option, argv, naechstes);
        break;
    }
    return fehler.empty() ? Befehl::Bericht : Befehl::Falsch;
  }
}

}  // namespace messreihe
