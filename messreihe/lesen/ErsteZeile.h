#ifndef MESSREIHE_LESEN_ERSTEZEILE_H
#define MESSREIHE_LESEN_ERSTEZEILE_H

#include <cstddef>
#include <string>
#include <vector>

#include "lesen/Lesart.h"

namespace messreihe {

// Finds the first line of an input that is neither empty nor a comment, byte by byte as the
// input is read, on the reading thread, so that it is known before any piece after it is
// parsed. As a header it is also blanked out: the parsers then see an empty line, and every line
// keeps its number. Where its text is wanted (a header, or a line to find the separator on),
// comments before it are blanked too, so that no separator found later can make one a record.
//
// Lines can also be skipped unread, blanked whatever they hold: those above a given line, where
// the header or (without one) the records begin, and those between the header and the first
// record.
class ErsteZeile {
 public:
  struct Vorgabe {
    bool kopf = false;     // the line is a header
    bool sammeln = false;  // its text is wanted all the same
    // How the records split; only a byte of their own (no blank then) is known in advance.
    Trennung trennung = Trennung::ausDatei();
    std::size_t zeile = 0;  // the line it is, from 1; 0: the first with content
    std::size_t davor = 0;  // lines above this one, from 1, are skipped
    std::size_t ab = 0;     // lines after the header and above this one are skipped
    bool danach = false;    // the lines after the header are gathered, should it lack a name
    // The byte that starts a comment above the line, after blanks; 0 for none. Unless erklaert
    // (--kommentar), a '#' followed by a separator starts a header's first name instead ("#" of
    // a row-number column), and a header given by its line is read without a leading '#'.
    char kommentar = '#';
    bool erklaert = false;
    bool tabelle = false;  // records: comments above the first line are blanked out too
  };

  // The most lines after the header that are gathered.
  static constexpr std::size_t kDanach = 100;

  explicit ErsteZeile(const Vorgabe& wie) : art(wie), sammle(wie.kopf || wie.sammeln) {}

  void sieh(char* text, std::size_t laenge);

  // The input has ended: a line without a line end is whole all the same.
  void ende() {
    if (zustand == Zustand::Raute) {
      entscheideRaute('\n');
    }
    if (zustand == Zustand::Inhalt) {
      zustand = Zustand::Fertig;
    }
    if (sammeltDanach() && !laufend.empty()) {
      danach.push_back(std::move(laufend));
    }
    danachFertig = true;
  }

  [[nodiscard]] bool gefunden() const { return zustand == Zustand::Fertig; }
  // Where a quote inside an unquoted field of the header would join its line to the next, as a
  // count of quotes would have it: that line, which ends the header refused; 0 where none does.
  [[nodiscard]] std::size_t verbindendeZeile() const { return verbindend; }
  // Found, and every line to skip after it skipped: nothing more to look at.
  [[nodiscard]] bool erledigt() const {
    return gefunden() && naechste >= art.ab && !sammeltDanach();
  }
  // The lines after the header are still being gathered.
  [[nodiscard]] bool sammeltDanach() const { return art.danach && !danachFertig; }
  // Those gathered, from the line after the header on, each without its line end.
  [[nodiscard]] const std::vector<std::string>& zeilenDanach() const { return danach; }
  // The lines the input had, where it ended before the line asked for.
  [[nodiscard]] std::size_t zeilen() const { return nummer - (zeileBegonnen ? 0 : 1); }
  // A header that has passed the length of a line, with its end still to come.
  [[nodiscard]] bool zuLang() const { return inhalt.size() > kMaxZeilenLaenge; }
  [[nodiscard]] std::size_t zeile() const { return nummer; }
  // The line after the header, which may hold a quoted line end.
  [[nodiscard]] std::size_t ersteNachKopf() const { return nummer + kopfZeilen + 1; }
  // The last comment above the line, from 1; 0 where none was. A header commented out is one.
  [[nodiscard]] std::size_t kommentarZeile() const { return letzterKommentar; }
  // Its text after the comment byte, gathered where the line's is.
  [[nodiscard]] const std::string& kommentarText() const { return kommentar; }
  // The line, blanks at its start included; gathered only for a header or when asked to.
  [[nodiscard]] const std::string& text() const { return inhalt; }

 private:
  // Raute: a comment byte at a header's start, which the byte after it decides.
  enum class Zustand : unsigned char { Zeilenanfang, Raute, Kommentar, Inhalt, Fertig };
  // Where a header's byte stands among its fields.
  enum class Feldstand : unsigned char { Anfang, Offen, Quotiert, Geschlossen };
  void ueberspringe(char& zeichen);
  void merke(char zeichen);
  void zeilenende();
  void zeichen(char& zeichen);
  void kopfzeichen(char zeichen);
  void entscheideRaute(char zeichen);
  void beginneKommentar() {
    zustand = Zustand::Kommentar;
    letzterKommentar = nummer;
    kommentar.clear();
  }
  [[nodiscard]] bool trenntFelder(char zeichen) const;
  const Vorgabe art;
  const bool sammle;
  Zustand zustand = Zustand::Zeilenanfang;
  std::size_t nummer = 1;
  std::size_t naechste = 0;   // once found: the line being skipped up to the first record
  bool inAnfuehrung = false;  // an odd count of quotes in the header so far
  Feldstand feldstand = Feldstand::Anfang;
  std::size_t kopfZeilen = 0;  // line ends inside the header's quotes
  std::size_t verbindend = 0;
  std::size_t letzterKommentar = 0;
  std::string kommentar;
  std::string inhalt;
  bool zeileBegonnen = false;  // a byte of line nummer was seen
  std::vector<std::string> danach;
  std::string laufend;  // the line after them, so far
  std::size_t danachBytes = 0;
  bool danachFertig = false;
};

}  // namespace messreihe

#endif  // MESSREIHE_LESEN_ERSTEZEILE_H
