#ifndef MESSREIHE_LESEN_EINGABELAUF_H
#define MESSREIHE_LESEN_EINGABELAUF_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "basis/Helfer.h"
#include "basis/Lieferband.h"
#include "basis/Meldung.h"
#include "lesen/Ablehnung.h"
#include "lesen/Datei.h"
#include "lesen/Eingabe.h"
#include "lesen/Eingabeform.h"
#include "lesen/ErsteZeile.h"
#include "lesen/Kommentare.h"
#include "lesen/Kopf.h"
#include "lesen/Lesart.h"
#include "lesen/Mappenort.h"
#include "lesen/Stuecke.h"

namespace messreihe {

// What the reading of an input had decided by its first line, kept for a reading that goes on
// behind a piece of it (Lesestelle); at an input's start, only how the inputs before left it.
struct Fortsetzung {
  Lesart gegeben;  // as the reading of the input began with it
  // As its first line decided it: the separator found, the header's columns; none at an
  // input's start.
  std::shared_ptr<const Eingabeform> form;
  std::optional<ErsteZeile> ersteZeile;  // done with: found, and every line to skip skipped
};

// Reads one input in blocks. Whole lines go on the band to be parsed while the next block is
// read; what follows the last line end is kept for the next piece. A line longer than a block
// would have to be gathered whole, so from such a line on the rest of the input is read in
// order, block by block, on this thread. The first line with content is looked at here, before
// any piece after it is handed on: it may be the header that says where the columns are. From
// then on a plain file's pieces are only marked out, where nothing is left to see in their
// bytes, and read by their parsers (Stueckschneider::plane): the copy runs on every helper.
class Eingabelauf {
 public:
  // ziel must outlive it; datei is the input's name, as its messages show it. ab: a place in
  // it with a Fortsetzung, where the reading goes on, as the reading that told it had it.
  Eingabelauf(const std::string& datei, Lesart art, const Abstimmung& abstimmung, Empfaenger& ziel,
              const Lesestelle* ab = nullptr)
      : anzeige(sichtbar(datei)),
        lesart(gegebene(std::move(art), ab)),
        form(ab != nullptr ? ab->stand->form : anfangsform(lesart)),
        blockGroesse(std::max<std::size_t>(abstimmung.blockGroesse, 1)),
        faeden(abstimmung.faeden),
        empfaenger(ziel),
        zeilenVorher(ab != nullptr ? ab->zeilen : 0),
        bytesVorher(ab != nullptr ? ab->byte : 0),
        fortgesetzt(ab != nullptr),
        geschaetzt(fortgesetzt),
        ersteGesehen(fortgesetzt),
        ersteZeile(ab != nullptr ? *ab->stand->ersteZeile : ErsteZeile(ersteZeileArt(lesart))),
        // Comments are found as the first line found them, with the separator as given.
        kommentare(lesart.kommentar != 0 ? std::optional<Kommentare>(lesart) : std::nullopt),
        // A piece for each helper, one being filled and one being taken back: each piece's
        // room is fresh memory on its first use, and more in flight gained nothing.
        band(
            faeden + 2, [this](Stueck& s) { liesStueck(s, lesart); }, faeden,
            abstimmung.helfer != nullptr ? *abstimmung.helfer : ohneHelfer) {}

  // The Lesart the reading of the input began with: art, or the place's.
  static Lesart gegebene(Lesart art, const Lesestelle* ab) {
    if (ab != nullptr) {
      return ab->stand->gegeben;
    }
    return art;
  }

  // The form an input is read in until its first line tells: the separator as given, the
  // columns by number (names come with the header).
  static std::shared_ptr<const Eingabeform> anfangsform(const Lesart& lesart) {
    return std::make_shared<const Eingabeform>(
        Eingabeform{lesart.trennung, ohneKopf(lesart.spalten)});
  }

  // How the first line with content is looked for, and what is skipped around it.
  static ErsteZeile::Vorgabe ersteZeileArt(const Lesart& lesart) {
    ErsteZeile::Vorgabe art;
    art.kopf = lesart.kopf;
    art.sammeln = lesart.trennung.zuFinden();
    art.trennung = lesart.spalten.empty() ? Trennung::leerraum() : lesart.trennung;
    art.zeile = lesart.kopf ? lesart.kopfZeile : 0;
    art.davor = lesart.kopf ? lesart.kopfZeile : lesart.abZeile;
    art.ab = lesart.kopf ? lesart.abZeile : 0;
    art.danach = lesart.kopf && !lesart.spalten.empty();
    art.kommentar = lesart.kommentar != 0      ? lesart.kommentar
                    : lesart.trennung.ist('#') ? '\0'
                                               : '#';
    art.erklaert = lesart.kommentar != 0;
    art.tabelle = !lesart.spalten.empty();
    return art;
  }

  // True when the whole input, opened as datei, is values; else meldung() says why not.
  bool lies(const Datei& datei);

  [[nodiscard]] std::string meldung() const {
    const Ablehnung& grund = abgelehnt ? *abgelehnt : *kopfAbgelehnt;
    // A value refused means the first line with content was found before its piece was handed
    // over; any other refusal may come while the reading thread still looks for that line.
    const bool ersteZeileMitInhalt =
        grund.fall == Ablehnung::Fall::KeinMesswert && grund.zeile == ersteZeile.zeile();
    // A unit under the header is a row of units, when it is the first line after it.
    const bool ersterSatz = lesart.kopf && ersteZeile.gefunden() && lesart.abZeile <= grund.zeile &&
                            grund.zeile == ersteZeile.ersteNachKopf();
    const Fundort ort{anzeige,    lesart,
                      *form,      ersteZeileMitInhalt,
                      ersterSatz, ersterSatz ? ersteWerteZeile(grund.spalte) : 0};
    return ausMappe ? mappenMeldung(grund, ort, blatt) : messreihe::meldung(grund, ort);
  }

  [[nodiscard]] const Spaltenwahl& spalten() const { return form->wahl; }
  // The lists of a batch of values: one for each column as this input has them, or one.
  [[nodiscard]] std::size_t spaltenJeSchub() const {
    return std::max<std::size_t>(form->wahl.feldnummern.size(), 1);
  }
  // Whether the input had a header, which then named the columns.
  [[nodiscard]] bool hatteKopf() const { return lesart.kopf && ersteZeile.gefunden(); }
  // The input's place among those read, as the places it tells the Empfaenger have it.
  void nummeriere(std::size_t nummer) { eingabeNummer = nummer; }

 private:
  // How the reading of the pieces ended.
  struct Erzeugt {
    Stueckschneider::Gefuellt art = Stueckschneider::Gefuellt::Zeilen;
    int fehler = 0;               // with Lesefehler: errno
    Stueck* stueck = nullptr;     // with LangeZeile: what is read of the long line
    std::exception_ptr ausnahme;  // thrown on the producer's own thread
  };

  bool liesParallel(Stueckschneider& schneider, Erzeugt& erzeugt);
  Erzeugt erzeuge(Stueckschneider& schneider, bool allein);
  // Each byte read, once, before it is cut into pieces: the first line looked for, and the
  // comments declared blanked out.
  void vorher(char* text, std::size_t laenge) {
    ersteZeile.sieh(text, laenge);
    if (kommentare) {
      kommentare->sieh(text, laenge);
    }
  }
  // text nullptr: the bytes were seen as they were read.
  bool sieh(char* text, std::size_t laenge, bool amEnde);
  bool liesGanz(const Datei& datei);
  void sammleZuEnde(const Datei& datei);
  bool nimmKopf(const Trennung& trennung, Spaltenwahl& wahl);
  bool entscheideKopf();
  // How this input's records split as asked, before its first line tells: a sheet's own
  // separator, else the Lesart's (Trennung::zuFinden where it is found).
  [[nodiscard]] Trennung gefragteTrennung() const;
  [[nodiscard]] std::size_t ersteWerteZeile(std::size_t spalte) const;
  bool keineKopfzeile();
  bool nimmStueck(const Stueck& stueck);
  void sageStelle();
  bool nimmAeltestes() {
    return band.nimmAeltestes([this](const Stueck& stueck) { return nimmStueck(stueck); });
  }
  bool nimmAlle() {
    return band.nimmAlle([this](const Stueck& stueck) { return nimmStueck(stueck); });
  }
  void schaetze(const Stueck& stueck);
  bool liesSeriell(const Datei& datei, Stueck& stueck);
  // A batch as the parsers left it.
  struct Schub {
    const Werteschub& werte;
    const Fehlende& fehlend;
    const Gruppenschub& gruppen;
  };
  bool uebernimm(const Schub& schub, bool angenommen, const Ablehnung& grund,
                 std::size_t zeilenenden);
  bool lehneAb(int fehler) {
    abgelehnt.emplace();
    abgelehnt->fall = Ablehnung::Fall::Lesefehler;
    abgelehnt->fehler = fehler;
    if (offeneDatei != nullptr) {
      abgelehnt->grund = offeneDatei->fehlerText();
    }
    return false;
  }

  const std::string anzeige;  // the name as a message shows it
  const Lesart lesart;        // as given; what its first line decides is in form
  // Replaced, not changed, once the first line with content decided it (or a sheet's separator),
  // before any piece with records goes out; each piece takes the one of its hand-over.
  std::shared_ptr<const Eingabeform> form;
  const std::size_t blockGroesse;
  const std::size_t faeden;
  Empfaenger& empfaenger;
  std::size_t zeilenVorher;   // line ends before the next piece to take back
  std::uint64_t bytesVorher;  // bytes of the text before it
  const bool fortgesetzt;     // read on from a Lesestelle
  std::size_t eingabeNummer = 0;
  std::shared_ptr<const Fortsetzung> stand;  // made once, with the first place told
  std::size_t dateiGroesse = 0;              // of a plain file
  bool geschaetzt;
  bool ersteGesehen;                       // the first line with content found and looked at
  const Datei* offeneDatei = nullptr;      // the input being read
  bool ausMappe = false;                   // it is a workbook, read as a table
  std::string blatt;                       // its sheet, as a message names it
  std::optional<Ablehnung> abgelehnt;      // the input, with its line counted from its start
  std::optional<Ablehnung> kopfAbgelehnt;  // the header, which comes after what was handed over
  std::optional<Ablehnung> kopfWartet;     // its refusal, until the lines after it are gathered
  ErsteZeile ersteZeile;
  std::optional<Kommentare> kommentare;
  Helferschar ohneHelfer{0};
  Lieferband<Stueck> band;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_EINGABELAUF_H
