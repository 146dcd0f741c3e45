#include "lesen/Stuecke.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "lesen/Felder.h"
#include "lesen/Zeilenenden.h"

namespace messreihe {

Leserwahl::Leserwahl(const Lesart& lesart, const Eingabeform& form, Gruppenschub* ablage) {
  if (lesart.spalten.empty()) {
    werteleser.emplace(lesart.dezimalkomma, &lesart.fehlwerte, lesart.tausenderzeichen());
  } else {
    satzleser.emplace(
        Satzart{form.trennung, lesart.dezimalzeichen(), lesart.luecken, &lesart.fehlwerte,
                lesart.tausenderzeichen(), lesart.gruppen.empty() ? nullptr : &lesart, ablage},
        form.wahl);
  }
}

bool Leserwahl::lies(std::string_view block, Werteschub& werte) {
  return werteleser ? werteleser->lies(block, werte.front()) : satzleser->lies(block, werte);
}

bool Leserwahl::ende(Werteschub& werte) {
  return werteleser ? werteleser->ende(werte.front()) : satzleser->ende(werte);
}

const Ablehnung& Leserwahl::ablehnung() const {
  return werteleser ? werteleser->ablehnung() : satzleser->ablehnung();
}

Fehlende Leserwahl::nimmFehlende() {
  if (werteleser) {
    const std::size_t fehlend = werteleser->nimmFehlende();
    return fehlend == 0 ? Fehlende() : Fehlende{fehlend};
  }
  return satzleser->nimmFehlende();
}

std::size_t Leserwahl::zeile() const {
  return werteleser ? werteleser->zeile() : satzleser->zeile();
}

namespace {

// Room for as many values as a piece can hold, one every other byte at most, made once: a list
// grown value by value touched fresh pages twice its size on every piece's first use, and that
// was most of the page faults of a long run. Room never written costs no memory; room that
// cannot be had is no fault, the list then grows as values come.
void machePlatz(std::vector<double>& werte, std::size_t hoechstens) noexcept {
  try {
    werte.reserve(hoechstens);
  } catch (const std::exception&) {  // std::bad_alloc, or std::length_error past max_size()
  }
}

// Reads a Dateistueck's bytes into the piece, its line ends made as the Wandler makes them: it
// begins behind a line end and ends with one, so that nothing before or after it changes them.
// False when a read fails or the file holds fewer bytes than when it was cut: the input changed
// while it was read, and figures of part of it would be wrong.
bool holeText(Stueck& stueck) {
  const Dateistueck roh = std::exchange(stueck.roh, {});
  stueck.text.mindestens(roh.laenge);
  const ssize_t n = roh.datei->liesAn(stueck.text.data(), roh.laenge, roh.ab);
  if (n < 0 || static_cast<std::size_t>(n) != roh.laenge) {
    stueck.grund = Ablehnung{};
    stueck.grund.fall = Ablehnung::Fall::Lesefehler;
    stueck.grund.fehler = n < 0 ? errno : 0;
    if (n >= 0) {
      stueck.grund.grund =
          "die Datei wurde beim Lesen kürzer (wird sie noch geschrieben? Erst danach lesen)";
    }
    return false;
  }
  bool da = true;  // the bytes are in place already: the Zeilenenden only changes them there
  Zeilenenden enden([&da, &roh](char* /*ziel*/, std::size_t /*anzahl*/) {
    return std::exchange(da, false) ? static_cast<ssize_t>(roh.laenge) : 0;
  });
  stueck.laenge = static_cast<std::size_t>(
      std::max<ssize_t>(enden.lies(stueck.text.data(), std::max<std::size_t>(roh.laenge, 1)), 0));
  return true;
}

}  // namespace

void liesStueck(Stueck& stueck, const Lesart& lesart) {
  stueck.werte.resize(stueck.spalten);
  for (std::vector<double>& spalte : stueck.werte) {
    spalte.clear();
  }
  if (stueck.roh.datei != nullptr && !holeText(stueck)) {
    stueck.laenge = 0;
    stueck.angenommen = false;
    stueck.fehlend = {};
    stueck.gruppen.leere(0);
    stueck.zeilenenden = 0;
    return;
  }
  if (lesart.spalten.empty()) {
    machePlatz(stueck.werte.front(), stueck.laenge / 2 + 1);
  }
  Leserwahl leser(lesart, *stueck.form, &stueck.gruppen);
  const std::string_view text(stueck.text.data(), stueck.laenge);
  // A refusal waiting for what follows its token gets no more: a read failed after the piece.
  const bool gelesen = leser.lies(text, stueck.werte);
  stueck.angenommen = gelesen && (stueck.abgebrochen ? !leser.wartet() : leser.ende(stueck.werte));
  stueck.fehlend = leser.nimmFehlende();
  leser.nimmGruppen(stueck.gruppen);
  stueck.grund = leser.ablehnung();
  stueck.zeilenenden = leser.zeile() - 1;
}

Stueckschneider::Stueckschneider(const Datei& eingabe, std::size_t block, bool anfuehrung)
    : datei(eingabe),
      groesse(std::max<std::size_t>(block, 1)),
      quotes(anfuehrung),
      rest(std::max<std::size_t>(groesse, 3)) {}  // room for a byte order mark, too

bool Stueckschneider::ueberspringeBom() {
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
    bom = 3;
  }
  return true;
}

namespace {

// The last line end in text outside quotes, given whether a quoted field is open at its start;
// ungerade then says whether one is open at its end. Counting the quotes is one pass the
// compiler vectorises; a line end inside quotes is rare, so the last one mostly does.
const char* letztesZeilenende(const char* text, std::size_t laenge, bool& ungerade) {
  const char* const ende = text + laenge;
  // Most tables quote nothing: one fast search, and the last line end as without quotes.
  if (std::memchr(text, '"', laenge) == nullptr) {
    return ungerade ? nullptr : static_cast<const char*>(memrchr(text, '\n', laenge));
  }
  const bool amAnfang = ungerade;
  ungerade = amAnfang != ungeradeAnfuehrung({text, laenge});
  bool danach = ungerade;  // open at the end of what is searched
  const char* bis = ende;
  while (const auto* zeilenende =
             static_cast<const char*>(memrchr(text, '\n', static_cast<std::size_t>(bis - text)))) {
    danach = danach != ungeradeAnfuehrung({zeilenende, static_cast<std::size_t>(bis - zeilenende)});
    if (!danach) {
      return zeilenende;
    }
    bis = zeilenende;
  }
  return nullptr;
}

}  // namespace

Stueckschneider::Gefuellt Stueckschneider::fuelle(
    Stueck& stueck, const std::function<void(char*, std::size_t)>& vorher, bool planbar) {
  if (planbar) {
    const Geplant plan = plane(stueck);
    if (plan != Geplant::Nein) {
      return plan == Geplant::Ja ? Gefuellt::Zeilen : Gefuellt::Lesefehler;
    }
  }
  if (!anfangGesehen) {
    // What stays of the look for a byte order mark may hold a quote ("Ze... of a quoted header).
    anfangGesehen = true;
    if (vorher) {
      vorher(rest.data(), restLaenge);
    }
    restUngerade = quotes && ungeradeAnfuehrung({rest.data(), restLaenge});
  }
  stueck.roh = {};
  stueck.text.mindestens(2 * groesse + 3);
  std::copy_n(rest.data(), restLaenge, stueck.text.data());
  stueck.laenge = std::exchange(restLaenge, 0);
  bool ungerade = std::exchange(restUngerade, false);
  for (;;) {
    char* const neu = stueck.text.data() + stueck.laenge;
    const ssize_t n = datei.lies(neu, groesse);
    if (n <= 0) {
      return n == 0 ? Gefuellt::Ende : Gefuellt::Lesefehler;
    }
    const auto gelesen = static_cast<std::size_t>(n);
    if (vorher) {
      vorher(neu, gelesen);
    }
    const auto* letztes = quotes ? letztesZeilenende(neu, gelesen, ungerade)
                                 : static_cast<const char*>(memrchr(neu, '\n', gelesen));
    if (letztes != nullptr) {
      const char* const ende = neu + gelesen;
      restLaenge = static_cast<std::size_t>(ende - letztes - 1);
      restUngerade = ungerade;  // even at the line end, so the rest's own quotes tell
      std::copy(letztes + 1, ende, rest.data());
      stueck.laenge = static_cast<std::size_t>(letztes + 1 - stueck.text.data());
      return Gefuellt::Zeilen;
    }
    stueck.laenge += gelesen;
    if (stueck.laenge > groesse) {
      return Gefuellt::LangeZeile;
    }
  }
}

Stueckschneider::Geplant Stueckschneider::plane(Stueck& stueck) {
  stueck.roh = {};
  stueck.laenge = 0;
  if (!geplant) {
    // Where what is left over begins: its text is the file's bytes, as nothing is held (a CR
    // at a block's end may be, until a later block).
    const off_t stelle = quotes ? -1 : datei.rohStelle();
    if (stelle < static_cast<off_t>(restLaenge)) {
      return Geplant::Nein;
    }
    geplant = true;
    rohAb = stelle - static_cast<off_t>(restLaenge);
    rohBis = datei.rohEnde();
    restLaenge = 0;  // read again, with the piece it begins
  }
  if (rohAb < 0) {
    return Geplant::Nein;
  }
  // The last line end in the block's last bytes, which only the one who cuts reads.
  constexpr std::size_t kRueckblick = std::size_t{1} << 12U;
  std::array<char, kRueckblick> fenster{};
  const std::size_t blick = std::min(groesse, kRueckblick);
  const off_t bis = rohAb + static_cast<off_t>(groesse);
  const char* zeilenende = nullptr;
  if (bis < rohBis && datei.liesAn(fenster.data(), blick, bis - static_cast<off_t>(blick)) ==
                          static_cast<ssize_t>(blick)) {
    zeilenende = static_cast<const char*>(memrchr(fenster.data(), '\n', blick));
  }
  if (zeilenende == nullptr) {
    // Read on in order from here, as ever: the file's last block and its end, whatever it grew
    // by, a long line.
    const off_t weiter = std::exchange(rohAb, -1);
    return datei.setzeAuf(weiter) ? Geplant::Nein : Geplant::Lesefehler;
  }
  const off_t ende = bis - static_cast<off_t>(blick) + (zeilenende - fenster.data()) + 1;
  stueck.roh = {&datei, rohAb, static_cast<std::size_t>(ende - rohAb)};
  // The room fuelle gives a piece, made here, untouched: pieces a few bytes longer than the
  // piece's last would each have taken fresh memory on its parser, twice the page faults.
  stueck.text.mindestens(2 * groesse + 3);
  rohAb = ende;
  return Geplant::Ja;
}

}  // namespace messreihe
