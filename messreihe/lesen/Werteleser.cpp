#include "lesen/Werteleser.h"

#include <array>
#include <cstring>
#include <utility>

namespace messreihe {

namespace {

enum class Zeichenart : unsigned char { Token, Trenner, Zeilenende, Kommentar };

constexpr std::array<Zeichenart, 256> artTabelle() {
  std::array<Zeichenart, 256> tabelle{};
  for (Zeichenart& art : tabelle) {
    art = Zeichenart::Token;
  }
  for (const char trenner : {' ', '\t', '\r', ';'}) {
    tabelle[static_cast<unsigned char>(trenner)] = Zeichenart::Trenner;
  }
  tabelle[static_cast<unsigned char>('\n')] = Zeichenart::Zeilenende;
  tabelle[static_cast<unsigned char>('#')] = Zeichenart::Kommentar;
  return tabelle;
}

constexpr std::array<Zeichenart, 256> kArt = artTabelle();

Zeichenart artVon(char zeichen) { return kArt[static_cast<unsigned char>(zeichen)]; }

// Where the comment that runs on from zeichen ends: its line end, or nullptr past the block.
const char* kommentarEnde(const char* zeichen, const char* ende) {
  return static_cast<const char*>(
      std::memchr(zeichen, '\n', static_cast<std::size_t>(ende - zeichen)));
}

const char* tokenEnde(const char* zeichen, const char* ende) {
  while (zeichen < ende && artVon(*zeichen) == Zeichenart::Token) {
    ++zeichen;
  }
  return zeichen;
}

}  // namespace

bool Werteleser::lies(std::string_view block, std::vector<double>& werte) {
  const char* const blockEnde = block.data() + block.size();
  if (nachsehen) {
    schauNach(block.data(), blockEnde);
    return nachsehen;
  }
  if (gescheitert) {
    return false;
  }
  const char* zeichen = schliesseAn(block.data(), blockEnde, werte);
  while (zeichen != nullptr && zeichen < blockEnde) {
    if (schlicht) {
      zeichen = schlichteWerte(zeichen, blockEnde, werte);
      if (zeichen == blockEnde) {
        break;
      }
    }
    zeichen = schritt(zeichen, blockEnde, werte);
  }
  return !gescheitert || nachsehen;
}

// Takes up what the last block left open: a comment or a token. Returns where the rest of the
// block starts, or nullptr when the block holds nothing more or the token was refused.
const char* Werteleser::schliesseAn(const char* zeichen, const char* blockEnde,
                                    std::vector<double>& werte) {
  if (imKommentar) {
    const char* const zeilenende = kommentarEnde(zeichen, blockEnde);
    imKommentar = zeilenende == nullptr;
    return zeilenende;
  }
  if (offen.empty()) {
    return zeichen;
  }
  const char* const ende = tokenEnde(zeichen, blockEnde);
  if (!halteOffen({zeichen, static_cast<std::size_t>(ende - zeichen)}) || ende == blockEnde) {
    return nullptr;
  }
  if (this->ende(werte)) {
    return ende;
  }
  schauNach(ende, blockEnde);
  return nullptr;
}

// Plain values, each followed by a blank or a line end, as most of a long input is: one loop
// that keeps the line count at hand, where a step for the value and one for what follows it were
// half the time of reading such an input. Returns where it stopped: at what a step is to read.
const char* Werteleser::schlichteWerte(const char* zeichen, const char* blockEnde,
                                       std::vector<double>& werte) {
  std::size_t zeile = aktuelleZeile;
  bool inZeile = tokenInZeile;
  while (zeichen < blockEnde) {
    double wert = 0;
    const char* const ziffernEnde = schlichteZahl(zeichen, blockEnde, dezimalzeichen, wert);
    if (ziffernEnde == nullptr || ziffernEnde == blockEnde ||
        static_cast<std::size_t>(ziffernEnde - zeichen) > kMaxTokenLaenge) {
      break;
    }
    const Zeichenart art = artVon(*ziffernEnde);
    if (art == Zeichenart::Zeilenende) {
      ++zeile;
      inZeile = false;
    } else if (art == Zeichenart::Trenner) {
      inZeile = true;
    } else {
      break;  // a comment, or the token goes on: a step reads it
    }
    werte.push_back(wert);
    zeichen = ziffernEnde + 1;
  }
  aktuelleZeile = zeile;
  tokenInZeile = inZeile;
  return zeichen;
}

// Reads from one byte on: a separator, a line end, a comment or a token. Returns where the
// next step starts, or nullptr when the block ends inside a comment or token, or a token was
// refused.
const char* Werteleser::schritt(const char* zeichen, const char* blockEnde,
                                std::vector<double>& werte) {
  switch (artVon(*zeichen)) {
    case Zeichenart::Trenner:
      return zeichen + 1;
    case Zeichenart::Zeilenende:
      ++aktuelleZeile;
      tokenInZeile = false;
      return zeichen + 1;
    case Zeichenart::Kommentar: {
      const char* const zeilenende = kommentarEnde(zeichen, blockEnde);
      imKommentar = zeilenende == nullptr;
      return zeilenende;
    }
    case Zeichenart::Token:
      break;
  }
  if (schlicht) {
    double wert = 0;
    const char* const ziffernEnde = schlichteZahl(zeichen, blockEnde, dezimalzeichen, wert);
    // A plain value whose token ends there, read in that one pass; anything else from the start.
    if (ziffernEnde != nullptr && ziffernEnde < blockEnde &&
        artVon(*ziffernEnde) != Zeichenart::Token &&
        static_cast<std::size_t>(ziffernEnde - zeichen) <= kMaxTokenLaenge) {
      werte.push_back(wert);
      tokenInZeile = true;
      return ziffernEnde;
    }
  }
  const char* const ende = tokenEnde(zeichen, blockEnde);
  const auto laenge = static_cast<std::size_t>(ende - zeichen);
  if (ende == blockEnde) {
    halteOffen({zeichen, laenge});  // it may go on in the next block
    return nullptr;
  }
  if (nimm({zeichen, laenge}, werte)) {
    return ende;
  }
  schauNach(ende, blockEnde);
  return nullptr;
}

// After a token refused whole: whether words follow it on its line, split by blanks, which make
// the line a title rather than a header. The bytes after it may come in the next block; till
// then the refusal waits (nachsehen). A token longer than what decides how it is shown is
// refused alike whether it came whole or not: nothing after it is looked at.
void Werteleser::schauNach(const char* zeichen, const char* blockEnde) {
  for (; nachsehen && zeichen < blockEnde; ++zeichen) {
    if (*zeichen == ' ' || *zeichen == '\t') {
      leerDanach = true;
    } else {
      abgelehnt.worteDanach = leerDanach && artVon(*zeichen) == Zeichenart::Token;
      nachsehen = false;
    }
  }
}

// Adds a part of the token left open, keeping no more of it than a value can have, but what
// fits: a token refused as too long still shows its first bytes. A token that can no longer
// become a value is refused at once, as soon as there is enough of it to show, so that an
// endless one (/dev/zero) is not waited for. False when it was refused.
bool Werteleser::halteOffen(std::string_view teil) {
  const std::size_t platz = kMaxTokenLaenge - offen.size();
  const bool zuLang = teil.size() > platz;
  offen.append(teil.substr(0, platz));
  if (zuLang || (offen.size() >= kAnzeigeBlick && !kannZahlWerden(offen, dezimalzeichen))) {
    return lehneAb(offen, zuLang);
  }
  return true;
}

bool Werteleser::ende(std::vector<double>& werte) {
  nachsehen = false;  // the input ended on the refused token's line
  if (gescheitert) {
    return false;
  }
  imKommentar = false;
  if (offen.empty()) {
    return true;
  }
  const std::string token = std::move(offen);
  offen.clear();
  return nimm(token, werte);
}

bool Werteleser::nimm(std::string_view token, std::vector<double>& werte) {
  double wert = 0;
  const bool zahl = alsZahl(token, dezimalzeichen, tausender, ungruppiert, wert);
  if (fehlwerte != nullptr && fehlwerte->trifft(token, zahl ? &wert : nullptr, dezimalzeichen)) {
    ++fehlend;
    tokenInZeile = true;
    return true;
  }
  if (!zahl) {
    return lehneAb(token, false);
  }
  werte.push_back(wert);
  tokenInZeile = true;
  return true;
}

bool Werteleser::lehneAb(std::string_view token, bool laenger) {
  gescheitert = true;
  nachsehen = !laenger && token.size() < kAnzeigeBlick;
  leerDanach = false;
  abgelehnt.zeile = aktuelleZeile;
  abgelehnt.gekuerzt = laenger;
  zeigeToken(token, dezimalzeichen, abgelehnt);
  abgelehnt.erstesInZeile = !tokenInZeile;
  return false;
}

}  // namespace messreihe
