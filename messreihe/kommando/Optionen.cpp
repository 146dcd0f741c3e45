#include "kommando/Optionen.h"

#include <getopt.h>

#include <algorithm>

#include "basis/Meldung.h"
#include "bericht/Histogramm.h"

namespace messreihe {

namespace {

constexpr int kVersionOption = 256;
constexpr int kHistogrammOption = 257;

const option kLang[] = {{"kurz", no_argument, nullptr, 'k'},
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
                        {nullptr, 0, nullptr, 0}};

// A number from 1 to hoechstens, in digits only.
}  // namespace

bool leseZahl(std::string_view text, int hoechstens, int& zahl) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  zahl = std::stoi(std::string(text));
  return zahl >= 1 && zahl <= hoechstens;
}

namespace {

// SPALTE of --spalte: numbers from 1 and names, separated by ','; false with the message.
bool leseSpalten(std::string_view text, std::vector<Spaltenangabe>& spalten, std::string& fehler) {
  for (;;) {
    const std::string_view teil = text.substr(0, text.find(','));
    Spaltenangabe spalte;
    int nummer = 0;
    if (leseZahl(teil, 1000000, nummer)) {
      spalte.nummer = static_cast<std::size_t>(nummer);
    } else if (teil.empty() ||
               std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      fehler = "ungültige Spalte „" + sichtbar(teil) +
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

// What the options say together; the message when they do not fit.
std::string pruefeZusammen(const Optionen& optionen) {
  const Lesart& lesart = optionen.lesart;
  if (lesart.spalten.empty() && (optionen.trennerGesetzt || lesart.luecken)) {
    return std::string(optionen.trennerGesetzt ? "--trenner" : "--luecken") +
           " gilt nur mit --spalte";
  }
  if (lesart.dezimalkomma && lesart.felder.trenner == ',') {
    return "„-t ,“ und --dezimalkomma schließen sich aus: das Komma wäre Feldtrenner und "
           "Dezimalzeichen zugleich (ein anderer Trenner, etwa -t \";\", löst es)";
  }
  for (const Spaltenangabe& spalte : lesart.spalten) {
    if (spalte.nummer == 0 && !lesart.kopf) {
      return "Spalte „" + sichtbar(spalte.name) +
             "“: ein Name braucht eine Kopfzeile (Option --kopf)";
    }
  }
  return "";
}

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
        fehler = "ungültiger Trenner „" + sichtbar(argument) +
                 "“: ein Zeichen, oder \\t für den Tabulator";
      }
      break;
    case 'p':
      if (!leseZahl(argument, kHoechstensStellen, optionen.bericht.stellen)) {
        fehler = "ungültige Anzahl der Stellen „" + sichtbar(argument) + "“: erlaubt sind " +
                 alsBereich(1, kHoechstensStellen);
      }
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

// The option getopt did not take, as the user wrote it.
std::string falscheOption(int option, char** argv) {
  const std::string_view zuletzt = argv[optind - 1];
  const std::string falsch = optopt != 0 && zuletzt.rfind("--", 0) != 0
                                 ? std::string{'-', static_cast<char>(optopt)}
                                 : std::string(zuletzt);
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
    case 'K':
      return &optionen.lesart.kopf;
    case 'l':
      return &optionen.lesart.luecken;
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

Befehl leseOptionen(int argc, char** argv, Optionen& optionen, std::string& fehler) {
  opterr = 0;  // getopt's own messages are English; the program writes its own
  optind = 0;  // from the start, also when asked again
  for (;;) {
    const int option = getopt_long(argc, argv, "+:kds:t:Klp:h", kLang, nullptr);
    switch (option) {
      case -1:
        nimmDateien(argc, argv, optionen);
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
        fehler = falscheOption(option, argv);
        break;
    }
    return fehler.empty() ? Befehl::Bericht : Befehl::Falsch;
  }
}

}  // namespace messreihe
