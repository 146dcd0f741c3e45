// The short way through a block without quotes: a line whose selected fields are plain values
// and whose fields are as many as its header's is read in one pass over its bytes, without the
// walk over its fields. Every other line goes to liesZeile, which reads it as if this were not
// there, refusals and skipped fields alike.

#include <cstdint>
#include <cstring>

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

// The first separator or line end from zeichen on; ende when neither comes. Fields are a few
// bytes: eight are looked at at a time.
inline const char* trennerOderEnde(const char* zeichen, const char* ende, char trenner) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const std::uint64_t t = kEins * static_cast<unsigned char>(trenner);
  const std::uint64_t n = kEins * static_cast<unsigned char>('\n');
  for (; ende - zeichen >= 8; zeichen += 8) {
    const std::uint64_t wort = lies8(zeichen);
    const std::uint64_t treffer = nullBytes(wort ^ t) | nullBytes(wort ^ n);
    if (treffer != 0) {
      return zeichen + (__builtin_ctzll(treffer) / 8);
    }
  }
#endif
  for (; zeichen < ende && *zeichen != trenner && *zeichen != '\n'; ++zeichen) {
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

}  // namespace

// Not with groups, markers, grouped thousands or luecken, whose fields the walk looks at, nor
// with a CR as the separator, which ends a line's last field there.
bool Satzleser::schlichtMoeglich() const {
  return trennung.eigenesZeichen() && trennung.zeichen != '\r' && gruppenArt == nullptr &&
         fehlwerte == nullptr && tausender == 0 && !luecken && !nachFeld.empty();
}

Satzleser::Schlicht Satzleser::schlichteZeile(const char* anfang, const char* ende,
                                              const char*& zeilenende) {
  const char trenner = trennung.zeichen;
  const char* feldAnfang = anfang;
  const char* feldEnde = nullptr;  // of field feld, once read
  std::size_t feld = 0;
  double wert = 0;
  for (std::size_t k = 0; k < nachFeld.size(); ++k) {
    const std::size_t gesucht = nachFeld[k].first;
    if (feldEnde == nullptr || gesucht != feld) {
      if (feldEnde != nullptr) {
        if (*feldEnde != trenner) {
          return Schlicht::Anders;  // the line ends before the field
        }
        feldAnfang = feldEnde + 1;
        ++feld;
      }
      for (; feld < gesucht; ++feld) {
        const char* const stelle = trennerOderEnde(feldAnfang, ende, trenner);
        if (stelle == ende) {
          return Schlicht::Offen;
        }
        if (*stelle != trenner) {
          return Schlicht::Anders;
        }
        feldAnfang = stelle + 1;
      }
      feldEnde = trennerOderEnde(feldAnfang, ende, trenner);
      if (feldEnde == ende) {
        return Schlicht::Offen;
      }
      // Blanks, a CR, a longer token or anything alsZahl reads the long way: liesZeile's.
      if (feldEnde - feldAnfang > static_cast<std::ptrdiff_t>(kMaxZahlLaenge) ||
          schlichteZahl(feldAnfang, feldEnde, dezimalzeichen, wert) != feldEnde) {
        return Schlicht::Anders;
      }
    }
    schlichtGelesen[k] = wert;
  }
  const std::size_t felder = feld + 1 + trennerBisEnde(feldEnde, ende, trenner, zeilenende);
  if (zeilenende == ende) {
    return Schlicht::Offen;
  }
  // As many fields as the header has named, or more up to all of its fields, are what the walk
  // takes without a look at the rest; fewer or more are its to refuse or take.
  const bool felderPassen =
      wahl->kopfFelder == 0 || (felder >= wahl->kopfBenannt && felder <= wahl->kopfFelder);
  if (!felderPassen || static_cast<std::size_t>(zeilenende - anfang) > kMaxZeilenLaenge) {
    return Schlicht::Anders;
  }
  return Schlicht::Gelesen;
}

bool Satzleser::liesSchlicht(std::string_view& block, Werteschub& werte) {
  schlichtGelesen.resize(nachFeld.size());
  const char* zeichen = block.data();
  const char* const ende = block.data() + block.size();
  while (zeichen < ende) {
    const char* zeilenende = nullptr;
    const Schlicht art = schlichteZeile(zeichen, ende, zeilenende);
    if (art == Schlicht::Offen) {
      break;
    }
    if (art == Schlicht::Gelesen) {
      for (std::size_t k = 0; k < nachFeld.size(); ++k) {
        werte[nachFeld[k].second].push_back(schlichtGelesen[k]);
      }
    } else {
      zeilenende = naechstesByte(zeichen, ende, '\n');
      if (zeilenende == ende) {
        break;
      }
      if (!liesZeile({zeichen, static_cast<std::size_t>(zeilenende - zeichen)}, werte)) {
        return false;
      }
    }
    ++aktuelleZeile;
    zeichen = zeilenende + 1;
  }
  block.remove_prefix(static_cast<std::size_t>(zeichen - block.data()));
  return true;
}

}  // namespace messreihe
