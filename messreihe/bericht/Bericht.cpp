/*
 * Works out every series' figures into its own entry of teile, then turns the entries into a
 * report, a table or a picture. One bereiteVor overload computes from the values, spread over
 * helpers; the other takes finished sums and only checks them. Either must have run before
 * schreibe or bild, which read teile and titel by the same index. Comparisons between series wait
 * until all entries are filled.
 */
#include "bericht/Bericht.h"

#include <algorithm>
#include <functional>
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

// teile gets its size here, so the series must already be in ziele. The series, berichtsart and
// schar are kept by reference and have to outlive this object.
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
  // The callback reads the mean from teil.grundzahlen, so the mean must be in place before it
  // runs.
  teil.fehler = berechneGrundzahlen(reihen[k], titel[k].pruefName, teil.grundzahlen, helferschar,
                                    [&] { bereiteFigurenVor(k, text); });
}

void Berichte::bereiteFigurenVor(std::size_t k, bool text) {
  Teil& teil = teile[k];
  if (art.statistik || art.vergleich) {
    teil.kennzahlen = kennzahlen(helferschar, reihen[k].alleWerte(), teil.grundzahlen.mittelwert,
                                 faeden, art.quantile, teil.grundzahlen.quadratsumme);
    // Set after the call, since the assignment replaces the whole of teil.kennzahlen.
    teil.kennzahlen.fehlend = static_cast<std::int64_t>(reihen[k].fehlend);
  }
  if (art.statistik && text) {
    teil.statistik = '\n' + statistikText(teil.kennzahlen, art.quantile, art.stellen);
  }
  const bool bild = !art.bild.empty();
  const bool textHistogramm = art.histogramm && text;
  // The box plot's least and greatest value are the histogram's bounds: worked out first, they
  // spare the histogram its own pass over the values.
  if (textHistogramm || bild) {
    teil.lage = lage(reihen[k].alleWerte(), teil);
  }
  // JSON needs the classes but no box plot. Without a picture lage is then empty, and the
  // histogram is built without given bounds.
  if ((art.histogramm && (text || json(art.format))) || bild) {
    if (teil.lage) {
      teil.klassen.emplace(helferschar, faeden, reihen[k].alleWerte(), art.klassen,
                           Histogramm::Bereich{teil.lage->minimum, teil.lage->maximum});
    } else {
      teil.klassen.emplace(helferschar, faeden, reihen[k].alleWerte(), art.klassen);
    }
  }
  // lage and klassen are both set here: textHistogramm satisfies each of the conditions above.
  if (textHistogramm) {
    teil.histogramm = '\n' + teil.klassen->zeichne({art.breite, art.stellen}) + '\n' +
                      zeichneBoxplot(*teil.lage, art.breite, art.stellen);
  }
}

// The figures of the box plot: those of --statistik where they are worked out already.
Lage Berichte::lage(const std::vector<double>& werte, const Teil& teil) const {
  // Relies on bereiteFigurenVor having filled teil.kennzahlen first, under this same condition.
  if (art.statistik || art.vergleich) {
    return lageAus(teil.kennzahlen);
  }
  const std::vector<double> q = quantile(helferschar, werte, {0, 0.25, 0.5, 0.75, 1}, faeden);
  return {q[0], q[1], q[2], q[3], q[4], teil.grundzahlen.mittelwert};
}

std::string Berichte::bereiteVor(std::vector<Reihentitel> alle) {
  // Stored before any work is handed out, because bereiteVor(k) reads titel[k] on the helpers.
  titel = std::move(alle);
  // Many files with --je-datei, or many groups, are many series: at most as many helpers as the
  // reading has, each given a run of series, a few runs a helper, since a series handed over
  // alone cost a wake-up, which for a short one was most of its time.
  const std::size_t helfer = std::min(reihen.size() - 1, faeden);
  // With 1000 series and 7 helpers a run is 1000 / 32 = 31 series. With 3 series and 2 helpers the
  // division gives 0, so max makes it 1.
  const std::size_t jeTeil = std::max<std::size_t>(1, reihen.size() / (4 * (helfer + 1)));
  // No lock is needed around the entries: bereiteVor(k) writes to teile[k] alone, and the runs do
  // not overlap.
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
        // Stops at the first fault found: if series 2 and 5 both fail, the message of series 2 is
        // returned.
        for (std::size_t k = abschnitt.von; k < abschnitt.bis && fehler.empty(); ++k) {
          fehler = teile[k].fehler;
        }
      });
  // Needs the finished kennzahlen of both series of a pair, so it cannot be part of the parallel
  // work.
  if (fehler.empty() && art.vergleich) {
    vergleicheMitDerErsten();
  }
  return fehler;
}

std::string Berichte::bereiteVor(std::vector<Reihentitel> alle,
                                 const std::vector<Summenzahlen>& zahlen) {
  titel = std::move(alle);
  // Sized by zahlen, not by reihen, as the values were not held. Histogram, box plot and
  // kennzahlen stay empty in these entries; alle needs a title for each of them.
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
    // A series that is its own reference keeps an empty vergleichText, which schreibe then prints
    // as nothing.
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
    // The row points into teile rather than copying, so teile must not change until the table's
    // text is built.
    zeile.kennzahlen = &teil.kennzahlen;
    zeile.vergleich = k != titel[k].bezug ? &teil.vergleich : nullptr;
    zeile.histogramm = art.histogramm && teil.klassen ? &*teil.klassen : nullptr;
    zeilen.push_back(zeile);
  }
  // The first title decides for the whole table which columns exist, so the titles have to be of
  // one kind.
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
    // Both optionals are filled only if art.bild was set when the figures were worked out from the
    // values; the overload for finished sums leaves them empty.
    reihe.histogramm = &*teil.klassen;
    reihe.lage = *teil.lage;
    bildreihen.push_back(reihe);
  }
  return svgBild(bildreihen, art.stellen);
}

int Berichte::schreibe(int datei) {
  if (art.format != Format::Bericht) {
    // The table is complete in memory before its first byte is written.
    return schreibeAlles(datei, {tabelle()});
  }
  Ausgabe aus(datei);
  aus.setzeStellen(art.stellen);
  std::optional<Liste> liste;
  if (!art.kurz) {
    // Formatting is the listing's bound, so it takes every processor but the writing one's.
    const unsigned prozessoren = std::clamp(nutzbareProzessoren(), 1U, 32U);
    // On 8 processors with faeden 3 the listing gets 7 helpers, on 64 it gets 31. The clamp's
    // lower bound of 1 keeps prozessoren - 1 from wrapping below zero.
    liste.emplace(reihen, std::max(faeden, std::size_t{prozessoren - 1}), art.stellen, helferschar);
  }
  const auto vorher = [&](std::size_t k) {
    // The blank line goes before each series but the first, so none trails the last.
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
  // The comparisons follow after all the reports, not under their own series.
  for (const Teil& teil : teile) {
    aus << teil.vergleichText;
  }
  // schliesse must come first: it writes what is still buffered, and that write can be the one
  // that fails.
  return aus.schliesse() ? 0 : aus.fehler();
}

}  // namespace messreihe
