#include "lesen/Gruppenbuch.h"

#include <algorithm>
#include <cstring>

#include "lesen/Gruppen.h"

namespace messreihe {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16U;  // bytes of key text a block

}  // namespace

// Room never written costs no memory: the many groups a run may have cost only those it has.
Gruppenbuch::Gruppenbuch() {
  eintraege.reserve(kMaxGruppen);
  erster = eintraege.data();
}

std::size_t Gruppenbuch::finde(std::string_view text, std::uint64_t h) const {
  const Plaetze* plaetze = aktuell.load(std::memory_order_acquire);
  if (plaetze == nullptr) {
    return kKeine;
  }
  const std::uint64_t kurz = kurzform(text);
  for (std::size_t ort = h & plaetze->maske;; ort = (ort + 1) & plaetze->maske) {
    const Platz& platz = plaetze->platz[ort];
    const std::uint64_t wo = platz.ort.load(std::memory_order_acquire);
    if (wo == 0) {
      return kKeine;
    }
    if ((wo >> 32U) == (h >> 32U) && platz.kurz.load(std::memory_order_relaxed) == kurz) {
      const std::size_t index = (wo & 0xffffffffU) - 1;
      if (kurz != kLang) {
        return index;
      }
      const Eintrag& eintrag = erster[index];
      if (std::string_view(eintrag.text, eintrag.laenge) == text) {
        return index;
      }
    }
  }
}

void Gruppenbuch::fuegeAn(std::string_view text, std::uint64_t h) {
  const std::size_t index = hashwerte.size();
  const std::string_view abgelegt = ablegen(text);
  eintraege.push_back({abgelegt.data(), abgelegt.size()});
  hashwerte.push_back(h);
  const Plaetze* plaetze = aktuell.load(std::memory_order_relaxed);
  if (plaetze == nullptr || 2 * hashwerte.size() > plaetze->maske + 1) {
    // Twice the places, at least 64, the keys placed again before the parsers see them.
    alle.push_back(
        std::make_unique<Plaetze>(plaetze == nullptr ? std::size_t{64} : 2 * (plaetze->maske + 1)));
    for (std::size_t k = 0; k < hashwerte.size(); ++k) {
      setze(*alle.back(), hashwerte[k], k);
    }
    aktuell.store(alle.back().get(), std::memory_order_release);
    return;
  }
  setze(*plaetze, h, index);
}

// Written last, with release: a parser that reads the place reads the key's entry whole.
void Gruppenbuch::setze(const Plaetze& plaetze, std::uint64_t h, std::size_t index) const {
  std::size_t ort = h & plaetze.maske;
  while (plaetze.platz[ort].ort.load(std::memory_order_relaxed) != 0) {
    ort = (ort + 1) & plaetze.maske;
  }
  const Eintrag& eintrag = erster[index];
  plaetze.platz[ort].kurz.store(kurzform({eintrag.text, eintrag.laenge}),
                                std::memory_order_relaxed);
  plaetze.platz[ort].ort.store((h & 0xffffffff00000000U) | (index + 1), std::memory_order_release);
}

// A copy of text in the blocks, a long key in one of its own.
std::string_view Gruppenbuch::ablegen(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  if (text.size() > frei) {
    const std::size_t groesse = std::max(kBlock, text.size());
    texte.push_back(std::make_unique<char[]>(groesse));
    naechster = texte.back().get();
    frei = groesse;
  }
  std::memcpy(naechster, text.data(), text.size());
  const std::string_view abgelegt(naechster, text.size());
  naechster += text.size();
  frei -= text.size();
  return abgelegt;
}

// FNV-1a: a few bytes a key, so a byte at a time is as fast as any.
std::uint64_t hashwert(std::string_view text) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const char zeichen : text) {
    h = (h ^ static_cast<unsigned char>(zeichen)) * 1099511628211ULL;
  }
  return h ^ (h >> 29U);
}

void Schluesseltafel::fuegeEin(std::uint64_t h, std::size_t index) {
  hashwerte.resize(std::max(hashwerte.size(), index + 1));
  hashwerte[index] = h;
  if (2 * hashwerte.size() > plaetze.size()) {
    wachse();
    return;
  }
  setze(h, index);
}

void Schluesseltafel::setze(std::uint64_t h, std::size_t index) {
  const std::size_t maske = plaetze.size() - 1;
  std::size_t ort = h & maske;
  while (plaetze[ort] != 0) {
    ort = (ort + 1) & maske;
  }
  plaetze[ort] = (h & 0xffffffff00000000U) | (index + 1);
}

// Twice the places, at least 64, and the keys put in again.
void Schluesseltafel::wachse() {
  plaetze.assign(std::max<std::size_t>(64, 2 * plaetze.size()), 0);
  for (std::size_t index = 0; index < hashwerte.size(); ++index) {
    setze(hashwerte[index], index);
  }
}

}  // namespace messreihe
