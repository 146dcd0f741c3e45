/*
 * Holds the one table of command line options and the setters that carry each option into an
 * Optionen. The parser in leseOptionen builds getopt's long and short forms from this table, finds
 * the entry for each answer and calls its setter with the argument and the shared Optionen. A
 * setter returns "" when it took the argument; any other text is the message that ends the
 * parsing. Setters run in the order in which the options were given and look at their own option
 * only, so whatever depends on several options has to wait until the last one is read. An entry
 * without a setter ends the parsing with its command instead.
 */
#include "kommando/Optionstabelle.h"

#include <iterator>

#include "basis/Meldung.h"
#include "basis/Woerter.h"
#include "bericht/Formate.h"
#include "bericht/Histogramm.h"
#include "bericht/Zahlschrift.h"
#include "kommando/Argumente.h"

namespace messreihe {

namespace {

// The setter of a flag of optionen, or of its part Teil.
template <auto Feld>
std::string schalte(const char* /*argument*/, Optionen& optionen) {
  // Feld is a pointer to member given as a template argument, so each flag gets a plain function
  // of its own with the signature the table needs, and no state has to be carried along.
  optionen.*Feld = true;
  // A flag has no argument that could be refused, so this setter cannot fail.
  return "";
}
// Two steps, because the flag lies in a member of Optionen: Teil picks the part, such as lesart or
// bericht, and Feld the flag inside it. Teil and Feld have to fit together, else the table does
// not compile.
template <auto Teil, auto Feld>
std::string schalteIn(const char* /*argument*/, Optionen& optionen) {
  (optionen.*Teil).*Feld = true;
  return "";
}

// The setters of the options with an argument, each with its message.

// "" where the argument was read, else the message: was, the argument, and what would do.
std::string gelesenOder(bool gelesen, const char* was, const char* argument,
                        const std::string& grund) {
  // argument may be nullptr for an option whose argument can be left out, but its callers then
  // pass gelesen as true, and the conditional never touches argument on that side. A new caller
  // has to keep to this. The message reads: was, the argument in quotes, a colon, then grund.
  return gelesen ? "" : std::string(was) + " „" + sichtbar(argument) + "“: " + grund;
}

// leseSpalten words its own message, so gelesenOder is not needed; fehler starts empty and is
// passed on as it was left.
std::string setzeSpalten(const char* argument, Optionen& optionen) {
  std::string fehler;
  leseSpalten(argument, optionen.lesart, fehler);
  return fehler;
}

// The character goes into a local first, so lesart.trennung changes only when the argument was
// read. A later -t replaces an earlier one. leseOptionen asks after the last option whether a
// character was set here, and otherwise lets the file decide.
std::string setzeTrenner(const char* argument, Optionen& optionen) {
  char zeichen = '\0';
  const bool gelesen = leseTrenner(argument, zeichen);
  if (gelesen) {
    optionen.lesart.trennung = Trennung::mit(zeichen);
  }
  // The doubled backslash is C++ spelling; the user sees \t, the two characters to type.
  return gelesenOder(gelesen, "ungültiger Trenner", argument,
                     "ein Zeichen, oder \\t für den Tabulator");
}

std::string setzeKopf(const char* argument, Optionen& optionen) {
  optionen.lesart.kopf = true;  // -K alone: the first line with content
  return argument != nullptr ? leseZeile(argument, "--kopf", optionen.lesart.kopfZeile) : "";
}

// The flag and the character are kept apart: without an argument only the flag is set and
// tausenderZeichen stays untouched.
std::string setzeTausender(const char* argument, Optionen& optionen) {
  optionen.lesart.tausender = true;  // --tausender alone: the other of ',' and '.'
  // The test for nullptr has to come first: it counts as read and keeps leseTausender from being
  // called without a text.
  return gelesenOder(
      argument == nullptr || leseTausender(argument, optionen.lesart.tausenderZeichen),
      "ungültiges Tausendertrennzeichen", argument,
      "ein Zeichen, das in keiner Zahl steht, etwa ' oder _");
}

// May run several times, each time on the same fehlwerte. leseOptionen calls leseFehlwerteWieWerte
// once all options are in, so that step sees the final lesart, whatever the order on the command
// line.
std::string setzeFehlwert(const char* argument, Optionen& optionen) {
  return gelesenOder(leseFehlwert(argument, optionen.lesart.fehlwerte), "ungültiger Fehlwert",
                     argument,
                     "ein Text, etwa -999 oder NaN, ohne Leerzeichen und Anführungszeichen");
}

// stellenGegeben is kept beside the number because the number alone does not tell: -p 6 asks for
// the same 6 digits that hold without the option.
std::string setzeStellen(const char* argument, Optionen& optionen) {
  optionen.bericht.stellenGegeben = true;
  return gelesenOder(leseZahl(argument, kHoechstensStellen, optionen.bericht.stellen),
                     "ungültige Anzahl der Stellen", argument,
                     "erlaubt sind " + alsBereich(1, kHoechstensStellen));
}

// Without an argument klassen is not written, so --histogramm=20 followed by --histogramm keeps
// 20. The limit in the check and the one in the message are the same constant.
std::string setzeHistogramm(const char* argument, Optionen& optionen) {
  optionen.bericht.histogramm = true;
  constexpr int kHoechstens = Histogramm::kHoechstensKlassen;
  return gelesenOder(
      argument == nullptr || leseZahl(argument, kHoechstens, optionen.bericht.klassen),
      "ungültige Anzahl der Klassen", argument, "erlaubt sind " + alsBereich(1, kHoechstens));
}

std::string setzeQuantile(const char* argument, Optionen& optionen) {
  optionen.bericht.statistik = true;  // the quantiles come with the other figures
  return leseQuantile(argument, optionen.bericht.quantile);
}

// The message lists kFormatwoerter, the same words the table entry of --ausgabe carries, so a new
// format word shows up in both.
std::string setzeAusgabe(const char* argument, Optionen& optionen) {
  return gelesenOder(leseFormat(argument, optionen.bericht.format), "ungültiges Ausgabeformat",
                     argument, "erlaubt sind " + aufgezaehlt(kFormatwoerter));
}

// --je needs --zeit, which may still follow on the command line, so nothing is refused here for
// its absence; jeGegeben records the use for the check after the last option.
std::string setzeJe(const char* argument, Optionen& optionen) {
  optionen.jeGegeben = true;
  return leseSpanne(argument, optionen.lesart.je);
}

// The help text names the limits as numbers; a limit of another width would change its line's
// wrapping, so the build stops here until the text is written for it.
static_assert(kHoechstensStellen == 17 && kStandardStellen == 6, "--stellen's help text");
static_assert(Histogramm::kHoechstensKlassen == 1000, "--histogramm's help text");

constexpr Argument kKeins = Argument::Keins;
constexpr Argument kPflicht = Argument::Pflicht;
constexpr Argument kWahl = Argument::Wahl;
constexpr Ergaenzung kNichts = Ergaenzung::Nichts;
// The command of an entry with a setter: leseOptionen reads befehl only where the setter is
// nullptr, and itself returns Bericht once all options have passed.
constexpr Befehl kBericht = Befehl::Bericht;

// getopt's value of an entry is its short letter, or 256 plus its position: ab, at position 5,
// gets 261. Positions may shift freely, since the values are worked out from the table at run
// time, but a letter may stand in one entry only, as the search takes the first match. Names that
// begin alike make abbreviations ambiguous: --h fits hilfe, help and histogramm. The entries hilfe
// and version have no setter, so they end the parsing at once: a wrong option after them goes
// unnoticed, one before them is reported.
constexpr Optionseintrag kTabelle[] = {
    {"kurz", nullptr, 'k', kKeins, "", kNichts, "",
     schalteIn<&Optionen::bericht, &Berichtsart::kurz>, kBericht,
     "nur Anzahl, Mittelwert und Streuung, ohne die Werte"},
    {"dezimalkomma", nullptr, 'd', kKeins, "", kNichts, "",
     schalteIn<&Optionen::lesart, &Lesart::dezimalkomma>, kBericht,
     "„,“ statt „.“ als Dezimalzeichen (3,2)"},
    {"spalte", nullptr, 's', kPflicht, "SPALTE", kNichts, "", setzeSpalten, kBericht,
     "die Werte der Spalte SPALTE: eine Nummer ab 1 oder, mit\n"
     "--kopf, ein Name aus der Kopfzeile; mehrmals oder als\n"
     "Liste (2,3) für einen Bericht je Spalte (hat die\n"
     "Kopfzeile SPALTE samt Komma als Namen, ist es einer)"},
    {"trenner", nullptr, 't', kPflicht, "ZEICHEN", kNichts, "", setzeTrenner, kBericht,
     "mit --spalte: ZEICHEN trennt die Felder („;“, „,“, „|“,\n"
     "\\t für den Tabulator); ohne gilt, was in der ersten\n"
     "Zeile steht: „;“, Tabulator, „|“, sonst „,“ (nicht mit\n"
     "-d ohne --kopf), sonst Folgen von Leerzeichen"},
    {"kopf", nullptr, 'K', kWahl, "ZEILE", kNichts, "", setzeKopf, kBericht,
     "die erste Zeile jeder Eingabe, die nicht leer und kein\n"
     "Kommentar ist (oder Zeile ZEILE), nennt die Spalten und\n"
     "ist kein Datensatz; Zeilen darüber werden übersprungen"},
    {"ab", nullptr, 0, kPflicht, "ZEILE", kNichts, "",
     [](const char* a, Optionen& o) { return leseZeile(a, "--ab", o.lesart.abZeile); }, kBericht,
     "der erste Datensatz steht in Zeile ZEILE"},
    {"tausender", nullptr, 0, kWahl, "ZEICHEN", kNichts, "", setzeTausender, kBericht,
     "Tausender gruppiert: 1.011,6 mit -d, sonst 1,011.6,\n"
     "auch durch geschützte Leerzeichen; oder durch ZEICHEN\n"
     "(--tausender=\"'\" für 1'011.6)"},
    {"zeichensatz", nullptr, 0, kPflicht, "NAME", kNichts, "",
     [](const char* a, Optionen& o) { return leseZeichensatz(a, o.lesart.zeichensatz); }, kBericht,
     "die Eingaben sind in NAME (ISO-8859-1, CP850, ...);\n"
     "ohne: UTF-8, UTF-16 mit BOM, sonst Windows-1252"},
    {"luecken", nullptr, 'l', kKeins, "", kNichts, "",
     schalteIn<&Optionen::lesart, &Lesart::luecken>, kBericht,
     "mit --spalte: fehlende und leere Felder überspringen"},
    {"kommentar", nullptr, 0, kPflicht, "ZEICHEN", kNichts, "",
     [](const char* a, Optionen& o) { return leseKommentar(a, o.lesart.kommentar); }, kBericht,
     "mit --spalte: jede Zeile, die mit ZEICHEN beginnt,\n"
     "ist ein Kommentar, auch zwischen den Datensätzen"},
    {"fehlwert", nullptr, 0, kPflicht, "TEXT", kNichts, "", setzeFehlwert, kBericht,
     "TEXT ist ein fehlender Wert und wird übersprungen\n"
     "(-999 auch als -999.0, NaN auch als nan); mehrmals"},
    {"blatt", nullptr, 0, kPflicht, "BLATT", kNichts, "",
     [](const char* a, Optionen& o) { return leseBlatt(a, o.lesart.blatt); }, kBericht,
     "in einer Arbeitsmappe (xlsx, ods, xls) das Blatt BLATT:\n"
     "sein Name oder seine Nummer ab 1; ohne das erste"},
    {"stellen", nullptr, 'p', kPflicht, "N", kNichts, "", setzeStellen, kBericht,
     "Zahlen mit N gültigen Stellen (1 bis 17) statt 6"},
    {"histogramm", nullptr, 0, kWahl, "KLASSEN", kNichts, "", setzeHistogramm, kBericht,
     "nach dem Bericht ein Histogramm der Werte in etwa\n"
     "KLASSEN Klassen mit runden Grenzen wie R (1 bis 1000;\n"
     "ohne KLASSEN nach Sturges: ⌈log₂ n⌉ + 1) und darunter\n"
     "ein Boxplot, so breit wie das Terminal, sonst COLUMNS,\n"
     "sonst 80 Spalten"},
    {"bild", nullptr, 0, kPflicht, "DATEI.svg", Ergaenzung::Dateien, "",
     [](const char* a, Optionen& o) { return leseBild(a, o.bericht.bild); }, kBericht,
     "jede Reihe als Histogramm mit Boxplot in das SVG-Bild\n"
     "DATEI.svg schreiben, die Reihen untereinander"},
    {"statistik", nullptr, 0, kKeins, "", kNichts, "",
     schalteIn<&Optionen::bericht, &Berichtsart::statistik>, kBericht,
     "nach dem Bericht Minimum, Maximum, Spannweite, Median,\n"
     "Quartile, Standardabweichungen (mit n und n − 1),\n"
     "Unsicherheit und 95-%-Vertrauensbereich des\n"
     "Mittelwerts (Student-t), Summe, Variationskoeffizient,\n"
     "Schiefe und Exzess (wie datamash sskew, skurt)"},
    {"quantile", nullptr, 0, kPflicht, "P[,P]...", kNichts, "", setzeQuantile, kBericht,
     "mit --statistik auch die Quantile zu den\n"
     "Wahrscheinlichkeiten P von 0 bis 1 (0.9 für 90 %)"},
    {"je-datei", nullptr, 0, kKeins, "", kNichts, "", schalte<&Optionen::jeDatei>, kBericht,
     "jede DATEI ist eine Reihe für sich, mit eigenem Bericht"},
    {"gruppe", nullptr, 0, kPflicht, "SPALTE", kNichts, "",
     [](const char* a, Optionen& o) { return leseGruppe(a, false, o.lesart); }, kBericht,
     "mit --spalte: eine Reihe je Wert der Spalte SPALTE\n"
     "(etwa je Sensor), in der Folge, in der die Werte zuerst\n"
     "kommen; mehrmals: ein Schlüssel aus mehreren Spalten"},
    {"zeit", nullptr, 0, kPflicht, "SPALTE", kNichts, "",
     [](const char* a, Optionen& o) { return leseGruppe(a, true, o.lesart); }, kBericht,
     "mit --spalte: eine Reihe je Stunde, Tag, ISO-Woche,\n"
     "Monat oder Jahr der Zeitstempel in SPALTE\n"
     "(2026-12-22T13:05, 22.12.2026 13:05), in ihrer eigenen\n"
     "Zeit, ohne Zeitzonen umzurechnen"},
    {"je", nullptr, 0, kPflicht, "", Ergaenzung::Woerter, kSpannenwoerter, setzeJe, kBericht, ""},
    {"zeitformat", nullptr, 0, kPflicht, "FORMAT", kNichts, "",
     [](const char* a, Optionen& o) { return leseZeitformat(a, o.lesart.zeitformat); }, kBericht,
     "die Zeitstempel im Format FORMAT von strptime(3)\n"
     "(etwa %m/%d/%y %I:%M:%S %p)"},
    {"vergleich", nullptr, 0, kKeins, "", kNichts, "",
     schalteIn<&Optionen::bericht, &Berichtsart::vergleich>, kBericht,
     "jede Reihe nach der ersten mit der ersten vergleichen:\n"
     "Differenz der Mittelwerte, ihr 95-%-Vertrauensbereich\n"
     "und ob sie sich unterscheiden (Welch-t-Test); braucht\n"
     "zwei Reihen oder mehr (Spalten oder --je-datei)"},
    {"ausgabe", nullptr, 0, kPflicht, "FORMAT", Ergaenzung::Woerter, kFormatwoerter, setzeAusgabe,
     kBericht,
     "statt des Berichts eine Zeile je Reihe für Skripte und\n"
     "Tabellen: tsv, csv (Semikolon, Dezimalkomma, UTF-8 mit\n"
     "BOM), json oder jsonl (ein Objekt je Zeile); Zahlen\n"
     "genau, mit -p auf N Stellen"},
    {"still", nullptr, 0, kKeins, "", kNichts, "", schalte<&Optionen::still>, kBericht,
     "keine Fortschrittsanzeige (sonst steht nach einer\n"
     "Sekunde auf einem Terminal, wie viel gelesen ist und\n"
     "wie lange es noch dauert)"},
    {"hilfe", "help", 'h', kKeins, "", kNichts, "", nullptr, Befehl::Hilfe,
     "diese Hilfe zeigen und beenden"},
    {"version", nullptr, 0, kKeins, "", kNichts, "", nullptr, Befehl::Version,
     "die Version zeigen und beenden"},
};

}  // namespace

// Hands out a view, a pointer and a count, not a copy. The table lives as long as the program, so
// callers may keep pointers to its entries and names, as getopt's array does.
Optionsliste optionstabelle() { return {std::begin(kTabelle), std::size(kTabelle)}; }

}  // namespace messreihe
