// A batch's groups: its keys in the order they came, and its values' lists by key.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lesen/Gruppen.h"

namespace messreihe {

// The group's number is read before the vectors grow, so the table files the hash under the new
// key's own index.
std::size_t Gruppenschub::fuegeAn(std::string_view text, std::uint64_t h, std::size_t zeile) {
  const std::size_t g = anzahl();
  texte.append(text);
  // Pushed after the append, so it is the offset just past this key: after "ab" and "cde" the ends
  // are 2 and 5.
  enden.push_back(texte.size());
  hashwerte.push_back(h);
  zeilen.push_back(zeile);
  tafel.fuegeEin(h, g);
  return g;
}

void Gruppenschub::leere(std::size_t listen) {
  spalten = listen;
  texte.clear();
  enden.clear();
  hashwerte.clear();
  zeilen.clear();
  jeWert.resize(listen);
  // Lists that resize keeps still hold the last batch's entries; clearing them one by one keeps
  // their room.
  for (std::vector<std::uint32_t>& liste : jeWert) {
    liste.clear();
  }
  ohneSchluessel = 0;
  tafel.leere();
}

std::vector<std::string> alleSchluessel(const Gruppenschub& gruppen) {
  std::vector<std::string> alle;
  alle.reserve(gruppen.anzahl());
  for (std::size_t g = 0; g < gruppen.anzahl(); ++g) {
    alle.emplace_back(gruppen.schluessel(g));
  }
  return alle;
}

Werteschub jeSchluessel(const Werteschub& werte, const Gruppenschub& gruppen) {
  const std::size_t spalten = gruppen.spalten;
  Werteschub listen(gruppen.anzahl() * spalten);
  for (std::size_t spalte = 0; spalte < spalten && spalte < werte.size(); ++spalte) {
    for (std::size_t i = 0; i < werte[spalte].size(); ++i) {
      // The lists lie group by group: with 3 columns, group 2's column 1 is list 7. jeWert needs
      // an entry for each value.
      listen[gruppen.jeWert[spalte][i] * spalten + spalte].push_back(werte[spalte][i]);
    }
  }
  return listen;
}

}  // namespace messreihe
