#include "lesen/Ablehnung.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "basis/Meldung.h"
#include "lesen/Ablehnungshinweis.h"
#include "lesen/Spaltenname.h"
#include "lesen/Zahl.h"
#include "lesen/Zeichensatz.h"

namespace messreihe {

namespace {

bool wieEinName(const Ablehnung& grund) {
  const auto erstes = static_cast<unsigned char>(grund.anzeige.empty() ? '0' : grund.anzeige[0]);
  return (erstes >= 'A' && erstes <= 'Z') || (erstes >= 'a' && erstes <= 'z') || erstes == '"' ||
         erstes >= 0xc3;  // a letter in UTF-8
}

// A token that spreadsheets, loggers and pandas write for a missing reading.
bool wieEinFehlwert(std::string_view token) {
  constexpr std::array<std::string_view, 16> kFehlwerte = {
      "nan",  "-nan", "+nan", "na",  "n/a", "#nv", "#n/a",   "null",
      "none", "-",    "--",   "---", "*",   "?",   "#wert!", "#value!"};
  return std::any_of(kFehlwerte.begin(), kFehlwerte.end(), [token](std::string_view fehlwert) {
    return gleichOhneGross(token, fehlwert);
  });
}

// 00:00 or 12:00:01, as a time stands beside a date in Excel's cells.
bool wieEineUhrzeit(std::string_view token) {
  const auto ziffern = [&token](std::size_t von, std::size_t anzahl) {
    return token.size() >= von + anzahl &&
           std::all_of(token.begin() + static_cast<std::ptrdiff_t>(von),
                       token.begin() + static_cast<std::ptrdiff_t>(von + anzahl),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::size_t stunde = token.find(':');
  return stunde >= 1 && stunde <= 2 && ziffern(0, stunde) && ziffern(stunde + 1, 2) &&
         (token.size() == stunde + 3 ||
          (token.size() == stunde + 6 && token[stunde + 3] == ':' && ziffern(stunde + 4, 2)));
}

// The hint at a record refused whose line begins with '#': a comment among the records.
constexpr const char* kKommentar = "eine Kommentarzeile? Option --kommentar='#'";

// The hint that fits a refusal: kKommentar for a record that looks like a comment, whatever
// else may fit, since it tells the cause; else sonst, "" for none.
std::string_view welcherHinweis(const Ablehnung& grund, std::string_view sonst) {
  return grund.wieKommentar ? kKommentar : sonst;
}

// The text with that hint after it in parentheses, where there is one.
std::string mitHinweis(std::string text, const Ablehnung& grund, std::string_view sonst) {
  const std::string_view dazu = welcherHinweis(grund, sonst);
  if (!dazu.empty()) {
    text.append(" (").append(dazu).append(")");
  }
  return text;
}

// Where the names of a header that lacks one may be; "" where nothing is said of it.
std::string namenHinweis(const Ablehnung& grund) {
  const std::string zeile = std::to_string(grund.namenZeile);
  switch (grund.namenOrt) {
    case Ablehnung::Namenort::Keiner:
      break;
    case Ablehnung::Namenort::Anderswo:
      return " (steht die Kopfzeile in einer anderen Zeile? Option --kopf=ZEILE)";
    case Ablehnung::Namenort::Zeile:
      return " (steht die Kopfzeile in Zeile " + zeile + "? Option --kopf=" + zeile + ")";
    case Ablehnung::Namenort::Zeichensatz:
      return " (ein anderer Zeichensatz? Option --zeichensatz=" + grund.namenSatz + ")";
  }
  return "";
}

// What is wrong with a quote or a header, with where its names may be; the hint after a ';',
// since what is wrong may end in parentheses of its own.
std::string mitGrund(const Ablehnung& grund) {
  std::string text = grund.grund + namenHinweis(grund);
  const std::string_view dazu = welcherHinweis(grund, "");
  if (!dazu.empty()) {
    text.append("; ").append(dazu);
  }
  return text;
}

// Why a record has more fields than its header, as far as the separator tells.
std::string zuVieleFelder(const Ablehnung& grund, const Fundort& ort) {
  const char trenner = ort.form.trennung.zeichen;
  std::string vermutung;
  if (!ort.form.trennung.eigenesZeichen()) {
    vermutung = "Leerzeichen in einem Feld? Option --trenner";
  } else if (trenner == ',' && ort.lesart.dezimalkomma) {
    vermutung = "Dezimalkomma ohne Anführungszeichen? Felder mit „,“ gehören in Anführungszeichen";
  } else {
    vermutung = "„" + sichtbar(std::string(1, trenner)) +
                "“ in einem Feld? Felder mit dem Trenner gehören in Anführungszeichen";
  }
  return mitHinweis(std::to_string(grund.satzfelder) + " Felder, die Kopfzeile hat " +
                        std::to_string(grund.kopfFelder),
                    grund, vermutung);
}

// Why a record has fewer fields than its header names: where one is lost, every column after it
// is shifted, and between runs of blanks an empty cell is no field at all.
std::string zuWenigeFelder(const Ablehnung& grund, const Fundort& ort) {
  return mitHinweis(std::to_string(grund.satzfelder) +
                        (grund.satzfelder == 1 ? " Feld" : " Felder") + ", die Kopfzeile hat " +
                        std::to_string(grund.kopfFelder),
                    grund,
                    !ort.form.trennung.eigenesZeichen()
                        ? "eine leere Zelle zwischen Leerzeichen? Option --luecken überspringt "
                          "solche Datensätze"
                        : "ein Trenner zu wenig? Option --luecken überspringt solche Datensätze");
}

// With --tausender, a group mark where the groups are not of three digits: the grouping is
// wrong, unless the token is a value with the decimal comma, which -d was likely meant to read.
bool falschGruppiert(const Ablehnung& grund, const Lesart& lesart) {
  const std::string& token = grund.anzeige;
  double wert = 0;
  const char tausender = lesart.tausenderzeichen();  // or a no-break space, as alsZahl reads it
  const bool gruppe = mitGruppenzeichen(token, tausender).find(tausender) != std::string::npos;
  return lesart.tausender && !grund.gekuerzt && gruppe &&
         !(lesart.dezimalzeichen() == '.' && alsZahl(token, ',', wert));
}

// The hint after a refused token, where one fits other than kKommentar; "" where none does.
std::string hinweis(const Ablehnung& grund, const Fundort& ort) {
  const Lesart& lesart = ort.lesart;
  const bool ganz = !grund.gekuerzt && !grund.alsWindows1252;
  if (grund.alsWindows1252) {  // the shown text may be wrong: the set is said first
    return "als Windows-1252 gelesen; ein anderer Zeichensatz? Option --zeichensatz";
  }
  if (grund.tausender && !lesart.tausender) {
    return "Tausendertrennzeichen? Option --tausender";
  }
  if (falschGruppiert(grund, lesart)) {
    return "Tausender falsch gruppiert? mit --tausender stehen zwischen zwei Trennzeichen und "
           "nach dem letzten genau drei Ziffern";
  }
  if (grund.kommaOhneOption) {
    return "Dezimalkomma? Option --dezimalkomma";
  }
  if (grund.wieFehlwert) {
    return "fehlender Wert? Option --fehlwert=" + grund.anzeige;
  }
  if (grund.fremderZeichensatz) {
    return "ein anderer Zeichensatz? Option --zeichensatz";
  }
  if (grund.wieUhrzeit && !lesart.spalten.empty() && !ort.form.trennung.eigenesZeichen()) {
    return "ein Feld mit Leerzeichen? Option --trenner, etwa -t \";\"";
  }
  if (!lesart.kopf && grund.erstesInZeile && ort.ersteZeileMitInhalt && wieEinName(grund)) {
    return grund.worteDanach ? "eine Titelzeile? Option --ab=" + std::to_string(grund.zeile + 1)
                             : "Kopfzeile? Option --kopf";
  }
  if (ganz && ort.ersterSatz && wieEineEinheit(grund.anzeige)) {
    return "eine Zeile mit Einheiten? Option --ab=" +
           std::to_string(ort.ersteWerte > grund.zeile ? ort.ersteWerte : grund.zeile + 1);
  }
  if (ganz && mitEinheit(grund.anzeige, lesart.dezimalzeichen())) {
    return "eine Einheit im Feld? die Tabelle ohne Zahlenformate speichern";
  }
  if (ganz && wieEinWort(grund.anzeige)) {
    return "fehlender Wert? Option --fehlwert=" + grund.anzeige;
  }
  return "";
}

std::string keinMesswert(const Ablehnung& grund, const Fundort& ort) {
  std::string text =
      (ort.lesart.spalten.empty() ? "" : spaltenName(ort.form.wahl, grund.spalte) + ": ") +
      "kein Messwert: „" + grund.anzeige + (grund.gekuerzt ? "…" : "") + "“";
  return mitHinweis(std::move(text), grund, hinweis(grund, ort));
}

// Why a token or a record was refused, as the message says it after file and line. Only a
// refusal of a record names its column: wahl is looked at only then, since a refusal before the
// header (a line too long) may be worded while the header is being read.
std::string warum(const Ablehnung& grund, const Fundort& ort) {
  switch (grund.fall) {
    case Ablehnung::Fall::KeinMesswert:
      return keinMesswert(grund, ort);
    case Ablehnung::Fall::KeineSpalte:
      return mitHinweis("keine " + spaltenName(ort.form.wahl, grund.spalte), grund,
                        "Option --luecken überspringt fehlende Felder");
    case Ablehnung::Fall::SpalteLeer:
      return mitHinweis(spaltenName(ort.form.wahl, grund.spalte) + " ist leer", grund,
                        "Option --luecken überspringt leere Felder");
    case Ablehnung::Fall::Anfuehrung:
    case Ablehnung::Fall::Kopf:
    case Ablehnung::Fall::Gruppe:
      return mitGrund(grund);
    case Ablehnung::Fall::ZuVieleFelder:
      return zuVieleFelder(grund, ort);
    case Ablehnung::Fall::KurzerSatz:
      return zuWenigeFelder(grund, ort);
    case Ablehnung::Fall::ZeileZuLang:
      return mitHinweis("die Zeile ist länger als " + alsGroesse(kMaxZeilenLaenge), grund, "");
    case Ablehnung::Fall::Lesefehler:
      if (!grund.grund.empty()) {
        return grund.grund;
      }
      break;
  }
  return std::strerror(grund.fehler);
}

// How many of a token's first bytes a message shows as UTF-8: kAnzeigeLaenge, or fewer where a
// character goes on past them; npos where they are no UTF-8.
std::size_t utf8Anzeige(std::string_view token) {
  const std::string_view blick = token.substr(0, kAnzeigeBlick);
  std::size_t ende = 0;
  while (ende < blick.size() && ende < kAnzeigeLaenge) {
    const std::size_t laenge = utf8Laenge(blick.substr(ende));
    if (laenge == 0) {
      return std::string_view::npos;
    }
    if (ende + laenge > kAnzeigeLaenge) {
      break;
    }
    ende += laenge;
  }
  return ende;
}

// Bytes that are no UTF-8 as a message shows them: read as Windows-1252, Excel's German default,
// and a byte that shows no character there (a control byte, or one it leaves unused) as \xNN.
std::string alsWindows1252Sichtbar(std::string_view text) {
  std::string anzeige;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view byte = text.substr(i, 1);
    const std::string zeichen = ausWindows1252(byte);
    anzeige += sichtbar(zeichen == "\xef\xbf\xbd" ? byte : std::string_view(zeichen));
  }
  return anzeige;
}

}  // namespace

void zeigeToken(std::string_view token, char dezimalzeichen, Ablehnung& ablehnung) {
  ablehnung.gekuerzt = ablehnung.gekuerzt || token.size() > kAnzeigeLaenge;
  // Only where the token stops being a number, and within what a value may have: a reader that
  // refuses a token early must give the same hint as one that saw it whole.
  const std::string_view kopf = token.substr(0, kMaxZahlLaenge);
  const Zahlbild zahl = zerlegeZahl(kopf, dezimalzeichen);
  ablehnung.kommaOhneOption =
      dezimalzeichen == '.' && zahl.halt == Zahlbild::Halt::Fremd && kopf[zahl.stelle] == ',';
  // These hints look at the shown bytes alone: a token refused early, before its end, must get
  // the same as one seen whole.
  const std::string_view gezeigt = token.substr(0, kAnzeigeLaenge);
  const bool ganz = !ablehnung.gekuerzt;
  ablehnung.wieFehlwert = ganz && wieEinFehlwert(token);
  // A NUL beside other bytes is UTF-16 without a byte order mark; NULs alone are no text at all.
  // Neither is Windows-1252. Input in a set the user named comes here as UTF-8.
  const bool utf16 = gezeigt.find('\0') != std::string_view::npos &&
                     gezeigt.find_first_not_of('\0') != std::string_view::npos;
  const std::size_t utf8 = utf8Anzeige(token);
  ablehnung.fremderZeichensatz = utf8 == std::string_view::npos || utf16;
  ablehnung.alsWindows1252 = utf8 == std::string_view::npos && !utf16;
  ablehnung.anzeige = ablehnung.alsWindows1252
                          ? alsWindows1252Sichtbar(gezeigt)
                          : sichtbar(token.substr(0, std::min(utf8, kAnzeigeLaenge)));
  ablehnung.wieUhrzeit = ganz && wieEineUhrzeit(token);
  // 1.011,6 with the decimal comma, 1,011.6 without: thousands grouped.
  // A no-break space groups them as well, whatever the decimal separator.
  const char gruppe = dezimalzeichen == ',' ? '.' : ',';
  const std::string gruppiert = ganz ? mitGruppenzeichen(token, gruppe) : std::string();
  std::string ungruppiert;
  double wert = 0;
  ablehnung.tausender =
      ganz && gruppiert.find(gruppe) != std::string::npos &&
      ohneTausender(gruppiert, gruppe, ungruppiert) && alsZahl(ungruppiert, dezimalzeichen, wert) &&
      (dezimalzeichen == ',' || token.find('.') != std::string_view::npos || gruppiert != token);
}

std::string meldung(const Ablehnung& grund, const Fundort& ort, std::string_view stelle) {
  std::string text(ort.datei);
  if (!stelle.empty()) {
    text.append(", ").append(stelle);
  } else if (grund.fall != Ablehnung::Fall::Lesefehler) {
    text += ':' + std::to_string(grund.zeile);
  }
  return text + ": " + warum(grund, ort);
}

}  // namespace messreihe
