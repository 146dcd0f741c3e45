#include "lesen/Satzleser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace messreihe {

namespace {

// One field of a line, as naechstesFeld finds it.
struct Feld {
  std::string_view inhalt;  // between the quotes, for a quoted field
  bool verdoppelt = false;  // holds "" for a quote, to be undone
  bool fehlerhaft = false;
  const char* grund = nullptr;  // what is wrong, when fehlerhaft
};

// The bytes that end an unquoted field without a separator of its own: a blank or ';'.
constexpr std::array<bool, 256> feldEnden() {
  std::array<bool, 256> enden{};
  for (const char zeichen : {' ', '\t', ';'}) {
    enden[static_cast<unsigned char>(zeichen)] = true;
  }
  return enden;
}

constexpr std::array<bool, 256> kFeldEnde = feldEnden();

bool leer(char zeichen, const Felder& felder) {
  return (zeichen == ' ' || zeichen == '\t') && zeichen != felder.trenner;
}

const char* ueberspringeLeere(const char* zeichen, const char* ende, const Felder& felder) {
  while (zeichen < ende && leer(*zeichen, felder)) {
    ++zeichen;
  }
  return zeichen;
}

// A field that starts with a quote: up to the quote that closes it.
const char* quotiertesFeld(const char* zeichen, const char* ende, Feld& feld) {
  const char* const anfang = ++zeichen;
  for (;;) {
    const auto* quote = static_cast<const char*>(
        std::memchr(zeichen, '"', static_cast<std::size_t>(ende - zeichen)));
    if (quote == nullptr) {
      feld.fehlerhaft = true;
      feld.grund = "ein Feld in Anführungszeichen reicht über das Zeilenende";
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
const char* offenesFeld(const char* zeichen, const char* ende, const Felder& felder, Feld& feld) {
  const char* const anfang = zeichen;
  if (felder.trenner != 0) {
    const auto* trenner = static_cast<const char*>(
        std::memchr(zeichen, felder.trenner, static_cast<std::size_t>(ende - zeichen)));
    zeichen = trenner == nullptr ? ende : trenner;
  } else {
    while (zeichen < ende && !kFeldEnde[static_cast<unsigned char>(*zeichen)]) {
      ++zeichen;
    }
  }
  const char* inhaltEnde = zeichen;
  while (inhaltEnde > anfang && leer(inhaltEnde[-1], felder)) {
    --inhaltEnde;
  }
  feld.inhalt = {anfang, static_cast<std::size_t>(inhaltEnde - anfang)};
  return ueberspringeLeere(zeichen, ende, felder);
}

// Reads the field that starts at zeichen (blanks before it already skipped). Returns where the
// next field starts, or nullptr when this was the line's last.
const char* naechstesFeld(const char* zeichen, const char* ende, const Felder& felder, Feld& feld) {
  feld = Feld{};
  const bool eigenerTrenner = felder.trenner != 0;
  if (zeichen < ende && *zeichen == '"') {
    zeichen = ueberspringeLeere(quotiertesFeld(zeichen, ende, feld), ende, felder);
    if (feld.fehlerhaft) {
      return nullptr;
    }
    const bool trennerFolgt = zeichen == ende ||
                              *zeichen == (eigenerTrenner ? felder.trenner : ';') ||
                              (!eigenerTrenner && leer(zeichen[-1], felder));
    if (!trennerFolgt) {
      feld.fehlerhaft = true;
      feld.grund = "nach dem schließenden Anführungszeichen folgt mehr";
      return nullptr;
    }
  } else {
    zeichen = offenesFeld(zeichen, ende, felder, feld);
  }
  if (zeichen < ende && *zeichen == (eigenerTrenner ? felder.trenner : ';')) {
    return ueberspringeLeere(zeichen + 1, ende, felder);  // a field follows, if empty
  }
  return zeichen < ende ? zeichen : nullptr;
}

// A quoted field's content with each "" back to one ".
void unquotiere(std::string_view inhalt, std::string& ziel) {
  ziel.clear();
  for (std::size_t i = 0; i < inhalt.size(); ++i) {
    ziel += inhalt[i];
    if (inhalt[i] == '"') {
      ++i;
    }
  }
}

// An empty line, or a comment: no record in it.
bool ohneSatz(std::string_view zeile, char trenner) {
  std::size_t inhalt = 0;
  while (inhalt < zeile.size() && leerAmAnfang(zeile[inhalt], trenner)) {
    ++inhalt;
  }
  return inhalt == zeile.size() || zeile[inhalt] == '#';
}

std::string_view ohneZeilenende(std::string_view zeile) {
  if (!zeile.empty() && zeile.back() == '\r') {
    zeile.remove_suffix(1);
  }
  return zeile;
}

// How a walk over a line's fields ended.
struct Gang {
  std::size_t felder = 0;        // fields walked
  const char* fehler = nullptr;  // what is wrong with a quoted field
  bool angehalten = false;       // nimm said to stop
};

// Hands each field of a line to nimm(field number, content), quotes undone (in puffer where a
// "" is), until nimm returns false. Past field letztes only a quote can make the line wrong, so
// the walk ends there when none follows, with letztes + 1 fields.
template <typename Nimm>
Gang geheFelder(std::string_view zeile, const Felder& felder, std::size_t letztes,
                std::string& puffer, Nimm&& nimm) {
  Gang gang;
  zeile = ohneZeilenende(zeile);
  const char* const ende = zeile.data() + zeile.size();
  const char* zeichen = ueberspringeLeere(zeile.data(), ende, felder);
  if (zeichen == ende) {
    return gang;  // a blank line has no field
  }
  while (zeichen != nullptr) {
    if (gang.felder > letztes &&
        std::memchr(zeichen, '"', static_cast<std::size_t>(ende - zeichen)) == nullptr) {
      gang.felder = letztes + 1;
      return gang;
    }
    Feld feld;
    const char* const weiter = naechstesFeld(zeichen, ende, felder, feld);
    if (feld.fehlerhaft) {
      gang.fehler = feld.grund;
      return gang;
    }
    std::string_view inhalt = feld.inhalt;
    if (feld.verdoppelt) {
      unquotiere(inhalt, puffer);
      inhalt = puffer;
    }
    if (!nimm(gang.felder++, inhalt)) {
      gang.angehalten = true;
      return gang;
    }
    if (weiter == ende) {  // a separator ended the line: one empty field more
      gang.angehalten = !nimm(gang.felder++, std::string_view());
      return gang;
    }
    zeichen = weiter;
  }
  return gang;
}

}  // namespace

bool teileZeile(std::string_view zeile, const Felder& felder, std::vector<std::string>& teile,
                std::string& fehler) {
  teile.clear();
  std::string puffer;
  const Gang gang = geheFelder(zeile, felder, SIZE_MAX, puffer,
                               [&teile](std::size_t /*feld*/, std::string_view inhalt) {
                                 teile.emplace_back(inhalt);
                                 return true;
                               });
  if (gang.fehler != nullptr) {
    fehler = gang.fehler;
    return false;
  }
  return true;
}

bool Satzleser::lies(std::string_view block, Werte& werte) {
  if (gescheitert) {
    return false;
  }
  while (!block.empty()) {
    const auto* zeilenende =
        static_cast<const char*>(std::memchr(block.data(), '\n', block.size()));
    const std::size_t laenge =
        zeilenende == nullptr ? block.size() : static_cast<std::size_t>(zeilenende - block.data());
    if (zeilenende == nullptr || !offen.empty()) {
      // Kept up to the bound only: a longer line is refused, and this says so at once.
      if (offen.size() + laenge > kMaxZeilenLaenge) {
        return lehneAb(Ablehnung::Art::ZeileZuLang, 0);
      }
      offen.append(block.data(), laenge);
      if (zeilenende == nullptr) {
        return true;
      }
      const std::string zeile = std::move(offen);
      offen.clear();
      if (!liesZeile(zeile, werte)) {
        return false;
      }
    } else if (!liesZeile(block.substr(0, laenge), werte)) {
      return false;
    }
    ++aktuelleZeile;
    block.remove_prefix(laenge + 1);
  }
  return true;
}

bool Satzleser::ende(Werte& werte) {
  if (gescheitert) {
    return false;
  }
  if (offen.empty()) {
    return true;
  }
  const std::string zeile = std::move(offen);
  offen.clear();
  return liesZeile(zeile, werte);
}

bool Satzleser::liesZeile(std::string_view zeile, Werte& werte) {
  if (zeile.size() > kMaxZeilenLaenge) {
    return lehneAb(Ablehnung::Art::ZeileZuLang, 0);
  }
  if (ohneSatz(zeile, felder.trenner)) {
    return true;
  }
  const std::size_t letztes =
      wahl.felder.empty() ? 0 : *std::max_element(wahl.felder.begin(), wahl.felder.end());
  const Gang gang = geheFelder(zeile, felder, letztes, unquotiert,
                               [&](std::size_t feld, std::string_view inhalt) {
                                 return feld > letztes || nimmFeld(feld, inhalt, werte);
                               });
  if (gang.fehler != nullptr) {
    abgelehnt.grund = gang.fehler;
    return lehneAb(Ablehnung::Art::Anfuehrung, 0);
  }
  if (gang.angehalten) {
    return false;
  }
  std::size_t fehlt = 0;
  if (!luecken && fehltEinFeld(gang.felder, fehlt)) {
    return lehneAb(Ablehnung::Art::KeineSpalte, fehlt);
  }
  return true;
}

// Whether a selected field lies past a line's anzahl fields; spalte is then the first of them in
// the line's order.
bool Satzleser::fehltEinFeld(std::size_t anzahl, std::size_t& spalte) const {
  bool fehlt = false;
  for (std::size_t i = 0; i < wahl.felder.size(); ++i) {
    if (wahl.felder[i] >= anzahl && (!fehlt || wahl.felder[i] < wahl.felder[spalte])) {
      spalte = i;
      fehlt = true;
    }
  }
  return fehlt;
}

bool Satzleser::nimmFeld(std::size_t feld, std::string_view inhalt, Werte& werte) {
  for (std::size_t i = 0; i < wahl.felder.size(); ++i) {
    if (wahl.felder[i] != feld) {
      continue;
    }
    if (inhalt.empty()) {
      if (!luecken) {
        return lehneAb(Ablehnung::Art::SpalteLeer, i);
      }
      continue;
    }
    double wert = 0;
    if (!alsZahl(inhalt, dezimalzeichen, wert)) {
      return lehneAb(Ablehnung::Art::KeinMesswert, i, inhalt);
    }
    werte[i].push_back(wert);
  }
  return true;
}

bool Satzleser::lehneAb(Ablehnung::Art art, std::size_t spalte, std::string_view token) {
  gescheitert = true;
  abgelehnt.art = art;
  abgelehnt.zeile = aktuelleZeile;
  abgelehnt.spalte = spalte;
  abgelehnt.erstesInZeile = true;  // only the selected fields count as tokens of a record
  if (art == Ablehnung::Art::KeinMesswert) {
    zeigeToken(token, dezimalzeichen, abgelehnt);
  }
  return false;
}

}  // namespace messreihe
