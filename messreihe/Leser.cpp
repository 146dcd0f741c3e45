#include "Leser.h"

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

// [+-]digits[.digits][(e|E)[+-]digits], with at least one digit before the exponent.
bool zerlege(std::string_view token, char dezimalzeichen, Zerlegt& zahl) {
  const char* zeichen = token.data();
  const char* const ende = zeichen + token.size();
  if (zeichen < ende && (*zeichen == '+' || *zeichen == '-')) {
    zahl.negativ = *zeichen == '-';
    ++zeichen;
  }
  bool mantisse = false;
  const auto nimmZiffer = [&](char c) {
    mantisse = true;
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
  };
  for (; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
    if (!nimmZiffer(*zeichen) && zahl.abgeschnitten) {
      ++zahl.exponent;
    }
  }
  if (zeichen < ende && *zeichen == dezimalzeichen) {
    for (++zeichen; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
      if (nimmZiffer(*zeichen) || zahl.ziffern == 0) {
        --zahl.exponent;
      }
    }
  }
  if (!mantisse) {
    return false;
  }
  if (zeichen < ende && (*zeichen == 'e' || *zeichen == 'E')) {
    ++zeichen;
    bool negativ = false;
    if (zeichen < ende && (*zeichen == '+' || *zeichen == '-')) {
      negativ = *zeichen == '-';
      ++zeichen;
    }
    if (zeichen == ende || !istZiffer(*zeichen)) {
      return false;
    }
    long exponent = 0;
    for (; zeichen < ende && istZiffer(*zeichen); ++zeichen) {
      if (exponent < 100000) {  // far past any double; stops the sum from overflowing
        exponent = exponent * 10 + ziffer(*zeichen);
      }
    }
    zahl.exponent += negativ ? -exponent : exponent;
  }
  return zeichen == ende;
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
  const char* zeichen = block.data();
  const char* const blockEnde = zeichen + block.size();

  if (imKommentar) {
    const auto* zeilenende = static_cast<const char*>(std::memchr(zeichen, '\n', block.size()));
    if (zeilenende == nullptr) {
      return true;
    }
    zeichen = zeilenende;
    imKommentar = false;
  } else if (!offen.empty()) {
    // The token the last block left open goes on here.
    const char* tokenEnde = zeichen;
    while (tokenEnde < blockEnde && artVon(*tokenEnde) == Art::Token) {
      ++tokenEnde;
    }
    const auto dazu = static_cast<std::size_t>(tokenEnde - zeichen);
    const std::size_t platz = kMaxTokenLaenge - offen.size();
    if (dazu > platz) {
      offenZuLang = true;
    }
    if (!offenZuLang) {
      offen.append(zeichen, dazu);
    }
    if (tokenEnde == blockEnde) {
      return true;
    }
    zeichen = tokenEnde;
    if (!ende(werte)) {
      return false;
    }
  }

  while (zeichen < blockEnde) {
    switch (artVon(*zeichen)) {
      case Art::Trenner:
        ++zeichen;
        break;
      case Art::Zeilenende:
        ++aktuelleZeile;
        ++zeichen;
        break;
      case Art::Kommentar: {
        const auto rest = static_cast<std::size_t>(blockEnde - zeichen);
        const auto* zeilenende = static_cast<const char*>(std::memchr(zeichen, '\n', rest));
        if (zeilenende == nullptr) {
          imKommentar = true;
          return true;
        }
        zeichen = zeilenende;
        break;
      }
      case Art::Token: {
        const char* const anfang = zeichen;
        while (zeichen < blockEnde && artVon(*zeichen) == Art::Token) {
          ++zeichen;
        }
        const auto laenge = static_cast<std::size_t>(zeichen - anfang);
        if (zeichen == blockEnde) {
          // It may go on in the next block; keep no more of it than a value can have.
          offenZuLang = laenge > kMaxTokenLaenge;
          offen.assign(anfang, offenZuLang ? kMaxTokenLaenge : laenge);
          return true;
        }
        if (!nimm({anfang, laenge}, werte)) {
          return false;
        }
        break;
      }
    }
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
  return true;
}

bool Leser::lehneAb(std::string_view token, bool laenger) {
  gescheitert = true;
  abgelehnt.zeile = aktuelleZeile;
  abgelehnt.gekuerzt = laenger || token.size() > kAnzeigeLaenge;
  abgelehnt.kommaOhneOption = dezimalzeichen == '.' && token.find(',') != std::string_view::npos;
  abgelehnt.anzeige = sichtbar(token.substr(0, kAnzeigeLaenge));
  return false;
}

}  // namespace messreihe
