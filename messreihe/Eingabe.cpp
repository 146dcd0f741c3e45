#include "Eingabe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "Leser.h"

namespace messreihe {

namespace {

// Tokens anywhere, or records with their selected fields: the one parser of an input or a piece.
class Zerleger {
 public:
  Zerleger(const Lesart& lesart, const Spaltenwahl& wahl) {
    const char dezimalzeichen = lesart.dezimalkomma ? ',' : '.';
    if (lesart.spalten.empty()) {
      leser.emplace(lesart.dezimalkomma);
    } else {
      satzleser.emplace(Satzart{lesart.felder, dezimalzeichen, lesart.luecken}, wahl);
    }
  }

  bool lies(std::string_view block, Werte& werte) {
    return leser ? leser->lies(block, werte.front()) : satzleser->lies(block, werte);
  }
  bool ende(Werte& werte) { return leser ? leser->ende(werte.front()) : satzleser->ende(werte); }
  [[nodiscard]] const Ablehnung& ablehnung() const {
    return leser ? leser->ablehnung() : satzleser->ablehnung();
  }
  [[nodiscard]] std::size_t zeile() const { return leser ? leser->zeile() : satzleser->zeile(); }

 private:
  std::optional<Leser> leser;
  std::optional<Satzleser> satzleser;
};

// Room for bytes, left uninitialised: a short input touches only the pages it fills, however
// large a block may be.
class Puffer {
 public:
  explicit Puffer(std::size_t groesse = 0) { mindestens(groesse); }
  void mindestens(std::size_t groesse) {
    if (platz < groesse) {
      bytes.reset(new char[groesse]);
      platz = groesse;
    }
  }
  [[nodiscard]] char* data() const { return bytes.get(); }

 private:
  std::unique_ptr<char[]> bytes;
  std::size_t platz = 0;
};

// Whole lines of input, and what reading them gave.
struct Stueck {
  Puffer text;  // room for what a block left open and the next block
  std::size_t laenge = 0;
  Werte werte;
  bool angenommen = true;
  Ablehnung grund;
  std::size_t zeilenenden = 0;
};

void liesStueck(Stueck& stueck, const Lesart& lesart, const Spaltenwahl& wahl) {
  stueck.werte.resize(std::max<std::size_t>(lesart.spalten.size(), 1));
  for (std::vector<double>& spalte : stueck.werte) {
    spalte.clear();
  }
  Zerleger zerleger(lesart, wahl);
  const std::string_view text(stueck.text.data(), stueck.laenge);
  stueck.angenommen = zerleger.lies(text, stueck.werte) && zerleger.ende(stueck.werte);
  stueck.grund = zerleger.ablehnung();
  stueck.zeilenenden = zerleger.zeile() - 1;
}

// Finds the first line of an input that is neither empty nor a comment, byte by byte as the
// input is read, on the reading thread, so that it is known before any piece after it is
// parsed. As a header it is also blanked out: the parsers then see an empty line, and every line
// keeps its number.
class ErsteZeile {
 public:
  // trenner: a separator of the records' own, which is no blank then, as for the record reader.
  ErsteZeile(bool alsKopf, char trenner) : kopf(alsKopf), feldtrenner(trenner) {}

  void sieh(char* text, std::size_t laenge) {
    for (std::size_t i = 0; i < laenge && zustand != Zustand::Fertig; ++i) {
      const char zeichen = text[i];
      if (zeichen == '\n') {
        zustand = zustand == Zustand::Inhalt ? Zustand::Fertig : Zustand::Zeilenanfang;
        nummer += zustand == Zustand::Fertig ? 0 : 1;
        continue;
      }
      if (zustand == Zustand::Zeilenanfang && !leerAmAnfang(zeichen, feldtrenner)) {
        zustand = zeichen == '#' ? Zustand::Kommentar : Zustand::Inhalt;
      }
      if (zustand == Zustand::Inhalt && kopf) {
        if (inhalt.size() <= Satzleser::kMaxZeilenLaenge) {
          inhalt += zeichen;
        }
        text[i] = ' ';
      }
    }
  }

  // The input has ended: a line without a line end is whole all the same.
  void ende() {
    if (zustand == Zustand::Inhalt) {
      zustand = Zustand::Fertig;
    }
  }

  [[nodiscard]] bool gefunden() const { return zustand == Zustand::Fertig; }
  // A header that has passed the length of a line, with its end still to come.
  [[nodiscard]] bool zuLang() const { return inhalt.size() > Satzleser::kMaxZeilenLaenge; }
  [[nodiscard]] std::size_t zeile() const { return nummer; }
  [[nodiscard]] const std::string& text() const { return inhalt; }

 private:
  enum class Zustand : unsigned char { Zeilenanfang, Kommentar, Inhalt, Fertig };
  const bool kopf;
  const char feldtrenner;
  Zustand zustand = Zustand::Zeilenanfang;
  std::size_t nummer = 1;
  std::string inhalt;
};

bool wieEinName(const Ablehnung& grund) {
  const auto erstes = static_cast<unsigned char>(grund.anzeige.empty() ? '0' : grund.anzeige[0]);
  return (erstes >= 'A' && erstes <= 'Z') || (erstes >= 'a' && erstes <= 'z') || erstes == '"' ||
         (erstes == '\\' && grund.anzeige.rfind("\\xc", 0) == 0);  // a letter in UTF-8
}

// The field that the header names so, from 0, into feld; "" when there is one, else what is
// wrong: no such name, or two fields of that name, between which only a number can choose.
std::string findeName(const std::vector<std::string>& namen, const std::string& name,
                      std::size_t& feld) {
  const auto gefunden = std::find(namen.begin(), namen.end(), name);
  if (gefunden == namen.end()) {
    std::string vorhanden;
    for (const std::string& vorhandener : namen) {
      vorhanden += (vorhanden.empty() ? "„" : ", „") + sichtbar(vorhandener) + "“";
    }
    return "keine Spalte „" + sichtbar(name) + "“ in der Kopfzeile; " +
           (namen.empty() ? "sie ist leer" : "sie hat " + vorhanden);
  }
  const auto zweites = std::find(gefunden + 1, namen.end(), name);
  if (zweites != namen.end()) {
    return "Spalte „" + sichtbar(name) + "“ steht zweimal in der Kopfzeile, als Spalte " +
           std::to_string(gefunden - namen.begin() + 1) + " und " +
           std::to_string(zweites - namen.begin() + 1) + "; eine Nummer wählt eine davon";
  }
  feld = static_cast<std::size_t>(gefunden - namen.begin());
  return "";
}

// What a header line says of the selected columns: the field of each name, and the name of each
// column, for the messages. "" when it does, else what is wrong.
std::string loeseKopf(const std::string& kopfzeile, const Lesart& lesart, Spaltenwahl& wahl) {
  if (kopfzeile.size() > Satzleser::kMaxZeilenLaenge) {
    return "die Kopfzeile ist länger als 1 MiB";
  }
  std::vector<std::string> namen;
  std::string fehler;
  if (!teileZeile(kopfzeile, lesart.felder, namen, fehler)) {
    return "Kopfzeile: " + fehler;
  }
  for (std::size_t i = 0; i < lesart.spalten.size(); ++i) {
    const Spaltenangabe& spalte = lesart.spalten[i];
    if (spalte.nummer == 0) {
      std::string falsch = findeName(namen, spalte.name, wahl.felder[i]);
      if (!falsch.empty()) {
        return falsch;
      }
    }
    wahl.namen[i] = wahl.felder[i] < namen.size() ? namen[wahl.felder[i]] : "";
  }
  return "";
}

// Why a token or a record was refused, as the message says it after file and line.
std::string warum(const Ablehnung& grund, const Lesart& lesart, const Spaltenwahl& wahl,
                  bool ersteZeileMitInhalt) {
  // Only a refusal of a record names its column; wahl is looked at only then, since a refusal
  // before the header (a line too long) may be worded while the header is being read.
  const auto spalte = [&] {
    return lesart.spalten.empty() ? std::string() : spaltenName(wahl, grund.spalte);
  };
  switch (grund.art) {
    case Ablehnung::Art::KeinMesswert: {
      std::string text = (lesart.spalten.empty() ? "" : spalte() + ": ") + "kein Messwert: „" +
                         grund.anzeige + (grund.gekuerzt ? "…" : "") + "“";
      if (grund.kommaOhneOption) {
        text += " (Dezimalkomma? Option --dezimalkomma)";
      } else if (!lesart.kopf && grund.erstesInZeile && ersteZeileMitInhalt && wieEinName(grund)) {
        text += " (Kopfzeile? Option --kopf)";
      }
      return text;
    }
    case Ablehnung::Art::KeineSpalte:
      return "keine " + spalte();
    case Ablehnung::Art::SpalteLeer:
      return spalte() + " ist leer";
    case Ablehnung::Art::Anfuehrung:
      return grund.grund;
    case Ablehnung::Art::ZeileZuLang:
      return "die Zeile ist länger als 1 MiB";
  }
  return "";
}

// An open input, closed with it unless it is standard input.
class Datei {
 public:
  explicit Datei(const std::string& name)
      : nummer(name == "-" ? STDIN_FILENO : oeffne(name)),
        eigene(name != "-"),
        grund(nummer < 0 ? errno : 0) {}
  Datei(const Datei&) = delete;
  Datei& operator=(const Datei&) = delete;
  ~Datei() {
    if (eigene && nummer >= 0) {
      close(nummer);
    }
  }
  [[nodiscard]] bool offen() const { return nummer >= 0; }
  // Why it could not be opened: errno of the open.
  [[nodiscard]] int oeffnungsFehler() const { return grund; }

  // open(2), tried again when a signal interrupts it (a FIFO's open waits for its writer).
  static int oeffne(const std::string& name) {
    for (;;) {
      const int geoeffnet = open(name.c_str(), O_RDONLY | O_CLOEXEC);
      if (geoeffnet >= 0 || errno != EINTR) {
        return geoeffnet;
      }
    }
  }

  // Its size when it is a plain file, else 0.
  [[nodiscard]] std::size_t groesse() const {
    struct stat daten {};
    return fstat(nummer, &daten) == 0 && S_ISREG(daten.st_mode)
               ? static_cast<std::size_t>(daten.st_size)
               : 0;
  }

  // As read(2), but goes on when a signal interrupts, and waits for the data of an input that
  // was opened non-blocking (a shell may hand one on as standard input).
  ssize_t lies(char* ziel, std::size_t groesse) const {
    for (;;) {
      const ssize_t n = read(nummer, ziel, groesse);
      if (n >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        return n;
      }
      if (errno != EINTR) {
        pollfd warte{nummer, POLLIN, 0};
        if (poll(&warte, 1, -1) < 0 && errno != EINTR) {
          return -1;
        }
      }
    }
  }

 private:
  int nummer;
  bool eigene;
  int grund;
};

// Reads one input in blocks. Whole lines go on the band to be parsed while the next block is
// read; what follows the last line end is kept for the next piece. A line longer than a block
// would have to be gathered whole, so from such a line on the rest of the input is read in
// order, block by block, on this thread. The first line with content is looked at here, before
// any piece after it is handed on: it may be the header that says where the columns are.
class DateiLeser {
 public:
  // helfer: the threads that parse at most; none is worth starting for a file of one piece.
  DateiLeser(const std::string& datei, const Lesart& art,
             const std::function<void(const Werte&)>& ziel, std::size_t helfer)
      : anzeige(sichtbar(datei)),
        lesart(art),
        blockGroesse(std::max<std::size_t>(lesart.blockGroesse, 1)),
        nimm(ziel),
        rest(std::max<std::size_t>(blockGroesse, 3)),  // room for a byte order mark, too
        ersteZeile(lesart.kopf, lesart.spalten.empty() ? '\0' : lesart.felder.trenner),
        band(
            2 * helfer + 1, [this](Stueck& s) { liesStueck(s, lesart, wahl); }, helfer,
            lesart.start) {
    for (const Spaltenangabe& spalte : lesart.spalten) {  // numbers; names come with the header
      wahl.felder.push_back(spalte.nummer > 0 ? spalte.nummer - 1 : Spaltenwahl::kUngenannt);
      wahl.namen.emplace_back(spalte.name);
    }
  }

  // "" when the whole input is values, else the message for the first that is not.
  std::string lies(const Datei& datei) {
    if (!datei.offen()) {
      return anzeige + ": " + std::strerror(datei.oeffnungsFehler());
    }
    if (!ueberspringeBom(datei)) {
      return anzeige + ": " + std::strerror(errno);
    }
    dateiGroesse = datei.groesse();
    Erzeugt erzeugt;
    {
      // A plain file of some size is read on a thread of its own, so that reading overlaps
      // taking the values. Anything else is read here: a read from a pipe or a terminal may
      // wait for ever, and a refusal must not wait with it.
      const bool eigenerFaden = dateiGroesse > 4 * blockGroesse && lesart.faeden > 0;
      const Erzeuger erzeuger(*this, datei, erzeugt, eigenerFaden);
      if (erzeuger.laeuft()) {
        while (band.warteStueck()) {
          if (!nimmAeltestes()) {
            break;
          }
        }
      } else {
        erzeugt = erzeuge(datei, true);
      }
    }
    if (erzeugt.ausnahme) {
      std::rethrow_exception(erzeugt.ausnahme);
    }
    // What was handed over comes first, a refusal in it before whatever ended the reading.
    if (!meldung.empty() || !nimmAlle()) {
      return meldung;
    }
    switch (erzeugt.art) {
      case Gefuellt::Lesefehler:
        return anzeige + ": " + std::strerror(erzeugt.fehler);
      case Gefuellt::LangeZeile:
        return liesSeriell(datei, *erzeugt.stueck);
      case Gefuellt::Zeilen:  // stopped by a refusal, or by the header
      case Gefuellt::Ende:
        return kopfMeldung;
    }
    return "";
  }

  [[nodiscard]] const Spaltenwahl& spalten() const { return wahl; }
  // Whether the input had a header, which then named the columns.
  [[nodiscard]] bool hatteKopf() const { return lesart.kopf && ersteZeile.gefunden(); }

 private:
  enum class Gefuellt { Zeilen, Ende, Lesefehler, LangeZeile };

  // How the reading of the pieces ended.
  struct Erzeugt {
    Gefuellt art = Gefuellt::Zeilen;
    int fehler = 0;               // with Lesefehler: errno
    Stueck* stueck = nullptr;     // with LangeZeile: what is read of the long line
    std::exception_ptr ausnahme;  // thrown on the producer's own thread
  };

  // Runs erzeuge on a thread of its own, if one can be had, for as long as it lives; on any way
  // out it stops the producer and waits for it.
  class Erzeuger {
   public:
    Erzeuger(DateiLeser& fuer, const Datei& datei, Erzeugt& ergebnis, bool eigenerFaden)
        : leser(fuer) {
      if (!eigenerFaden) {
        return;
      }
      try {
        faden = leser.lesart.start([&fuer, &datei, &ergebnis] {
          try {
            ergebnis = fuer.erzeuge(datei, false);
          } catch (...) {
            ergebnis.ausnahme = std::current_exception();
          }
          fuer.band.schliesse();
        });
      } catch (const std::system_error&) {
        // No thread to be had: the reading thread reads, too.
      }
    }
    Erzeuger(const Erzeuger&) = delete;
    Erzeuger& operator=(const Erzeuger&) = delete;
    ~Erzeuger() {
      if (faden.joinable()) {
        leser.band.halteAn();
        faden.join();
      }
    }
    [[nodiscard]] bool laeuft() const { return faden.joinable(); }

   private:
    DateiLeser& leser;
    std::thread faden;
  };

  // Reads pieces and hands them over, until the input ends or the consumer stops it. allein:
  // on the consuming thread itself, which then takes back the oldest piece when the band is
  // full; else on a thread of its own, which waits for a free place.
  Erzeugt erzeuge(const Datei& datei, bool allein) {
    for (;;) {
      if (allein ? band.voll() && !nimmAeltestes() : !band.wartePlatz()) {
        return {};
      }
      Stueck& stueck = band.naechstes();
      const Gefuellt gefuellt = fuelle(datei, stueck);
      const int grund = errno;
      if (!sieh(stueck.text.data(), stueck.laenge, gefuellt == Gefuellt::Ende)) {
        return {};
      }
      if (gefuellt == Gefuellt::Zeilen || (gefuellt == Gefuellt::Ende && stueck.laenge > 0)) {
        band.gib();
      }
      if (gefuellt != Gefuellt::Zeilen) {
        return {gefuellt, grund, &stueck, nullptr};
      }
    }
  }

  // A UTF-8 byte order mark, as spreadsheets write it before CSV: left out. What else the first
  // three bytes are stays for the first piece.
  bool ueberspringeBom(const Datei& datei) {
    while (restLaenge < 3) {
      const ssize_t n = datei.lies(rest.data() + restLaenge, 3 - restLaenge);
      if (n < 0) {
        return false;
      }
      if (n == 0) {
        break;
      }
      restLaenge += static_cast<std::size_t>(n);
    }
    if (restLaenge == 3 && std::memcmp(rest.data(), "\xef\xbb\xbf", 3) == 0) {
      restLaenge = 0;
    }
    return true;
  }

  // Fills a piece with what the last one left over and reads behind it, so that the block needs
  // no copy, until a line ends in it.
  Gefuellt fuelle(const Datei& datei, Stueck& stueck) {
    stueck.text.mindestens(2 * blockGroesse + 3);
    std::copy_n(rest.data(), restLaenge, stueck.text.data());
    stueck.laenge = std::exchange(restLaenge, 0);
    for (;;) {
      char* const neu = stueck.text.data() + stueck.laenge;
      const ssize_t n = datei.lies(neu, blockGroesse);
      if (n <= 0) {
        return n == 0 ? Gefuellt::Ende : Gefuellt::Lesefehler;
      }
      const auto gelesen = static_cast<std::size_t>(n);
      const auto* letztes = static_cast<const char*>(memrchr(neu, '\n', gelesen));
      if (letztes != nullptr) {
        const char* const ende = neu + gelesen;
        restLaenge = static_cast<std::size_t>(ende - letztes - 1);
        std::copy(letztes + 1, ende, rest.data());
        stueck.laenge = static_cast<std::size_t>(letztes + 1 - stueck.text.data());
        return Gefuellt::Zeilen;
      }
      stueck.laenge += gelesen;
      if (stueck.laenge > blockGroesse) {
        return Gefuellt::LangeZeile;
      }
    }
  }

  // Looks for the first line with content in text, until it is found; with --kopf, takes the
  // header from it. False, with kopfMeldung, when the header does not do.
  bool sieh(char* text, std::size_t laenge, bool amEnde) {
    if (ersteZeile.gefunden()) {
      return true;
    }
    ersteZeile.sieh(text, laenge);
    if (amEnde) {
      ersteZeile.ende();
    }
    // A header is refused once it is too long, without waiting for an end that may never come.
    return !lesart.kopf || (!ersteZeile.gefunden() && !ersteZeile.zuLang()) || nimmKopf();
  }

  bool nimmKopf() {
    const std::string fehler = loeseKopf(ersteZeile.text(), lesart, wahl);
    if (!fehler.empty()) {
      kopfMeldung = anzeige + ':' + std::to_string(ersteZeile.zeile()) + ": " + fehler;
    }
    return fehler.empty();
  }

  // Takes a piece back and its values on; false, with the message, at a refusal.
  bool nimmStueck(const Stueck& stueck) {
    schaetze(stueck);
    return uebernimm(stueck.werte, stueck.angenommen, stueck.grund, stueck.zeilenenden);
  }

  bool nimmAeltestes() {
    return band.nimmAeltestes([this](const Stueck& stueck) { return nimmStueck(stueck); });
  }
  bool nimmAlle() {
    return band.nimmAlle([this](const Stueck& stueck) { return nimmStueck(stueck); });
  }

  // From the first piece of a plain file: how many values the file holds, as far as the piece
  // tells, so that the series can make room for them at once.
  void schaetze(const Stueck& stueck) {
    if (geschaetzt || !lesart.erwarte || dateiGroesse == 0 || stueck.laenge == 0) {
      return;
    }
    geschaetzt = true;
    std::size_t werte = 0;
    for (const std::vector<double>& spalte : stueck.werte) {
      werte = std::max(werte, spalte.size());
    }
    // A little more than the piece's share, and at most a value every two bytes, should the
    // piece mislead.
    constexpr double kSpielraum = 1.05;
    const double anzahl = static_cast<double>(werte) * kSpielraum *
                          static_cast<double>(dateiGroesse) / static_cast<double>(stueck.laenge);
    lesart.erwarte(std::min(static_cast<std::size_t>(anzahl), dateiGroesse / 2));
  }

  bool uebernimm(const Werte& werte, bool angenommen, const Ablehnung& grund,
                 std::size_t zeilenenden) {
    nimm(werte);
    if (!angenommen) {
      meldung = abgelehnt(grund);
      return false;
    }
    zeilenVorher += zeilenenden;
    return true;
  }

  // Reads on from the start of a long line, with nothing left on the band.
  std::string liesSeriell(const Datei& datei, Stueck& stueck) {
    Zerleger zerleger(lesart, wahl);
    std::size_t laenge = stueck.laenge;
    for (;;) {
      stueck.werte.assign(std::max<std::size_t>(lesart.spalten.size(), 1), {});
      const std::string_view block(stueck.text.data(), laenge);
      const bool angenommen =
          block.empty() ? zerleger.ende(stueck.werte) : zerleger.lies(block, stueck.werte);
      if (!uebernimm(stueck.werte, angenommen, zerleger.ablehnung(), 0)) {
        return meldung;
      }
      if (block.empty()) {
        return "";
      }
      const ssize_t n = datei.lies(stueck.text.data(), blockGroesse);
      if (n < 0) {
        return anzeige + ": " + std::strerror(errno);
      }
      laenge = static_cast<std::size_t>(n);
      if (!sieh(stueck.text.data(), laenge, n == 0)) {
        return kopfMeldung;
      }
    }
  }

  [[nodiscard]] std::string abgelehnt(const Ablehnung& grund) const {
    const std::size_t zeile = zeilenVorher + grund.zeile;
    // A value refused means the first line with content was found before its piece was handed
    // over; any other refusal may come while the reading thread still looks for that line.
    const bool ersteZeileMitInhalt =
        grund.art == Ablehnung::Art::KeinMesswert && zeile == ersteZeile.zeile();
    return anzeige + ':' + std::to_string(zeile) + ": " +
           warum(grund, lesart, wahl, ersteZeileMitInhalt);
  }

  const std::string anzeige;  // the name as a message shows it
  const Lesart& lesart;
  const std::size_t blockGroesse;
  const std::function<void(const Werte&)>& nimm;
  Puffer rest;  // what follows the last line end read
  std::size_t restLaenge = 0;
  std::size_t zeilenVorher = 0;  // line ends before the next piece to take back
  std::size_t dateiGroesse = 0;  // of a plain file
  bool geschaetzt = false;
  std::string meldung;
  std::string kopfMeldung;
  ErsteZeile ersteZeile;
  Spaltenwahl wahl;  // as this input has the columns; set before a piece with records goes out
  Fliessband<Stueck> band;
};

// A plain file that is one piece at most: it gains nothing from helpers of its own, so such
// files are read whole on helpers side by side, and their values put back in input order. Many
// small files then cost what their bytes cost.
struct KleineDatei {
  const std::string* name = nullptr;
  Werte werte;
  Spaltenwahl wahl;
  bool hatteKopf = false;
  std::string meldung;
};

bool istKlein(const std::string& name, std::size_t blockGroesse) {
  struct stat daten {};
  return name != "-" && stat(name.c_str(), &daten) == 0 && S_ISREG(daten.st_mode) &&
         daten.st_size > 0 && static_cast<std::size_t>(daten.st_size) <= blockGroesse;
}

// Reads the inputs one after the other, each as a DateiLeser; erste, if given, gets the columns
// as the first input with a header names them.
class Eingaben {
 public:
  Eingaben(const Lesart& art, const std::function<void(const Werte&)>& ziel, Spaltenwahl* wahl)
      : lesart(art),
        fuerKleine(ohneSchaetzung(art)),
        nimm(ziel),
        erste(wahl),
        kleinBand(
            2 * art.faeden + 1, [this](KleineDatei& datei) { liesKlein(datei); }, art.faeden,
            art.start) {}

  std::string eine(const std::string& name) {
    const Datei datei(name);
    DateiLeser leser(name, lesart, nimm, lesart.faeden);
    std::string meldung = leser.lies(datei);
    merke(leser.spalten(), leser.hatteKopf());
    return meldung;
  }

  // Inputs that are small plain files, one after the other.
  struct Folge {
    const std::string* von;
    const std::string* bis;
  };

  std::string kleine(Folge folge) {
    std::string meldung;
    const auto nimmDatei = [&](const KleineDatei& datei) {
      merke(datei.wahl, datei.hatteKopf);
      std::size_t anzahl = 0;
      for (const std::vector<double>& spalte : datei.werte) {
        anzahl = std::max(anzahl, spalte.size());
      }
      if (lesart.erwarte) {
        lesart.erwarte(anzahl);
      }
      nimm(datei.werte);
      meldung = datei.meldung;
      return meldung.empty();
    };
    for (const std::string* name = folge.von; name != folge.bis; ++name) {
      if (kleinBand.voll() && !kleinBand.nimmAeltestes(nimmDatei)) {
        return meldung;
      }
      kleinBand.naechstes().name = name;
      kleinBand.gib();
    }
    kleinBand.nimmAlle(nimmDatei);
    return meldung;
  }

 private:
  // On a helper, the series cannot be told what to expect; the count is exact once read.
  static Lesart ohneSchaetzung(const Lesart& art) {
    Lesart kopie = art;
    kopie.erwarte = nullptr;
    return kopie;
  }

  void liesKlein(KleineDatei& datei) const {
    datei.werte.assign(std::max<std::size_t>(lesart.spalten.size(), 1), {});
    const std::function<void(const Werte&)> sammle = [&datei](const Werte& werte) {
      for (std::size_t k = 0; k < werte.size(); ++k) {
        datei.werte[k].insert(datei.werte[k].end(), werte[k].begin(), werte[k].end());
      }
    };
    const Datei offen(*datei.name);
    DateiLeser leser(*datei.name, fuerKleine, sammle, 0);
    datei.meldung = leser.lies(offen);
    datei.wahl = leser.spalten();
    datei.hatteKopf = leser.hatteKopf();
  }

  // An input without a header (empty, or comments only) names no column; a later one may.
  void merke(const Spaltenwahl& wahl, bool hatteKopf) {
    if (erste != nullptr && !benannt) {
      *erste = wahl;
      benannt = hatteKopf;
    }
  }

  const Lesart& lesart;
  const Lesart fuerKleine;
  const std::function<void(const Werte&)>& nimm;
  Spaltenwahl* erste;
  bool benannt = false;  // erste holds what a header said
  Fliessband<KleineDatei> kleinBand;
};

}  // namespace

std::string spaltenName(const Spaltenwahl& wahl, std::size_t spalte) {
  if (wahl.felder[spalte] == Spaltenwahl::kUngenannt) {
    return "Spalte „" + sichtbar(wahl.namen[spalte]) + "“";
  }
  std::string text = "Spalte " + std::to_string(wahl.felder[spalte] + 1);
  if (!wahl.namen[spalte].empty()) {
    text += " („" + sichtbar(wahl.namen[spalte]) + "“)";
  }
  return text;
}

std::string leseEingaben(const std::vector<std::string>& dateien, const Lesart& lesart,
                         const std::function<void(const Werte&)>& nimm, Spaltenwahl* erste) {
  Eingaben eingaben(lesart, nimm, erste);
  for (std::size_t i = 0; i < dateien.size();) {
    std::size_t ende = i;  // the small plain files from i on
    while (ende < dateien.size() && istKlein(dateien[ende], lesart.blockGroesse)) {
      ++ende;
    }
    std::string meldung;
    if (ende > i) {
      meldung = eingaben.kleine({&dateien[i], dateien.data() + ende});
      i = ende;
    } else {
      meldung = eingaben.eine(dateien[i]);
      ++i;
    }
    if (!meldung.empty()) {
      return meldung;
    }
  }
  return "";
}

}  // namespace messreihe
