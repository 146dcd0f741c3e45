#include "bericht/Bericht.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "basis/EinAus.h"
#include "basis/Fliessband.h"
#include "basis/Helfer.h"
#include "bericht/Ausgabe.h"
#include "bericht/Bild.h"
#include "bericht/Boxplot.h"
#include "bericht/Histogramm.h"
#include "bericht/Liste.h"
#include "bericht/Rangwahl.h"
#include "bericht/Statistiktext.h"

namespace messreihe {

namespace {

// Whether the sum of squared deviations behind the spread fell below the normal range of double
// while some deviation is not zero: its squares then lost digits, or all of them, and the spread
// would be a wrong figure.
bool unterlaeuft(const std::vector<double>& werte, const Grundzahlen& grundzahlen) {
  const double mittelwert = grundzahlen.mittelwert;
  return std::any_of(werte.begin(), werte.end(), [=](double wert) { return wert != mittelwert; }) &&
         abweichungsQuadrate(werte, mittelwert) < std::numeric_limits<double>::min();
}

// The library's mean and spread: berechneStreuung sums the mean again, and then the squared
// deviations from it, as abweichungsQuadrate does; the mean is summed already.
void mittelUndStreuung(Reihe& reihe, Grundzahlen& grundzahlen) {
  grundzahlen.mittelwert = reihe.mittelwert();
  const double quadratsumme = abweichungsQuadrate(reihe.alleWerte(), grundzahlen.mittelwert);
  grundzahlen.quadratsumme = std::make_shared<Quadratsumme>(quadratsumme);
  grundzahlen.streuung = std::sqrt(quadratsumme) / static_cast<double>(reihe.getSize());
}

// Whether no check of the spread can fail, from the values' least and greatest magnitude and
// their range: they are at most 1e100 in magnitude and at least 1e-100 apart, and far more apart
// than the mean's rounding moves it (n eps of the magnitude). Some value is then over a quarter
// of the range from the mean, so the squared deviations sum to a normal double, and none is as
// large as 1e201, so they sum to a finite one.
bool streutGewoehnlich(Reihe& reihe) {
  const double spanne = reihe.spanne();
  const double betrag = reihe.groessterBetrag();
  const double rundung =
      4 * static_cast<double>(reihe.getSize()) * std::numeric_limits<double>::epsilon() * betrag;
  return betrag <= 1e100 && spanne >= 1e-100 && spanne >= rundung;
}

// Why a series' mean and spread cannot be reported, "" when they can. Only a spread below the
// square root of double's normal range can come from a sum that fell below it, so unterlaufen
// (which may look at the values again) is asked only then.
template <typename Frage>
std::string pruefeGrundzahlen(std::int64_t anzahl, const std::string& spalte,
                              const Grundzahlen& grundzahlen, const Frage& unterlaufen) {
  const std::string vorne = spalte.empty() ? "" : spalte + ": ";
  if (anzahl == 0) {
    return spalte.empty() ? "keine Messwerte" : "keine Messwerte in " + spalte;
  }
  // The values are finite, so only a sum that leaves the range of double gets here.
  if (!std::isfinite(grundzahlen.mittelwert)) {
    return vorne +
           "Mittelwert nicht endlich: die Summe der Werte verlässt den Wertebereich von double";
  }
  if (!std::isfinite(grundzahlen.streuung)) {
    return vorne +
           "Streuung nicht endlich: die Summe der Abweichungsquadrate verlässt den Wertebereich "
           "von double";
  }
  if (grundzahlen.streuung < std::sqrt(std::numeric_limits<double>::min()) && unterlaufen()) {
    return vorne +
           "Streuung nicht genau: die Summe der Abweichungsquadrate unterschreitet den normalen "
           "Wertebereich von double";
  }
  return "";
}

}  // namespace

std::string berechneGrundzahlen(Reihe& reihe, const std::string& spalte, Grundzahlen& grundzahlen) {
  if (reihe.getSize() > 0) {
    mittelUndStreuung(reihe, grundzahlen);
  }
  return pruefeGrundzahlen(reihe.getSize(), spalte, grundzahlen,
                           [&] { return unterlaeuft(reihe.alleWerte(), grundzahlen); });
}

std::string berechneGrundzahlen(Reihe& reihe, const std::string& spalte, Grundzahlen& grundzahlen,
                                Helferschar& schar, const std::function<void()>& daneben) {
  constexpr int kLang = 1 << 16;
  if (reihe.getSize() < kLang || !std::isfinite(reihe.mittelwert()) || !streutGewoehnlich(reihe)) {
    std::string fehler = berechneGrundzahlen(reihe, spalte, grundzahlen);
    if (fehler.empty()) {
      daneben();
    }
    return fehler;
  }
  const double mittelwert = reihe.mittelwert();
  const std::vector<double>& werte = reihe.alleWerte();
  grundzahlen.mittelwert = mittelwert;
  grundzahlen.quadratsumme = std::make_shared<Quadratsumme>();  // daneben may wait for it
  Quadratsumme& summe = *grundzahlen.quadratsumme;
  {
    const Nebenlauf summen(
        schar, [&] { summe.setze(abweichungsQuadrate(werte, mittelwert)); }, [] {});
    if (!summen.laeuft()) {
      summe.setze(abweichungsQuadrate(werte, mittelwert));
    }
    daneben();
  }  // waits for the sum, also when daneben throws
  const double quadratsumme = summe.warte();
  grundzahlen.streuung = std::sqrt(quadratsumme) / static_cast<double>(reihe.getSize());
  return pruefeGrundzahlen(reihe.getSize(), spalte, grundzahlen,
                           [&] { return unterlaeuft(werte, grundzahlen); });
}

Berichte::Berichte(std::deque<Reihe>& ziele, const Berichtsart& berichtsart, Helferschar& schar,
                   std::size_t helfer)
    : reihen(ziele), art(berichtsart), helferschar(schar), faeden(helfer), teile(ziele.size()) {}

// One series' checks, statistics and histogram; the figures that need only the mean while the
// spread is summed.
void Berichte::bereiteVor(std::size_t k) {
  const bool text = art.format == Format::Bericht;
  Teil& teil = teile[k];
  teil.anzahl = reihen[k].getSize();
  teil.fehlend = static_cast<std::int64_t>(reihen[k].fehlend);
  teil.fehler = berechneGrundzahlen(reihen[k], titel[k].pruefName, teil.grundzahlen, helferschar,
                                    [&] { bereiteFigurenVor(k, text); });
}

void Berichte::bereiteFigurenVor(std::size_t k, bool text) {
  Teil& teil = teile[k];
  if (art.statistik || art.vergleich) {
    teil.kennzahlen = kennzahlen(helferschar, reihen[k].alleWerte(), teil.grundzahlen.mittelwert,
                                 faeden, art.quantile, teil.grundzahlen.quadratsumme.get());
    teil.kennzahlen.fehlend = static_cast<std::int64_t>(reihen[k].fehlend);
  }
  if (art.statistik && text) {
    teil.statistik = '\n' + statistikText(teil.kennzahlen, art.quantile, art.stellen);
  }
  const bool bild = !art.bild.empty();
  const bool textHistogramm = art.histogramm && text;
  if ((art.histogramm && (text || json(art.format))) || bild) {
    teil.klassen.emplace(helferschar, faeden, reihen[k].alleWerte(), art.klassen);
  }
  if (textHistogramm || bild) {
    teil.lage = lage(reihen[k].alleWerte(), teil);
  }
  if (textHistogramm) {
    teil.histogramm = '\n' + teil.klassen->zeichne({art.breite, art.stellen}) + '\n' +
                      zeichneBoxplot(*teil.lage, art.breite, art.stellen);
  }
}

// The figures of the box plot: those of --statistik where they are worked out already.
Lage Berichte::lage(const std::vector<double>& werte, const Teil& teil) const {
  if (art.statistik || art.vergleich) {
    return lageAus(teil.kennzahlen);
  }
  const std::vector<double> q = quantile(helferschar, werte, {0, 0.25, 0.5, 0.75, 1}, faeden);
  return {q[0], q[1], q[2], q[3], q[4], teil.grundzahlen.mittelwert};
}

std::string Berichte::bereiteVor(std::vector<Reihentitel> alle) {
  titel = std::move(alle);
  // Many files with --je-datei, or many groups, are many series: at most as many helpers as the
  // reading has, each given a run of series, a few runs a helper, since a series handed over
  // alone cost a wake-up, which for a short one was most of its time.
  const std::size_t helfer = std::min(reihen.size() - 1, faeden);
  const std::size_t jeTeil = std::max<std::size_t>(1, reihen.size() / (4 * (helfer + 1)));
  Fliessband<Abschnitt> reihenband(
      reihen.size(),
      [&](const Abschnitt& abschnitt) {
        for (std::size_t k = abschnitt.von; k < abschnitt.bis; ++k) {
          bereiteVor(k);
        }
      },
      helfer, helferschar);
  std::string fehler;  // the first series', in order
  inTeilen(
      reihenband, reihen.size(), jeTeil,
      [](Abschnitt& teil, Abschnitt abschnitt) { teil = abschnitt; },
      [&](const Abschnitt& abschnitt) {
        for (std::size_t k = abschnitt.von; k < abschnitt.bis && fehler.empty(); ++k) {
          fehler = teile[k].fehler;
        }
      });
  if (fehler.empty() && art.vergleich) {
    vergleicheMitDerErsten();
  }
  return fehler;
}

std::string Berichte::bereiteVor(std::vector<Reihentitel> alle,
                                 const std::vector<Summenzahlen>& zahlen) {
  titel = std::move(alle);
  teile.assign(zahlen.size(), Teil{});
  std::string fehler;
  for (std::size_t k = 0; k < zahlen.size(); ++k) {
    Teil& teil = teile[k];
    teil.anzahl = zahlen[k].anzahl;
    teil.fehlend = zahlen[k].fehlend;
    teil.grundzahlen = zahlen[k].grundzahlen;
    teil.fehler = pruefeGrundzahlen(teil.anzahl, titel[k].pruefName, teil.grundzahlen,
                                    [&] { return zahlen[k].unterlaufen; });
    if (fehler.empty()) {
      fehler = teil.fehler;
    }
  }
  return fehler;
}

void Berichte::vergleicheMitDerErsten() {
  for (std::size_t k = 0; k < teile.size(); ++k) {
    const std::size_t bezug = titel[k].bezug;
    if (bezug == k) {
      continue;
    }
    Teil& teil = teile[k];
    teil.vergleich = messreihe::vergleiche(teile[bezug].kennzahlen, teil.kennzahlen);
    teil.vergleichText = '\n' + vergleichText(titel[k].ueberschrift, titel[bezug].ueberschrift,
                                              teil.vergleich, art.stellen);
  }
}

// A row a series instead of the report.
std::string Berichte::tabelle() const {
  std::vector<Ausgabezeile> zeilen;
  for (std::size_t k = 0; k < teile.size(); ++k) {
    const Teil& teil = teile[k];
    Ausgabezeile zeile;
    zeile.nummer = k + 1;
    zeile.datei = titel[k].datei;
    zeile.gruppe = titel[k].gruppe;
    zeile.spalte = titel[k].spalte;
    zeile.name = titel[k].name;
    zeile.anzahl = teil.anzahl;
    zeile.fehlend = teil.fehlend;
    zeile.mittelwert = teil.grundzahlen.mittelwert;
    zeile.streuung = teil.grundzahlen.streuung;
    zeile.kennzahlen = &teil.kennzahlen;
    zeile.vergleich = k != titel[k].bezug ? &teil.vergleich : nullptr;
    zeile.histogramm = art.histogramm && teil.klassen ? &*teil.klassen : nullptr;
    zeilen.push_back(zeile);
  }
  const bool spalten = titel.empty() ? false : titel.front().spalte != Reihentitel::kKeine;
  const Ausgabespalten welche = {
      art.statistik,
      art.vergleich,
      spalten && !titel.front().datei.empty(),
      spalten,
      &art.quantile,
      titel.empty() || titel.front().gruppenteile.empty() ? nullptr : &titel.front().gruppenteile};
  return messreihe::tabelle(art.format, zeilen, welche, art.stellenGegeben ? art.stellen : kGenau);
}

std::string Berichte::bild() const {
  std::vector<Bildreihe> bildreihen;
  for (std::size_t k = 0; k < teile.size(); ++k) {
    const Teil& teil = teile[k];
    const Reihentitel& name = titel[k];
    Bildreihe reihe;
    reihe.titel = !name.ueberschrift.empty() ? name.ueberschrift
                  : name.alleinName == "-"   ? "Standardeingabe"
                                             : name.alleinName;
    reihe.histogramm = &*teil.klassen;
    reihe.lage = *teil.lage;
    bildreihen.push_back(reihe);
  }
  return svgBild(bildreihen, art.stellen);
}

int Berichte::schreibe(int datei) {
  if (art.format != Format::Bericht) {
    return schreibeAlles(datei, {tabelle()});
  }
  Ausgabe aus(datei);
  aus.setzeStellen(art.stellen);
  std::optional<Liste> liste;
  if (!art.kurz) {
    // Formatting is the listing's bound, so it takes every processor but the writing one's.
    const unsigned prozessoren = std::clamp(nutzbareProzessoren(), 1U, 32U);
    liste.emplace(reihen, std::max(faeden, std::size_t{prozessoren - 1}), art.stellen, helferschar);
  }
  const auto vorher = [&](std::size_t k) {
    aus << (k > 0 ? "\n" : "");
    if (!titel[k].ueberschrift.empty()) {
      aus << titel[k].ueberschrift << '\n';
    }
    aus << "AnzahlA=" << teile[k].anzahl << '\n';
  };
  const auto nachher = [&](std::size_t k) {
    const Teil& teil = teile[k];
    aus << "Mittelwert der Messwerte: " << teil.grundzahlen.mittelwert << '\n';
    aus << "Streuung der Messwerte: " << teil.grundzahlen.streuung << '\n';
    aus << teil.statistik << teil.histogramm;
  };
  if (liste) {
    liste->schreibe(aus, {vorher, nachher});
  } else {
    for (std::size_t k = 0; k < teile.size(); ++k) {
      vorher(k);
      nachher(k);
    }
  }
  for (const Teil& teil : teile) {
    aus << teil.vergleichText;
  }
  return aus.schliesse() ? 0 : aus.fehler();
}

}  // namespace messreihe
