#include "lesen/Eingabe.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "basis/Fliessband.h"
#include "basis/Helfer.h"
#include "basis/Meldung.h"
#include "lesen/Datei.h"
#include "lesen/Eingabelauf.h"
#include "lesen/Gruppen.h"
#include "lesen/Kleindatei.h"

namespace messreihe {

namespace {

// A plain file that is one piece at most, also as its text: it gains nothing from helpers of its
// own, so such files are read whole on helpers side by side, and their values put back in input
// order. Many small files then cost what their bytes cost.
struct KleineDatei {
  const std::string* name = nullptr;
  Werteschub werte;
  Fehlende fehlend;
  Gruppenschub gruppen;
  Spaltenwahl wahl;
  bool hatteKopf = false;
  bool gelesen = true;
  std::string meldung;
};

// Reads the inputs one after the other, and tells the Empfaenger the columns as the first input
// with a header names them (or else as the first input has them). That header also decides an
// argument that may be one name or a list (Lesart::ganzeNamen) for every input after it.
class Eingaben {
 public:
  Eingaben(const std::vector<std::string>& namen, const Lesart& art, const Abstimmung& abstimmung,
           Empfaenger& ziel)
      : dateien(namen),
        lesart(art),
        danach(art),
        abstimmen(abstimmung),
        empfaenger(ziel),
        kleinBand(
            2 * abstimmung.faeden + 1, [this](KleineDatei& datei) { liesKlein(datei, lesart); },
            abstimmung.faeden, abstimmung.helfer != nullptr ? *abstimmung.helfer : ohneHelfer) {}

  // Tells the Empfaenger the columns, once the inputs are read or one was refused.
  void nenneSpalten() {
    if (gemerkt) {
      empfaenger.spalten(erste);
    }
  }

  // The i-th input, from its start or from a place in it.
  std::string eine(std::size_t i, const Lesestelle* ab = nullptr) {
    const Datei datei(dateien[i], &danach, &abstimmen);
    Eingabelauf lauf(dateien[i], danach, abstimmen, empfaenger, ab);
    lauf.nummeriere(i);
    const bool gelesen = lauf.lies(datei);
    merke(lauf.spalten(), lauf.hatteKopf());
    if (gelesen) {
      gelesenBis(i);
    }
    return gelesen ? "" : lauf.meldung();
  }

  // A reading that goes on from a place at an input's start: as the inputs before it left it.
  void nimmStand(const Fortsetzung& stand) { danach = stand.gegeben; }

  // Inputs that are small plain files, one after the other.
  struct Folge {
    const std::string* von;
    const std::string* bis;
  };

  std::string kleine(Folge folge) {
    std::string meldung;
    const auto nimmDatei = [&](KleineDatei& datei) {
      // Read side by side before an earlier header decided its columns otherwise.
      if (datei.hatteKopf && datei.wahl.angaben != danach.spalten) {
        liesKlein(datei, danach);
      }
      merke(datei.wahl, datei.hatteKopf);
      const std::size_t anzahl = meisteWerte(datei.werte);
      if (anzahl > 0 || datei.gruppen.spalten > 0) {
        empfaenger.erwarte(anzahl);  // exact, now that the file is read
        const std::size_t zuviel = empfaenger.nimm(datei.werte, datei.gruppen, 0);
        if (zuviel != Empfaenger::kKeine) {
          meldung = sichtbar(*datei.name) + ':' + std::to_string(datei.gruppen.zeilen[zuviel]) +
                    ": " + zuVieleGruppen();
          return false;
        }
      }
      if (!datei.fehlend.empty()) {
        empfaenger.fehlen(datei.fehlend);
      }
      meldung = datei.meldung;
      if (datei.gelesen) {
        gelesenBis(static_cast<std::size_t>(datei.name - dateien.data()));
      }
      return datei.gelesen;
    };
    for (const std::string* name = folge.von; name != folge.bis; ++name) {
      if (kleinBand.voll() && !kleinBand.nimmAeltestes(nimmDatei)) {
        return meldung;
      }
      kleinBand.naechstes().name = name;
      kleinBand.gib();
    }
    kleinBand.nimmAlle(nimmDatei);
    return meldung;
  }

 private:
  void liesKlein(KleineDatei& datei, const Lesart& vorgabe) const {
    Werteablage sammelstelle;
    Lesart art = vorgabe;
    art.gruppenbuch = nullptr;  // the file's keys go to the Werteablage, which has no book
    const Datei offen(*datei.name, &art);
    Eingabelauf lauf(*datei.name, art, {abstimmen.blockGroesse, 0, nullptr}, sammelstelle);
    datei.gelesen = lauf.lies(offen);
    datei.werte = std::move(sammelstelle.werte);
    datei.fehlend = std::move(sammelstelle.fehlend);
    datei.gruppen = std::move(sammelstelle.gruppen);
    datei.meldung = datei.gelesen ? "" : lauf.meldung();
    datei.wahl = lauf.spalten();
    datei.hatteKopf = lauf.hatteKopf();
  }

  // The i-th input was read whole: the place after it.
  void gelesenBis(std::size_t i) {
    if (empfaenger.fragtStellen()) {
      empfaenger.stelle(
          {i + 1, 0, 0,
           std::make_shared<const Fortsetzung>(Fortsetzung{danach, nullptr, std::nullopt})});
    }
  }

  // An input without a header (empty, or comments only) names no column; a later one may.
  void merke(const Spaltenwahl& wahl, bool hatteKopf) {
    folgeDemKopf(danach, wahl);
    if (!benannt) {
      erste = wahl;
      gemerkt = true;
      benannt = hatteKopf;
    }
  }

  const std::vector<std::string>& dateien;
  const Lesart& lesart;  // as given: for inputs read side by side
  Lesart danach;         // as the first header decided it: for inputs read in order
  const Abstimmung abstimmen;
  Empfaenger& empfaenger;
  Spaltenwahl erste;
  bool gemerkt = false;  // erste holds an input's columns
  bool benannt = false;  // erste holds what a header said
  Helferschar ohneHelfer{0};
  Fliessband<KleineDatei> kleinBand;
};

// Reads the inputs from the i-th on.
std::string liesAb(Eingaben& eingaben, const std::vector<std::string>& dateien,
                   const Abstimmung& abstimmung, std::size_t i) {
  while (i < dateien.size()) {
    std::size_t ende = i;  // the small plain files from i on
    while (ende < dateien.size() && istKlein(dateien[ende], abstimmung.blockGroesse)) {
      ++ende;
    }
    std::string meldung;
    if (ende > i) {
      meldung = eingaben.kleine({&dateien[i], dateien.data() + ende});
      i = ende;
    } else {
      meldung = eingaben.eine(i);
      ++i;
    }
    if (!meldung.empty()) {
      eingaben.nenneSpalten();
      return meldung;
    }
  }
  eingaben.nenneSpalten();
  return "";
}

// The key's columns are read as selected ones after the others.
Lesart mitSchluessel(const Lesart& lesart) {
  return lesart.gruppen.empty() ? lesart : mitSchluesselspalten(lesart);
}

}  // namespace

std::string leseEingaben(const std::vector<std::string>& dateien, const Lesart& lesart,
                         const Abstimmung& abstimmung, Empfaenger& empfaenger) {
  const Lesart art = mitSchluessel(lesart);
  Eingaben eingaben(dateien, art, abstimmung, empfaenger);
  return liesAb(eingaben, dateien, abstimmung, 0);
}

std::string leseEingabenAb(const std::vector<std::string>& dateien, const Lesart& lesart,
                           const Abstimmung& abstimmung, Empfaenger& empfaenger,
                           const Lesestelle& ab) {
  const Lesart art = mitSchluessel(lesart);
  Eingaben eingaben(dateien, art, abstimmung, empfaenger);
  std::size_t i = ab.datei;
  if (ab.stand) {
    eingaben.nimmStand(*ab.stand);
  }
  if (ab.byte > 0 && ab.stand && i < dateien.size()) {
    std::string meldung = eingaben.eine(i, &ab);
    if (!meldung.empty()) {
      eingaben.nenneSpalten();
      return meldung;
    }
    ++i;
  }
  return liesAb(eingaben, dateien, abstimmung, i);
}

std::size_t Werteablage::nimm(const Werteschub& neu, const Gruppenschub& neuGruppen,
                              std::size_t vorher) {
  if (neuGruppen.spalten == 0) {
    if (werte.empty()) {
      werte.resize(neu.size());
    }
    for (std::size_t k = 0; k < neu.size(); ++k) {
      werte[k].insert(werte[k].end(), neu[k].begin(), neu[k].end());
    }
    return kKeine;
  }
  // A batch without keys may come before the columns are known.
  if (gruppen.spalten == 0 || neuGruppen.anzahl() > 0) {
    gruppen.spalten = neuGruppen.spalten;
  }
  const std::size_t spalten = gruppen.spalten;
  gruppen.ohneSchluessel += neuGruppen.ohneSchluessel;
  lokal.clear();
  for (std::size_t g = 0; g < neuGruppen.anzahl(); ++g) {
    const std::uint64_t h = neuGruppen.hashwerte[g];
    std::size_t ort = gruppen.finde(neuGruppen.schluessel(g), h);
    if (ort == Schluesseltafel::kKeine) {
      ort = gruppen.fuegeAn(neuGruppen.schluessel(g), h, neuGruppen.zeilen[g] + vorher);
    }
    lokal.push_back(static_cast<std::uint32_t>(ort));
  }
  werte.resize(std::max(werte.size(), spalten));
  gruppen.jeWert.resize(spalten);
  for (std::size_t k = 0; k < spalten && k < neu.size() && k < neuGruppen.jeWert.size(); ++k) {
    werte[k].insert(werte[k].end(), neu[k].begin(), neu[k].end());
    for (const std::uint32_t g : neuGruppen.jeWert[k]) {
      gruppen.jeWert[k].push_back(lokal[g]);
    }
  }
  return kKeine;
}

void Werteablage::fehlen(const Fehlende& anzahl) {
  if (gruppen.spalten == 0) {
    zaehleDazu(fehlend, anzahl);
    return;
  }
  const std::size_t spalten = gruppen.spalten;
  fehlend.resize(gruppen.anzahl() * spalten);
  for (std::size_t k = 0; k < anzahl.size() && k / spalten < lokal.size(); ++k) {
    fehlend[lokal[k / spalten] * spalten + k % spalten] += anzahl[k];
  }
}

}  // namespace messreihe
