#include "bericht/Bild.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "bericht/Raster.h"
#include "bericht/Textform.h"
#include "bericht/Zahlschrift.h"

namespace messreihe {

namespace {

// The frame of one series, in pixels: the plot from kLinks to kRechts, the bars from the value
// axis at kUnten up to kOben, the box plot under the axis.
constexpr double kBreite = 720;
constexpr double kHoehe = 370;
constexpr double kLinks = 70;
constexpr double kRechts = 700;
constexpr double kOben = 70;
constexpr double kUnten = 260;
constexpr double kKasten = kUnten + 50;  // the middle of the box plot
// Up to so many classes the value axis has a tick at each bound, else about six round ticks.
constexpr int kJedeGrenze = 10;

constexpr const char* kMedianFarbe = "#d62728";
constexpr const char* kMittelFarbe = "#2ca02c";

// A coordinate with one decimal, in every locale.
std::string px(double wert) {
  char text[kZahlPlatz];
  return {text, std::to_chars(text, text + kZahlPlatz, wert, std::chars_format::fixed, 1).ptr};
}

// Where a value lies on the value axis: its share of the histogram's bounds, in steps of the
// bounds, so that bounds beyond the range of double are still places on it.
class Achse {
 public:
  explicit Achse(const Raster& bereich) : raster(bereich), schritt(bereich.schritt()) {}

  [[nodiscard]] double x(double wert) const {
    return bei((wert / schritt - static_cast<double>(raster.von)) / raster.klassen());
  }
  [[nodiscard]] double xGrenze(int i) const {
    return bei(static_cast<double>(i) / raster.klassen());
  }
  // The share of the decimal ziffern * 10^exponent.
  [[nodiscard]] double anteil(std::int64_t ziffern, int exponent) const {
    const double schritte =
        static_cast<double>(ziffern) / raster.stufe * std::pow(10.0, exponent - raster.exponent);
    return (schritte - static_cast<double>(raster.von)) / raster.klassen();
  }
  static double bei(double anteil) {
    return kLinks + std::clamp(anteil, 0.0, 1.0) * (kRechts - kLinks);
  }

 private:
  const Raster& raster;
  double schritt;
};

std::string linie(double x1, double y1, double x2, double y2, const std::string& mehr = "") {
  return "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) + "\" y2=\"" + px(y2) +
         "\"" + mehr + "/>\n";
}

std::string text(double x, double y, const char* anker, const std::string& inhalt,
                 const std::string& mehr = "") {
  return "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" text-anchor=\"" + anker + "\"" + mehr +
         ">" + xmlText(inhalt) + "</text>\n";
}

// A label at x that stays inside the plot.
const char* anker(double x) {
  constexpr double kRand = 0.15 * (kRechts - kLinks);
  return x < kLinks + kRand ? "start" : x > kRechts - kRand ? "end" : "middle";
}

// The value axis: a tick at each bound, or for many classes at round values between them.
std::string wertachse(const Histogramm& histogramm, const Achse& achse, int stellen) {
  const Raster& bereich = histogramm.bereich();
  std::string svg = linie(kLinks, kUnten, kRechts, kUnten, " stroke=\"#000000\"");
  const auto strich = [&](double anteil, const std::string& beschriftung) {
    const double x = Achse::bei(anteil);
    svg += linie(x, kUnten, x, kUnten + 5, " stroke=\"#000000\"");
    svg += text(x, kUnten + 18, "middle", beschriftung);
  };
  if (bereich.klassen() <= kJedeGrenze) {
    const int genau = std::max(stellen, bereich.stellen());
    for (int i = 0; i <= bereich.klassen(); ++i) {
      strich(static_cast<double>(i) / bereich.klassen(), bereich.text(i, genau));
    }
    return svg;
  }
  const double unten = std::max(histogramm.grenze(0), -DBL_MAX);
  const double oben = std::min(histogramm.grenze(bereich.klassen()), DBL_MAX);
  constexpr int kStriche = 6;
  const Raster striche = rundesRaster(unten, oben, kStriche);
  const int genau = std::max(stellen, striche.stellen());
  for (int i = 0; i <= striche.klassen(); ++i) {
    const double anteil = achse.anteil(striche.ziffern(i), striche.exponent);
    if (anteil >= -1e-9 && anteil <= 1 + 1e-9) {
      strich(anteil, striche.text(i, genau));
    }
  }
  return svg;
}

// The counts' axis, with round whole ticks from 0; its top count is oben.
std::string zaehlachse(std::int64_t meiste, double& oben) {
  Raster striche = rundesRaster(0, static_cast<double>(std::max<std::int64_t>(meiste, 1)), 5);
  if (striche.exponent < 0) {  // no ticks between whole counts
    striche = Raster{0, std::max<std::int64_t>(meiste, 1), 1, 0};
  }
  oben = striche.grenze(striche.klassen());
  std::string svg = linie(kLinks, kUnten, kLinks, kOben, " stroke=\"#000000\"");
  for (int i = 0; i <= striche.klassen(); ++i) {
    const double y = kUnten - striche.grenze(i) / oben * (kUnten - kOben);
    svg += linie(kLinks - 5, y, kLinks, y, " stroke=\"#000000\"");
    svg += text(kLinks - 8, y + 4, "end", striche.text(i, kStandardStellen));
  }
  const std::string mitte = px(-(kOben + kUnten) / 2);
  svg += "<text transform=\"rotate(-90)\" x=\"" + mitte +
         "\" y=\"20\" text-anchor=\"middle\">Anzahl</text>\n";
  return svg;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a top count and a number of digits
std::string balken(const Histogramm& histogramm, const Achse& achse, double oben, int stellen) {
  // A white edge between bars of a few pixels at least; narrower ones it would cover.
  constexpr double kMitRand = 4;
  const bool rand = (kRechts - kLinks) / histogramm.klassen() >= kMitRand;
  std::string svg =
      rand ? R"(<g fill="#4c78a8" stroke="#ffffff" stroke-width="0.5">)" : R"(<g fill="#4c78a8">)";
  svg += '\n';
  const int genau = std::max(stellen, histogramm.bereich().stellen());
  for (int k = 0; k < histogramm.klassen(); ++k) {
    const double hoehe = static_cast<double>(histogramm.anzahl(k)) / oben * (kUnten - kOben);
    const double links = achse.xGrenze(k);
    const std::string bereich = '[' + histogramm.grenzText(k, genau) + ", " +
                                histogramm.grenzText(k + 1, genau) +
                                (k + 1 < histogramm.klassen() ? ')' : ']');
    svg += "<rect x=\"" + px(links) + "\" y=\"" + px(kUnten - hoehe) + "\" width=\"" +
           px(achse.xGrenze(k + 1) - links) + "\" height=\"" + px(hoehe) + "\"><title>" +
           xmlText(bereich + ": " + std::to_string(histogramm.anzahl(k))) + "</title></rect>\n";
  }
  return svg + "</g>\n";
}

// The median and the mean as lines over the bars, their values above them.
std::string marken(const Lage& lage, const Achse& achse, int stellen) {
  const double median = achse.x(lage.median);
  const double mittel = achse.x(lage.mittelwert);
  return linie(median, kOben - 20, median, kUnten,
               std::string(" stroke=\"") + kMedianFarbe +
                   R"(" stroke-width="2" stroke-dasharray="6 3")") +
         linie(mittel, kOben - 6, mittel, kUnten,
               std::string(" stroke=\"") + kMittelFarbe + R"(" stroke-width="2")") +
         text(median, kOben - 24, anker(median), "Median " + alsZahlText(lage.median, stellen),
              std::string(" fill=\"") + kMedianFarbe + "\"") +
         text(mittel, kOben - 10, anker(mittel),
              "Mittelwert " + alsZahlText(lage.mittelwert, stellen),
              std::string(" fill=\"") + kMittelFarbe + "\"");
}

// Whiskers from the minimum to the maximum, the box between the quartiles, the median in it and
// the mean as a diamond, with their values in a line under it.
std::string kasten(const Lage& lage, const Achse& achse, int stellen) {
  const double links = achse.x(lage.minimum);
  const double q1 = achse.x(lage.erstesQuartil);
  const double median = achse.x(lage.median);
  const double q3 = achse.x(lage.drittesQuartil);
  const double rechts = achse.x(lage.maximum);
  const double mittel = achse.x(lage.mittelwert);
  const auto z = [stellen](double wert) { return alsZahlText(wert, stellen); };
  std::string svg =
      "<g stroke=\"#000000\">\n" + linie(links, kKasten, q1, kKasten) +
      linie(q3, kKasten, rechts, kKasten) + linie(links, kKasten - 6, links, kKasten + 6) +
      linie(rechts, kKasten - 6, rechts, kKasten + 6) + "<rect x=\"" + px(q1) + "\" y=\"" +
      px(kKasten - 10) + "\" width=\"" + px(q3 - q1) + "\" height=\"20\" fill=\"#dbe6f1\"/>\n" +
      linie(median, kKasten - 10, median, kKasten + 10,
            std::string(" stroke=\"") + kMedianFarbe + R"(" stroke-width="2")") +
      "</g>\n";
  svg += "<path d=\"M" + px(mittel) + ',' + px(kKasten - 6) + " L" + px(mittel + 6) + ',' +
         px(kKasten) + " L" + px(mittel) + ',' + px(kKasten + 6) + " L" + px(mittel - 6) + ',' +
         px(kKasten) + " Z\" fill=\"" + kMittelFarbe + "\"/>\n";
  return svg +
         text(kLinks, kKasten + 32, "start",
              "Boxplot: Minimum " + z(lage.minimum) + ", Quartile " + z(lage.erstesQuartil) +
                  " und " + z(lage.drittesQuartil) + ", Median " + z(lage.median) + ", Maximum " +
                  z(lage.maximum) + "; \xe2\x97\x86 Mittelwert " + z(lage.mittelwert),
              " font-size=\"11\"");
}

std::string tafel(const Bildreihe& reihe, double y, int stellen) {
  const Histogramm& histogramm = *reihe.histogramm;
  const Achse achse(histogramm.bereich());
  std::int64_t meiste = 0;
  for (int k = 0; k < histogramm.klassen(); ++k) {
    meiste = std::max(meiste, histogramm.anzahl(k));
  }
  double oben = 1;
  const std::string zaehlen = zaehlachse(meiste, oben);
  return "<g transform=\"translate(0," + px(y) + ")\">\n<title>" + xmlText(reihe.titel) +
         "</title>\n" +
         text(kBreite / 2, 22, "middle", reihe.titel, R"( font-size="15" font-weight="bold")") +
         balken(histogramm, achse, oben, stellen) + zaehlen +
         wertachse(histogramm, achse, stellen) + marken(reihe.lage, achse, stellen) +
         kasten(reihe.lage, achse, stellen) + "</g>\n";
}

}  // namespace

std::string svgBild(const std::vector<Bildreihe>& reihen, int stellen) {
  std::string titel;
  for (const Bildreihe& reihe : reihen) {
    titel += (titel.empty() ? "" : "; ") + reihe.titel;
  }
  const std::string hoehe = px(kHoehe * static_cast<double>(reihen.size()));
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      px(kBreite) + "\" height=\"" + hoehe + "\" viewBox=\"0 0 " + px(kBreite) + ' ' + hoehe +
      "\" font-family=\"sans-serif\" font-size=\"12\">\n<title>" + xmlText(titel) +
      "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  for (std::size_t i = 0; i < reihen.size(); ++i) {
    svg += tafel(reihen[i], kHoehe * static_cast<double>(i), stellen);
  }
  return svg + "</svg>\n";
}

std::string xmlText(std::string_view text) {
  const std::string gueltig = alsUtf8(text);
  std::string aus;
  for (std::size_t i = 0; i < gueltig.size(); ++i) {
    const auto byte = static_cast<unsigned char>(gueltig[i]);
    // XML 1.0 allows neither control characters but tab and line ends, nor U+FFFE and U+FFFF.
    const std::string_view rest = std::string_view(gueltig).substr(i, 3);
    if (rest == "\xef\xbf\xbe" || rest == "\xef\xbf\xbf") {
      aus += "\xef\xbf\xbd";  // U+FFFD
      i += 2;
      continue;
    }
    switch (byte) {
      case '&':
        aus += "&amp;";
        break;
      case '<':
        aus += "&lt;";
        break;
      case '>':
        aus += "&gt;";
        break;
      case '"':
        aus += "&quot;";
        break;
      case '\'':
        aus += "&apos;";
        break;
      default:
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
          aus += "\xef\xbf\xbd";
        } else {
          aus += gueltig[i];
        }
    }
  }
  return aus;
}

}  // namespace messreihe
