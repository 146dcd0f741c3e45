#include "mappe/Biff.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mappe/Blattleser.h"
#include "mappe/Ole.h"
#include "mappe/XlsxTeile.h"

namespace messreihe {

namespace {

constexpr unsigned kEof = 0x000a;
constexpr unsigned kContinue = 0x003c;

// What the workbook globals say: the worksheets, where each starts, the shared strings, which
// cell formats show a date.
struct Globales {
  std::vector<std::string> namen;
  std::vector<std::size_t> anfaenge;
  std::vector<std::string> texte;
  std::vector<bool> datumsXf;
  bool basis1904 = false;
  bool verschluesselt = false;
};

// An SST record with the CONTINUE records after it, their bytes one after the other, and where
// each CONTINUE's bytes begin.
struct Textsaetze {
  std::string daten;
  std::vector<std::size_t> grenzen;
};

Textsaetze sammleTexte(const std::string& strom, Satz satz) {
  Textsaetze saetze;
  for (;;) {
    saetze.daten.append(strom, satz.anfang, satz.laenge);
    Satz naechster;
    if (!satzAn(strom, satz.anfang + satz.laenge, naechster) || naechster.art != kContinue) {
      return saetze;
    }
    saetze.grenzen.push_back(saetze.daten.size());
    satz = naechster;
  }
}

// The characters of one shared string from stelle on, rest of them; a CONTINUE in them starts
// with their width again. stelle ends after them.
std::string zeichenAb(const Textsaetze& saetze, std::size_t& stelle, std::size_t rest, bool breit) {
  const std::string& daten = saetze.daten;
  std::string text;
  while (rest > 0 && stelle < daten.size()) {
    const auto grenze = std::upper_bound(saetze.grenzen.begin(), saetze.grenzen.end(), stelle);
    const std::size_t bis = grenze != saetze.grenzen.end() ? *grenze : daten.size();
    const std::size_t zeichen = std::min(rest, (bis - stelle) / (breit ? 2 : 1));
    text += alsUtf8(daten, {stelle, zeichen, breit});
    stelle += zeichen * (breit ? 2 : 1);
    rest -= zeichen;
    if (rest > 0 && stelle == bis && bis < daten.size()) {
      breit = (le<1>(daten, stelle) & 1U) != 0;  // the width of the characters after it
      ++stelle;
    } else if (rest > 0 && zeichen == 0) {
      break;  // half a character before the end
    }
  }
  return text;
}

// The shared strings of an SST record and the CONTINUE records after it: each its length, its
// flags, its runs of formatting and phonetic data (skipped), its characters.
void leseTexte(const std::string& strom, const Satz& satz, std::vector<std::string>& texte) {
  const Textsaetze saetze = sammleTexte(strom, satz);
  const std::string& daten = saetze.daten;
  const std::size_t anzahl = le<4>(daten, 4);
  std::size_t stelle = 8;
  for (std::size_t i = 0; i < anzahl && stelle + 3 <= daten.size(); ++i) {
    const std::size_t laenge = le<2>(daten, stelle);
    const unsigned art = le<1>(daten, stelle + 2);
    stelle += 3;
    const std::size_t laeufe = (art & 8U) != 0 ? le<2>(daten, stelle) : 0;
    stelle += (art & 8U) != 0 ? 2 : 0;
    const std::size_t erweitert = (art & 4U) != 0 ? le<4>(daten, stelle) : 0;
    stelle += (art & 4U) != 0 ? 4 : 0;
    texte.push_back(zeichenAb(saetze, stelle, laenge, (art & 1U) != 0));
    stelle += 4 * laeufe + erweitert;
  }
}

void nimmGlobal(const std::string& strom, const Satz& satz, Globales& globales,
                std::map<unsigned, bool>& eigeneFormate, std::vector<unsigned>& xfFormate) {
  const std::size_t da = satz.anfang;
  if (satz.art == 0x041e && satz.laenge >= 5) {  // FORMAT
    const bool breit = (le<1>(strom, da + 4) & 1U) != 0;
    eigeneFormate[le<2>(strom, da)] =
        istDatumsformat(alsUtf8(strom, {da + 5, le<2>(strom, da + 2), breit}));
  } else if (satz.art == 0x00e0 && satz.laenge >= 4) {  // XF
    xfFormate.push_back(le<2>(strom, da + 2));
  } else if (satz.art == 0x0085 && satz.laenge >= 8 && le<1>(strom, da + 5) == 0) {  // BOUNDSHEET
    globales.anfaenge.push_back(le<4>(strom, da));
    const bool breit = (le<1>(strom, da + 7) & 1U) != 0;
    globales.namen.push_back(alsUtf8(strom, {da + 8, le<1>(strom, da + 6), breit}));
  } else if (satz.art == 0x0022 && satz.laenge >= 2) {  // DATEMODE
    globales.basis1904 = le<2>(strom, da) == 1;
  } else if (satz.art == 0x002f) {  // FILEPASS
    globales.verschluesselt = true;
  } else if (satz.art == 0x00fc && satz.laenge >= 8) {  // SST
    leseTexte(strom, satz, globales.texte);
  }
}

Globales leseGlobales(const std::string& strom) {
  Globales globales;
  std::map<unsigned, bool> eigeneFormate;
  std::vector<unsigned> xfFormate;
  Satz satz;
  for (std::size_t stelle = 0; satzAn(strom, stelle, satz) && satz.art != kEof;
       stelle = satz.anfang + satz.laenge) {
    nimmGlobal(strom, satz, globales, eigeneFormate, xfFormate);
  }
  for (const unsigned format : xfFormate) {
    const auto eigenes = eigeneFormate.find(format);
    globales.datumsXf.push_back(eigenes != eigeneFormate.end() ? eigenes->second
                                                               : istDatumsId(format));
  }
  return globales;
}

// RK, a number in four bytes: an integer or the high half of a double, either divided by 100.
double ausRk(std::uint32_t rk) {
  double wert = 0;
  if ((rk & 2U) != 0) {
    wert = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xfffffffcU) << 32U;
    std::memcpy(&wert, &bits, sizeof wert);
  }
  return (rk & 1U) != 0 ? wert / 100 : wert;
}

// The cells of one sheet's records.
class Zellen {
 public:
  Zellen(const std::string& daten, const Globales& wissen) : strom(daten), globales(wissen) {}

  void nimm(const Satz& satz, Zellwerte& zellen) {
    using Zellart = Blattschrift::Zellart;
    const std::size_t da = satz.anfang;
    const std::size_t zeile = le<2>(strom, da);
    const std::size_t spalte = le<2>(strom, da + 2);
    if (satz.art != kContinue && satz.art != 0x0207) {
      offen = nullptr;
    }
    if (nimmZahl(satz, zellen)) {
      return;
    }
    if (satz.art == 0x00fd && satz.laenge >= 10) {  // LABELSST
      const std::size_t index = le<4>(strom, da + 6);
      zellen[zellSchluessel(zeile, spalte)] = {
          Zellart::Text, index < globales.texte.size() ? globales.texte[index] : ""};
    } else if (satz.art == 0x0204 && satz.laenge >= 9) {  // LABEL
      const bool breit = (le<1>(strom, da + 8) & 1U) != 0;
      zellen[zellSchluessel(zeile, spalte)] = {
          Zellart::Text, alsUtf8(strom, {da + 9, le<2>(strom, da + 6), breit})};
    } else if (satz.art == 0x0205 && satz.laenge >= 8) {  // BOOLERR
      const unsigned wert = le<1>(strom, da + 6);
      zellen[zellSchluessel(zeile, spalte)] =
          le<1>(strom, da + 7) == 0 ? Zellwert{Zellart::Wahrheit, wert != 0 ? "WAHR" : "FALSCH"}
                                    : Zellwert{Zellart::Fehler, fehlerCode(wert)};
    } else if (satz.art == 0x0006 && satz.laenge >= 14) {  // FORMULA
      formel(satz, zellen[zellSchluessel(zeile, spalte)]);
    } else if (satz.art == 0x0207 && offen != nullptr && satz.laenge >= 3) {  // STRING
      const bool breit = (le<1>(strom, da + 2) & 1U) != 0;
      offen->text = alsUtf8(strom, {da + 3, le<2>(strom, da), breit});
      offen = nullptr;
    }
  }

 private:
  // NUMBER, RK, MULRK; false for any other record.
  bool nimmZahl(const Satz& satz, Zellwerte& zellen) const {
    const std::size_t da = satz.anfang;
    const std::size_t zeile = le<2>(strom, da);
    const std::size_t spalte = le<2>(strom, da + 2);
    if (satz.art == 0x0203 && satz.laenge >= 14) {  // NUMBER
      double wert = 0;
      std::memcpy(&wert, &strom[da + 6], sizeof wert);
      zellen[zellSchluessel(zeile, spalte)] = zahl(le<2>(strom, da + 4), wert);
    } else if (satz.art == 0x027e && satz.laenge >= 10) {  // RK
      zellen[zellSchluessel(zeile, spalte)] =
          zahl(le<2>(strom, da + 4), ausRk(le<4>(strom, da + 6)));
    } else if (satz.art == 0x00bd && satz.laenge >= 6) {  // MULRK: xf and RK for each column
      for (std::size_t i = 0; 6 * i + 12 <= satz.laenge; ++i) {
        const std::size_t an = da + 4 + 6 * i;
        zellen[zellSchluessel(zeile, spalte + i)] =
            zahl(le<2>(strom, an), ausRk(le<4>(strom, an + 2)));
      }
    } else {
      return false;
    }
    return true;
  }

  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a format's index and a value
  [[nodiscard]] Zellwert zahl(std::size_t xf, double wert) const {
    const bool datum = xf < globales.datumsXf.size() && globales.datumsXf[xf];
    return datum ? Zellwert{Blattschrift::Zellart::Datum,
                            Blattschrift::datum(wert, globales.basis1904)}
                 : Zellwert{Blattschrift::Zellart::Zahl, Blattschrift::zahl(wert)};
  }

  // A FORMULA record's cached result; a text comes in the STRING record after it.
  void formel(const Satz& satz, Zellwert& ziel) {
    using Zellart = Blattschrift::Zellart;
    const std::size_t wert = satz.anfang + 6;
    if (le<2>(strom, wert + 6) != 0xffff) {
      double zahlWert = 0;
      std::memcpy(&zahlWert, &strom[wert], sizeof zahlWert);
      ziel = zahl(le<2>(strom, satz.anfang + 4), zahlWert);
      return;
    }
    const unsigned art = le<1>(strom, wert);
    if (art == 1) {
      ziel = {Zellart::Wahrheit, le<1>(strom, wert + 2) != 0 ? "WAHR" : "FALSCH"};
    } else if (art == 2) {
      ziel = {Zellart::Fehler, fehlerCode(le<1>(strom, wert + 2))};
    } else {  // a text, or an empty one
      ziel = {Zellart::Text, ""};
      offen = art == 0 ? &ziel : nullptr;
    }
  }

  const std::string& strom;
  const Globales& globales;
  Zellwert* offen = nullptr;  // a formula's text, to come
};

}  // namespace

Xlsblatt leseXls(int datei, const std::string& wahl) {
  Xlsblatt blatt;
  std::string strom;
  Ole ole(datei);
  if (!ole.lies(strom)) {
    blatt.fehler = ole.fehler();
    return blatt;
  }
  // BOF of the globals: BIFF8 is version 0x0600.
  Satz satz;
  if (!satzAn(strom, 0, satz) || satz.art != 0x0809 || le<2>(strom, satz.anfang) != 0x0600) {
    blatt.fehler =
        "eine Excel-Arbeitsmappe vor Excel 97 (BIFF5 oder älter), die messreihe nicht liest "
        "(Excel oder LibreOffice speichern sie als xlsx, ods oder CSV)";
    return blatt;
  }
  const Globales globales = leseGlobales(strom);
  if (globales.verschluesselt) {
    blatt.fehler = kVerschluesselteMappe;
    return blatt;
  }
  blatt.namen = globales.namen;
  const std::size_t stelle = waehleBlatt(globales.namen, wahl, blatt.fehler);
  if (stelle == std::string::npos) {
    return blatt;
  }
  blatt.name = globales.namen[stelle];
  Zellen zellen(strom, globales);
  for (std::size_t an = globales.anfaenge[stelle]; satzAn(strom, an, satz) && satz.art != kEof;
       an = satz.anfang + satz.laenge) {
    zellen.nimm(satz, blatt.zellen);
  }
  return blatt;
}

}  // namespace messreihe
