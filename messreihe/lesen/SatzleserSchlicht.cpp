// The short way through plain lines: a line whose selected fields are plain values, in quotes
// or not, and whose fields are as many as its header's is read in one pass over its bytes,
// without the walk over its fields. At the first other line it stops, and Satzleser::lies reads
// that one as if this were not there, refusals and skipped fields alike, before it goes on.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "lesen/Satzleser.h"
#include "lesen/Zahl.h"

namespace messreihe {

namespace {

constexpr std::uint64_t kEins = 0x0101010101010101U;
constexpr std::uint64_t kSieben = 0x7F7F7F7F7F7F7F7FU;

// The high bit of each byte of wort that is 0, and of no other: exact, so that the bits can be
// counted, not only the lowest taken.
inline std::uint64_t nullBytes(std::uint64_t wort) {
  return ~(((wort & kSieben) + kSieben) | wort | kSieben);
}

// How many bytes nullBytes marked: each a 1 in its byte's low bit, all summed into the top byte
// by the product (a byte holds up to 8), without a popcount the target may not have.
inline std::size_t zaehleMarken(std::uint64_t marken) {
  return static_cast<std::size_t>(((marken >> 7U) * kEins) >> 56U);
}

inline std::uint64_t lies8(const char* zeichen) {
  std::uint64_t wort = 0;
  std::memcpy(&wort, zeichen, sizeof wort);
  return wort;
}

// The first byte trenner or line end from zeichen on, or with kQuote also the first quote; ende
// when none comes. Fields are a few bytes: eight are looked at at a time.
template <bool kQuote = false>
inline const char* trennerOderEnde(const char* zeichen, const char* ende, char trenner) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const std::uint64_t t = kEins * static_cast<unsigned char>(trenner);
  const std::uint64_t n = kEins * static_cast<unsigned char>('\n');
  const std::uint64_t q = kEins * static_cast<unsigned char>('"');
  for (; ende - zeichen >= 8; zeichen += 8) {
    const std::uint64_t wort = lies8(zeichen);
    std::uint64_t treffer = nullBytes(wort ^ t) | nullBytes(wort ^ n);
    if (kQuote) {
      treffer |= nullBytes(wort ^ q);
    }
    if (treffer != 0) {
      return zeichen + (__builtin_ctzll(treffer) / 8);
    }
  }
#endif
  for (; zeichen < ende && *zeichen != trenner && *zeichen != '\n' && (!kQuote || *zeichen != '"');
       ++zeichen) {
  }
  return zeichen;
}

// The separators from zeichen up to the line's end, which goes to zeilenende (ende when the
// block has none).
inline std::size_t trennerBisEnde(const char* zeichen, const char* ende, char trenner,
                                  const char*& zeilenende) {
  std::size_t anzahl = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const std::uint64_t t = kEins * static_cast<unsigned char>(trenner);
  const std::uint64_t n = kEins * static_cast<unsigned char>('\n');
  for (; ende - zeichen >= 8; zeichen += 8) {
    const std::uint64_t wort = lies8(zeichen);
    const std::uint64_t trenn = nullBytes(wort ^ t);
    const std::uint64_t enden = nullBytes(wort ^ n);
    if (enden != 0) {
      const std::uint64_t davor = (enden & (0 - enden)) - 1;  // the bits below the first end
      anzahl += zaehleMarken(trenn & davor);
      zeilenende = zeichen + (__builtin_ctzll(enden) / 8);
      return anzahl;
    }
    anzahl += zaehleMarken(trenn);
  }
#endif
  for (; zeichen < ende && *zeichen != '\n'; ++zeichen) {
    anzahl += *zeichen == trenner ? 1U : 0U;
  }
  zeilenende = zeichen;
  return anzahl;
}

// Where the field from anfang ends: at its separator or the line's end, ende when the block ends
// first, nullptr when the walk over the fields is to read the line. Its content goes to inhalt.
// With quotes in the block, a field in quotes holds no line end, and its closing quote is
// followed by the separator or the line's end; a quote in a field without them, where a
// record's quotes could pair otherwise, is the walk's. verdoppelt: a "" in it.
template <bool kAnfuehrung>
const char* schlichtesFeld(const char* anfang, const char* ende, char trenner,
                           std::string_view& inhalt, bool& verdoppelt) {
  verdoppelt = false;
  if (!kAnfuehrung || anfang == ende || *anfang != '"') {
    const char* const stelle = trennerOderEnde<kAnfuehrung>(anfang, ende, trenner);
    if (kAnfuehrung && stelle != ende && *stelle != trenner && *stelle != '\n') {
      return nullptr;
    }
    inhalt = {anfang, static_cast<std::size_t>(stelle - anfang)};
    return stelle;
  }
  for (const char* zeichen = anfang + 1;;) {
    const char* const quote = trennerOderEnde(zeichen, ende, '"');
    if (quote == ende || quote + 1 == ende) {
      return ende;
    }
    if (*quote == '\n') {
      return nullptr;
    }
    if (quote[1] == '"') {
      verdoppelt = true;
      zeichen = quote + 2;
      continue;
    }
    if (quote[1] != trenner && quote[1] != '\n') {
      return nullptr;
    }
    inhalt = {anfang + 1, static_cast<std::size_t>(quote - anfang - 1)};
    return quote + 1;
  }
}

}  // namespace

template <bool kAnfuehrung>
Zeilenart Zeilengang::lies() {
  feldEnde = schlichtesFeld<kAnfuehrung>(feldAnfang, ende, trenner, inhalt, verdoppelt);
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
  felder = feld + 1 + trennerBisEnde(feldEnde, ende, trenner, zeilenende);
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
