#include "lesen/Felder.h"

#include <array>
#include <cstdint>

namespace messreihe {

namespace {

// The bytes that end an unquoted field without a separator of its own: blanks, and nothing else
// (a ';' is a byte like any other). A table, one load a byte where the fields are long.
constexpr std::array<bool, 256> feldEnden() {
  std::array<bool, 256> enden{};
  enden[static_cast<unsigned char>(' ')] = true;
  enden[static_cast<unsigned char>('\t')] = true;
  return enden;
}

constexpr std::array<bool, 256> kFeldEnde = feldEnden();

bool leer(char zeichen, const Trennung& trennung) { return leerImFeld(zeichen, trennung.zeichen); }

// A field that starts with a quote: up to the quote that closes it.
const char* quotiertesFeld(const char* zeichen, const char* ende, Feld& feld) {
  const char* const anfang = ++zeichen;
  for (;;) {
    const auto* quote = static_cast<const char*>(
        std::memchr(zeichen, '"', static_cast<std::size_t>(ende - zeichen)));
    if (quote == nullptr) {
      feld.fehlerhaft = true;
      feld.grund = "ein Feld in Anführungszeichen wird nicht geschlossen";
      feld.stelle = anfang - 1;
      return ende;
    }
    if (quote + 1 < ende && quote[1] == '"') {
      feld.verdoppelt = true;
      zeichen = quote + 2;
      continue;
    }
    feld.inhalt = {anfang, static_cast<std::size_t>(quote - anfang)};
    return quote + 1;
  }
}

// A field without quotes, blanks around it left out; returns where its separator may be.
const char* offenesFeld(const char* zeichen, const char* ende, const Trennung& trennung,
                        Feld& feld) {
  const char* const anfang = zeichen;
  if (trennung.eigenesZeichen()) {
    zeichen = naechstesByte(zeichen, ende, trennung.zeichen);
  } else {
    while (zeichen < ende && !kFeldEnde[static_cast<unsigned char>(*zeichen)]) {
      ++zeichen;
    }
  }
  const char* inhaltEnde = zeichen;
  while (inhaltEnde > anfang && leer(inhaltEnde[-1], trennung)) {
    --inhaltEnde;
  }
  feld.inhalt = {anfang, static_cast<std::size_t>(inhaltEnde - anfang)};
  return ueberspringeLeere(zeichen, ende, trennung);
}

}  // namespace

const char* naechstesFeld(const char* zeichen, const char* ende, const Trennung& trennung,
                          Feld& feld) {
  feld = Feld{};
  const bool eigenerTrenner = trennung.eigenesZeichen();
  if (zeichen < ende && *zeichen == '"') {
    zeichen = ueberspringeLeere(quotiertesFeld(zeichen, ende, feld), ende, trennung);
    if (feld.fehlerhaft) {
      return nullptr;
    }
    // Without a separator of its own, the blanks just skipped are the separator.
    const bool trennerFolgt = zeichen == ende || (eigenerTrenner ? *zeichen == trennung.zeichen
                                                                 : leer(zeichen[-1], trennung));
    if (!trennerFolgt) {
      feld.fehlerhaft = true;
      feld.grund = "nach dem schließenden Anführungszeichen folgt mehr";
      feld.stelle = zeichen;
      return nullptr;
    }
  } else {
    zeichen = offenesFeld(zeichen, ende, trennung, feld);
  }
  // The blanks after the field are skipped: without a separator of its own, ' ' matches nothing
  // here, and the hot path keeps a single compare.
  if (zeichen < ende && *zeichen == (eigenerTrenner ? trennung.zeichen : ' ')) {
    return ueberspringeLeere(zeichen + 1, ende, trennung);  // a field follows, if empty
  }
  return zeichen < ende ? zeichen : nullptr;
}

Trennung erkenneTrenner(std::string_view zeile, bool komma) {
  std::array<bool, 256> steht{};
  bool inQuotes = false;
  for (const char zeichen : zeile) {
    if (zeichen == '"') {
      inQuotes = !inQuotes;  // "" inside quotes turns twice
    } else if (!inQuotes) {
      steht[static_cast<unsigned char>(zeichen)] = true;
    }
  }
  for (const char trenner : {';', '\t', '|'}) {
    if (steht[static_cast<unsigned char>(trenner)]) {
      return Trennung::mit(trenner);
    }
  }
  return komma && steht[static_cast<unsigned char>(',')] ? Trennung::mit(',')
                                                         : Trennung::leerraum();
}

const char* zeilenendeAusserhalb(std::string_view satz, const Trennung& trennung) {
  const char* const ende = satz.data() + satz.size();
  const char* zeichen = ueberspringeLeere(satz.data(), ende, trennung);
  while (zeichen != nullptr && zeichen < ende) {
    const bool quotiert = *zeichen == '"';
    Feld feld;
    const char* const anfang = zeichen;
    zeichen = naechstesFeld(zeichen, ende, trennung, feld);
    const char* const feldEnde = zeichen == nullptr ? ende : zeichen;
    if (feld.fehlerhaft) {
      return nullptr;  // the walk over the fields says what is wrong
    }
    // A quoted field's own line ends belong to it; after its closing quote none may follow.
    const char* const von = quotiert ? feld.inhalt.data() + feld.inhalt.size() : anfang;
    const auto* zeilenende =
        static_cast<const char*>(std::memchr(von, '\n', static_cast<std::size_t>(feldEnde - von)));
    if (zeilenende != nullptr) {
      return zeilenende;
    }
  }
  return nullptr;
}

bool ungeradeAnfuehrung(std::string_view text) {
  // A byte's xor, not a count: the compiler keeps 32 of them in one register.
  unsigned char ungerade = 0;
  for (const char zeichen : text) {
    ungerade ^= static_cast<unsigned char>(zeichen == '"');
  }
  return ungerade != 0;
}

void unquotiere(std::string_view inhalt, std::string& ziel) {
  ziel.clear();
  for (std::size_t i = 0; i < inhalt.size(); ++i) {
    ziel += inhalt[i];
    if (inhalt[i] == '"') {
      ++i;
    }
  }
}

bool teileZeile(std::string_view zeile, const Trennung& trennung, std::vector<std::string>& teile,
                Ablehnung& grund) {
  teile.clear();
  if (std::memchr(zeile.data(), '\n', zeile.size()) != nullptr &&
      zeilenendeAusserhalb(zeile, trennung) != nullptr) {
    grund.fall = Ablehnung::Fall::Anfuehrung;
    grund.grund = kAnfuehrungVerbindetZeilen;
    return false;
  }
  std::string puffer;
  const Gang gang =
      geheFelder(zeile, trennung, SIZE_MAX, puffer,
                 [&teile](std::size_t /*feld*/, std::string_view inhalt, const char* /*ort*/) {
                   teile.emplace_back(inhalt);
                   return true;
                 });
  if (gang.fehler != nullptr) {
    grund.fall = Ablehnung::Fall::Anfuehrung;
    grund.grund = gang.fehler;
    return false;
  }
  return true;
}

}  // namespace messreihe
