#include "lesen/Leser.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace messreihe {

namespace {

enum class Art : unsigned char { Token, Trenner, Zeilenende, Kommentar };

constexpr std::array<Art, 256> artTabelle() {
  std::array<Art, 256> tabelle{};
  for (Art& art : tabelle) {
    art = Art::Token;
  }
  for (const char trenner : {' ', '\t', '\r', ';'}) {
    tabelle[static_cast<unsigned char>(trenner)] = Art::Trenner;
  }
  tabelle[static_cast<unsigned char>('\n')] = Art::Zeilenende;
  tabelle[static_cast<unsigned char>('#')] = Art::Kommentar;
  return tabelle;
}

constexpr std::array<Art, 256> kArt = artTabelle();

Art artVon(char zeichen) { return kArt[static_cast<unsigned char>(zeichen)]; }

bool istZiffer(char zeichen) { return zeichen >= '0' && zeichen <= '9'; }

int ziffer(char zeichen) { return zeichen - '0'; }

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kZehnHoch = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// What the grammar check learns of a value on the way: its significant digits as an integer
// and the power of ten that scales them.
struct Zerlegt {
  bool negativ = false;
  std::uint64_t ziffern = 0;
  int stellen = 0;             // significant digits in ziffern
  bool abgeschnitten = false;  // more significant digits than ziffern holds
  long exponent = 0;
};

// Adds one digit of the mantissa; whether it is significant and kept.
bool nimmZiffer(char c, Zerlegt& zahl) {
  if (zahl.ziffern == 0 && c == '0') {
    return false;  // a leading zero is not significant
  }
  if (zahl.stellen < 19) {  // 10^19 still fits 64 bits
    zahl.ziffern = zahl.ziffern * 10 + static_cast<std::uint64_t>(ziffer(c));
    ++zahl.stellen;
    return true;
  }
  zahl.abgeschnitten = true;
  return false;
}

// [+-]digits[.digits], at least one digit; returns where it ends, or nullptr.
const char* liesMantisse(const char* zeichen, const char* ende, char dezimalzeichen,
                         Zerlegt& zahl) {
  if (zeichen < ende && (*zeichen == '+' || *zeichen == '-')) {
    zahl.negativ = *zeichen == '-';
    ++zeichen;
  }
  const char* const anfang = zeichen;
  for (; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
    if (!nimmZiffer(*zeichen, zahl) && zahl.abgeschnitten) {
      ++zahl.exponent;  // a digit dropped before the point still counts a power of ten
    }
  }
  bool ziffern = zeichen != anfang;
  if (zeichen < ende && *zeichen == dezimalzeichen) {
    const char* const nachkomma = ++zeichen;
    for (; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
      if (nimmZiffer(*zeichen, zahl) || zahl.ziffern == 0) {
        --zahl.exponent;
      }
    }
    ziffern = ziffern || zeichen != nachkomma;
  }
  return ziffern ? zeichen : nullptr;
}

// (e|E)[+-]digits; returns where it ends, or nullptr.
const char* liesExponent(const char* zeichen, const char* ende, Zerlegt& zahl) {
  ++zeichen;
  bool negativ = false;
  if (zeichen < ende && (*zeichen == '+' || *zeichen == '-')) {
    negativ = *zeichen == '-';
    ++zeichen;
  }
  if (zeichen == ende || !istZiffer(*zeichen)) {
    return nullptr;
  }
  long exponent = 0;
  for (; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
    if (exponent < 100000) {  // far past any double; stops the sum from overflowing
      exponent = exponent * 10 + ziffer(*zeichen);
    }
  }
  zahl.exponent += negativ ? -exponent : exponent;
  return zeichen;
}

// [+-]digits[.digits][(e|E)[+-]digits], with at least one digit before the exponent.
bool zerlege(std::string_view token, char dezimalzeichen, Zerlegt& zahl) {
  const char* const ende = token.data() + token.size();
  const char* zeichen = liesMantisse(token.data(), ende, dezimalzeichen, zahl);
  if (zeichen != nullptr && zeichen < ende && (*zeichen == 'e' || *zeichen == 'E')) {
    zeichen = liesExponent(zeichen, ende, zahl);
  }
  return zeichen == ende;
}

const char* ziffernEnde(const char* zeichen, const char* ende) {
  while (zeichen < ende && istZiffer(*zeichen)) {
    ++zeichen;
  }
  return zeichen;
}

// Where the comment that runs on from zeichen ends: its line end, or nullptr past the block.
const char* kommentarEnde(const char* zeichen, const char* ende) {
  return static_cast<const char*>(
      std::memchr(zeichen, '\n', static_cast<std::size_t>(ende - zeichen)));
}

const char* tokenEnde(const char* zeichen, const char* ende) {
  while (zeichen < ende && artVon(*zeichen) == Art::Token) {
    ++zeichen;
  }
  return zeichen;
}

}  // namespace

bool alsZahl(std::string_view token, char dezimalzeichen, double& wert) {
  Zerlegt zahl;
  if (token.size() > Leser::kMaxTokenLaenge || !zerlege(token, dezimalzeichen, zahl)) {
    return false;
  }
  // Up to 15 digits and a power of ten up to 22 are both exact in a double, so one multiply or
  // divide rounds once, to the nearest double: the very value a correct strtod gives.
  if (!zahl.abgeschnitten && zahl.stellen <= 15 && zahl.exponent >= -22 && zahl.exponent <= 22) {
    auto betrag = static_cast<double>(zahl.ziffern);
    const auto potenz =
        static_cast<std::size_t>(zahl.exponent < 0 ? -zahl.exponent : zahl.exponent);
    betrag = zahl.exponent < 0 ? betrag / kZehnHoch[potenz] : betrag * kZehnHoch[potenz];
    wert = zahl.negativ ? -betrag : betrag;
    return true;
  }
  // The rest goes to from_chars, which takes no '+' and only '.', whatever the locale.
  std::array<char, Leser::kMaxTokenLaenge> text{};
  std::size_t laenge = 0;
  for (const char zeichen : token) {
    if (laenge == 0 && zeichen == '+') {
      continue;
    }
    text[laenge++] = zeichen == dezimalzeichen ? '.' : zeichen;
  }
  const char* ende = text.data() + laenge;
  const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
  // out of range covers both a value too large for a double and one so small it would be 0.
  return fehler == std::errc() && stelle == ende;
}

std::size_t zahlAnfang(std::string_view token, char dezimalzeichen) {
  const char* const anfang = token.data();
  const char* const ende = anfang + token.size();
  const char* zeichen = anfang;
  if (zeichen < ende && (*zeichen == '+' || *zeichen == '-')) {
    ++zeichen;
  }
  const char* vorher = zeichen;
  zeichen = ziffernEnde(zeichen, ende);
  bool ziffern = zeichen != vorher;
  if (zeichen < ende && *zeichen == dezimalzeichen) {
    vorher = ++zeichen;
    zeichen = ziffernEnde(zeichen, ende);
    ziffern = ziffern || zeichen != vorher;
  }
  if (zeichen < ende && ziffern && (*zeichen == 'e' || *zeichen == 'E')) {
    ++zeichen;
    if (zeichen < ende && (*zeichen == '+' || *zeichen == '-')) {
      ++zeichen;
    }
    zeichen = ziffernEnde(zeichen, ende);
  }
  return static_cast<std::size_t>(zeichen - anfang);
}

bool kannZahlWerden(std::string_view anfang, char dezimalzeichen) {
  return zahlAnfang(anfang, dezimalzeichen) == anfang.size();
}

std::string sichtbar(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string anzeige;
  for (const char zeichen : text) {
    const auto byte = static_cast<unsigned char>(zeichen);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      anzeige += zeichen;
    } else {
      anzeige += {'\\', 'x', kHex[byte >> 4U], kHex[byte & 0xfU]};
    }
  }
  return anzeige;
}

bool Leser::lies(std::string_view block, std::vector<double>& werte) {
  if (gescheitert) {
    return false;
  }
  const char* const blockEnde = block.data() + block.size();
  const char* zeichen = schliesseAn(block.data(), blockEnde, werte);
  while (zeichen != nullptr && zeichen < blockEnde) {
    zeichen = schritt(zeichen, blockEnde, werte);
  }
  return !gescheitert;
}

// Takes up what the last block left open: a comment or a token. Returns where the rest of the
// block starts, or nullptr when the block holds nothing more or the token was refused.
const char* Leser::schliesseAn(const char* zeichen, const char* blockEnde,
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
  return this->ende(werte) ? ende : nullptr;
}

// Reads from one byte on: a separator, a line end, a comment or a token. Returns where the
// next step starts, or nullptr when the block ends inside a comment or token, or a token was
// refused.
const char* Leser::schritt(const char* zeichen, const char* blockEnde, std::vector<double>& werte) {
  switch (artVon(*zeichen)) {
    case Art::Trenner:
      return zeichen + 1;
    case Art::Zeilenende:
      ++aktuelleZeile;
      tokenInZeile = false;
      return zeichen + 1;
    case Art::Kommentar: {
      const char* const zeilenende = kommentarEnde(zeichen, blockEnde);
      imKommentar = zeilenende == nullptr;
      return zeilenende;
    }
    case Art::Token:
      break;
  }
  const char* const ende = tokenEnde(zeichen, blockEnde);
  const auto laenge = static_cast<std::size_t>(ende - zeichen);
  if (ende == blockEnde) {
    halteOffen({zeichen, laenge});  // it may go on in the next block
    return nullptr;
  }
  return nimm({zeichen, laenge}, werte) ? ende : nullptr;
}

// Adds a part of the token left open, keeping no more of it than a value can have, but what
// fits: a token refused as too long still shows its first bytes. A token that can no longer
// become a value is refused at once, as soon as there is enough of it to show, so that an
// endless one (/dev/zero) is not waited for. False when it was refused.
bool Leser::halteOffen(std::string_view teil) {
  const std::size_t platz = kMaxTokenLaenge - offen.size();
  offenZuLang = offenZuLang || teil.size() > platz;
  offen.append(teil.substr(0, platz));
  if (offenZuLang || (offen.size() > kAnzeigeLaenge && !kannZahlWerden(offen, dezimalzeichen))) {
    return lehneAb(offen, offenZuLang);
  }
  return true;
}

bool Leser::ende(std::vector<double>& werte) {
  if (gescheitert) {
    return false;
  }
  imKommentar = false;
  if (offen.empty()) {
    return true;
  }
  const std::string token = std::move(offen);
  offen.clear();
  const bool zuLang = offenZuLang;
  offenZuLang = false;
  if (zuLang) {
    return lehneAb(token, true);
  }
  return nimm(token, werte);
}

bool Leser::nimm(std::string_view token, std::vector<double>& werte) {
  double wert = 0;
  if (!alsZahl(token, dezimalzeichen, wert)) {
    return lehneAb(token, false);
  }
  werte.push_back(wert);
  tokenInZeile = true;
  return true;
}

void zeigeToken(std::string_view token, char dezimalzeichen, Ablehnung& ablehnung) {
  ablehnung.gekuerzt = ablehnung.gekuerzt || token.size() > Leser::kAnzeigeLaenge;
  // Only where the token stops being a number, and within what a value may have: a reader that
  // refuses a token early must give the same hint as one that saw it whole.
  const std::string_view kopf = token.substr(0, Leser::kMaxTokenLaenge);
  const std::size_t gut = zahlAnfang(kopf, dezimalzeichen);
  ablehnung.kommaOhneOption = dezimalzeichen == '.' && gut < kopf.size() && kopf[gut] == ',';
  ablehnung.anzeige = sichtbar(token.substr(0, Leser::kAnzeigeLaenge));
}

bool Leser::lehneAb(std::string_view token, bool laenger) {
  gescheitert = true;
  abgelehnt.zeile = aktuelleZeile;
  abgelehnt.gekuerzt = laenger;
  zeigeToken(token, dezimalzeichen, abgelehnt);
  abgelehnt.erstesInZeile = !tokenInZeile;
  return false;
}

}  // namespace messreihe
