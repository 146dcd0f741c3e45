// The short way through plain lines: a line whose selected fields are plain values, in quotes
// or not, and whose fields are as many as its header's is read in one pass over its bytes,
// without the walk over its fields. At the first other line it stops, and Satzleser::lies reads
// that one as if this were not there, refusals and skipped fields alike, before it goes on.

#include <cstddef>
#include <string_view>

#include "lesen/Feldsuche.h"
#include "lesen/Satzleser.h"
#include "lesen/Zahl.h"

namespace messreihe {

template <bool kAnfuehrung>
Zeilenart Zeilengang::lies() {
  feldEnde = feldsuche::schlichtesFeld<kAnfuehrung>(feldAnfang, ende, trenner, inhalt, verdoppelt);
  if (feldEnde == nullptr) {
    return Zeilenart::Anders;
  }
  return feldEnde == ende ? Zeilenart::Offen : Zeilenart::Gelesen;
}

bool Zeilengang::weiter() {
  if (*feldEnde != trenner) {
    return false;
  }
  feldAnfang = feldEnde + 1;
  ++feld;
  return true;
}

template <bool kAnfuehrung>
Zeilenart Zeilengang::geheZu(std::size_t gesucht) {
  for (;;) {
    const Zeilenart art = lies<kAnfuehrung>();
    if (art != Zeilenart::Gelesen || feld == gesucht) {
      return art;
    }
    if (!weiter()) {
      return Zeilenart::Anders;
    }
  }
}

// With quotes, the rest field by field, as a quoted one may hold a separator; without, counted
// by the separators up to the line's end.
template <bool kAnfuehrung>
Zeilenart Zeilengang::zaehleRest(std::size_t& felder, const char*& zeilenende) {
  if (kAnfuehrung) {
    while (weiter()) {
      const Zeilenart art = lies<kAnfuehrung>();
      if (art != Zeilenart::Gelesen) {
        return art;
      }
    }
    felder = feld + 1;
    zeilenende = feldEnde;
    return Zeilenart::Gelesen;
  }
  felder = feld + 1 + feldsuche::trennerBisEnde(feldEnde, ende, trenner, zeilenende);
  return zeilenende == ende ? Zeilenart::Offen : Zeilenart::Gelesen;
}

// Not with markers, grouped thousands or luecken, whose fields the walk looks at, nor with a CR
// or a quote as the separator, which end or open a field there. With groups, once the first
// record has made the Gruppierer: the key's parts are decided with it.
bool Satzleser::schlichtMoeglich() {
  if (!abkuerzen || (gruppenArt != nullptr && !gruppierer)) {
    return false;
  }
  if (!wahlGesehen) {
    ordneWahl();
  }
  return trennung.eigenesZeichen() && trennung.zeichen != '\r' && trennung.zeichen != '"' &&
         fehlwerte == nullptr && tausender == 0 && !luecken && !nachFeld.empty();
}

// Whether a selected field's content is taken the short way: a part of the key as its text,
// a value as schlichteZahl reads it (into wert). Blanks, a CR, a "", a longer token or anything
// alsZahl reads the long way are the walk's.
bool Satzleser::schlichterInhalt(std::size_t spalte, const Zeilengang& gang, double& wert) const {
  const std::string_view inhalt = gang.inhalt;
  if (gang.verdoppelt) {
    return false;
  }
  if (spalte >= wertSpalten) {
    return schlichterSchluessel(inhalt);
  }
  const char* const inhaltEnde = inhalt.data() + inhalt.size();
  return inhalt.size() <= kMaxZahlLaenge &&
         schlichteZahl(inhalt.data(), inhaltEnde, dezimalzeichen, wert) == inhaltEnde;
}

template <bool kAnfuehrung>
Zeilenart Satzleser::schlichteZeile(std::string_view rest, const char*& zeilenende) {
  Zeilengang gang{};
  gang.ende = rest.data() + rest.size();
  gang.trenner = trennung.zeichen;
  gang.feldAnfang = rest.data();
  bool gelesen = false;  // field gang.feld is read
  double wert = 0;
  for (std::size_t k = 0; k < nachFeld.size(); ++k) {
    const std::size_t gesucht = nachFeld[k].first;
    if (!gelesen || gesucht != gang.feld) {
      if (gelesen && !gang.weiter()) {
        return Zeilenart::Anders;  // the line ends before the field
      }
      const Zeilenart art = gang.geheZu<kAnfuehrung>(gesucht);
      if (art != Zeilenart::Gelesen) {
        return art;
      }
      gelesen = true;
      if (!schlichterInhalt(nachFeld[k].second, gang, wert)) {
        return Zeilenart::Anders;
      }
    }
    schlichtTexte[k] = gang.inhalt;
    schlichtGelesen[k] = wert;
  }
  std::size_t felder = 0;
  const Zeilenart art =
      gelesen ? gang.zaehleRest<kAnfuehrung>(felder, zeilenende) : Zeilenart::Anders;
  // As many fields as the header has named, or more up to all of its fields, are what the walk
  // takes without a look at the rest; fewer or more are its to refuse or take.
  if (art != Zeilenart::Gelesen) {
    return art;
  }
  const bool felderPassen =
      wahl->kopfFelder == 0 || (felder >= wahl->kopfBenannt && felder <= wahl->kopfFelder);
  if (!felderPassen || static_cast<std::size_t>(zeilenende - rest.data()) > kMaxZeilenLaenge) {
    return Zeilenart::Anders;
  }
  return Zeilenart::Gelesen;
}

// The lines from the block's start as far as they are plain; the block then starts at the first
// that is not, or has no end in it. False once a record is refused (a key that is no time stamp).
bool Satzleser::liesSchlicht(std::string_view& block, bool anfuehrung, Werteschub& werte) {
  if (!offen.empty() || !schlichtMoeglich()) {
    return true;
  }
  schlichtGelesen.resize(nachFeld.size());
  schlichtTexte.resize(nachFeld.size());
  const char* zeichen = block.data();
  const char* const ende = block.data() + block.size();
  while (zeichen < ende) {
    const char* zeilenende = nullptr;
    const std::string_view rest(zeichen, static_cast<std::size_t>(ende - zeichen));
    const Zeilenart art = anfuehrung ? schlichteZeile<true>(rest, zeilenende)
                                     : schlichteZeile<false>(rest, zeilenende);
    if (art != Zeilenart::Gelesen) {
      break;
    }
    if (gruppierer) {
      satz = {zeichen, static_cast<std::size_t>(zeilenende - zeichen)};
      if (!nimmSchlichtGruppe(werte)) {
        return false;
      }
    } else {
      for (std::size_t k = 0; k < nachFeld.size(); ++k) {
        werte[nachFeld[k].second].push_back(schlichtGelesen[k]);
      }
    }
    ++aktuelleZeile;
    zeichen = zeilenende + 1;
  }
  // A count of skipped values for each column once a record came, as liesSatz keeps them.
  if (zeichen != block.data() && fehlend.size() < wahl->feldnummern.size()) {
    fehlend.resize(wahl->feldnummern.size());
  }
  block.remove_prefix(static_cast<std::size_t>(zeichen - block.data()));
  return true;
}

// A key's part that the walk would take as it stands: no blank at its start, where the walk
// skips them, nor a blank or CR at its end, where it leaves them out.
bool Satzleser::schlichterSchluessel(std::string_view text) const {
  const char trenner = trennung.zeichen;
  return text.empty() || (!leerImFeld(text.front(), trenner) && !leerImFeld(text.back(), trenner) &&
                          text.back() != '\r');
}

// A plain line's values and key to its group, in the order the walk gives them.
bool Satzleser::nimmSchlichtGruppe(Werteschub& werte) {
  gruppierer->beginne();
  for (std::size_t k = 0; k < nachFeld.size(); ++k) {
    const std::size_t i = nachFeld[k].second;
    if (i >= wertSpalten) {
      gruppierer->teil(i - wertSpalten, schlichtTexte[k]);
    } else {
      gruppierer->wert(i, schlichtGelesen[k]);
    }
  }
  return schliesseGruppe(werte);
}

}  // namespace messreihe
