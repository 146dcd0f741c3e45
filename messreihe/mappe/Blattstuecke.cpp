#include "mappe/Blattstuecke.h"

#include <algorithm>

#include "mappe/Blattleser.h"
#include "mappe/XlsxBlatt.h"
#include "mappe/Zeilenkopf.h"

namespace messreihe {

namespace {

// Bytes before a sheetData past which the part is read in one: a start that long is no
// workbook writer's.
constexpr std::size_t kMaxKopf = std::size_t{1} << 20U;

bool endetName(char zeichen) {
  return zeichen == ' ' || zeichen == '\t' || zeichen == '\r' || zeichen == '\n' ||
         zeichen == '>' || zeichen == '/';
}

// The end of a start tag from its name on, past quoted attribute values; npos where its bytes
// have not all come yet.
std::size_t tagEnde(std::string_view text, std::size_t von) {
  char quote = '\0';
  for (std::size_t i = von; i < text.size(); ++i) {
    if (quote != '\0') {
      quote = text[i] == quote ? '\0' : quote;
    } else if (text[i] == '"' || text[i] == '\'') {
      quote = text[i];
    } else if (text[i] == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

// The name of the tag whose '<' is at stelle in text, up to its end; npos as its size where
// its bytes have not all come yet.
std::string_view tagName(std::string_view text, std::size_t stelle) {
  std::size_t ende = stelle + 1;
  while (ende < text.size() && !endetName(text[ende])) {
    ++ende;
  }
  return ende == text.size() ? std::string_view() : text.substr(stelle + 1, ende - stelle - 1);
}

}  // namespace

Blattstuecke::Blattstuecke(Zipteile& teile, const Xlsxwissen& mappe, Blattschrift& ziel,
                           bool dezimalkomma, const Mappenhilfe& hilfe)
    : wissen(mappe),
      schrift(ziel),
      komma(dezimalkomma),
      stueckGroesse(std::max<std::size_t>(hilfe.stueck, 1)),
      vorleser([&teile](char* daten, std::size_t anzahl) { return teile.lies(daten, anzahl); }),
      band(
          2 * hilfe.faeden + 2, [this](Stueck& stueck) { arbeite(stueck); }, hilfe.faeden,
          hilfe.schar != nullptr ? *hilfe.schar : ohneHelfer) {}

void Blattstuecke::arbeite(Stueck& stueck) const {
  stueck.gut = false;
  if (!kuerzeZeilenkoepfe(stueck.xml, zeilenTag, stueck.kurz)) {
    return;
  }
  // A piece between the first and the last, of a sheet whose rows have no prefix, is parsed
  // without namespaces first: names without the namespace's URI before them are less work for
  // the parser and for what takes them. Where a name needs them (Excel's rows have
  // x14ac:dyDescent), it stops there, mostly at the first row, and the piece is parsed with them.
  if (stueck.fortsetzung && !stueck.letztes && zeilenTag == "<row" && parse(stueck, true)) {
    return;
  }
  parse(stueck, false);
}

// Parses the piece into its text, setting gut; false where it stopped at a name that needs
// namespaces (only ohneRaeume), true where it is done with it.
bool Blattstuecke::parse(Stueck& stueck, bool ohneRaeume) const {
  // The place's text keeps its room from piece to piece.
  if (stueck.schrift) {
    stueck.schrift->setzeZurueck();
  } else {
    stueck.schrift.emplace(komma, true);
  }
  Blattteil blatt(wissen, *stueck.schrift, stueck.fortsetzung);
  Stueckteil teil(blatt, ohneRaeume);
  Xmlleser xml(teil, !ohneRaeume);
  blatt.setze(xml);
  teil.setze(xml);
  using Weiter = Xmlleser::Stand;
  stueck.gut =
      xml.nimm(vorspann.data(), vorspann.size(), false) == Weiter::Weiter &&
      xml.nimm(stueck.kurz.data(), stueck.kurz.size(), stueck.letztes) == Weiter::Weiter &&
      (stueck.letztes || xml.nimm(nachspann.data(), nachspann.size(), true) == Weiter::Weiter);
  return !teil.brauchteRaeume();
}

// Finds the sheetData's start tag in offen, and the root's name before it.
Blattstuecke::Kopf Blattstuecke::findeKopf() {
  const std::string_view text = offen;
  const std::size_t anfang = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  std::string wurzel;
  for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
    const std::string_view name = tagName(text, i);
    if (name.data() == nullptr) {
      break;
    }
    if (!name.empty() && (name.front() == '!' || name.front() == '?')) {
      if (i != anfang || name != "?xml") {
        return Kopf::Nie;
      }
      continue;
    }
    if (name.empty() || name.front() == '/') {
      continue;
    }
    const std::string_view lokalerName = name.substr(name.find(':') + 1);
    if (wurzel.empty()) {
      wurzel = name;
      if (lokalerName == "sheetData") {
        return Kopf::Nie;  // the sheetData would be the root
      }
    } else if (lokalerName == "sheetData") {
      return nimmKopf(i, name, wurzel);
    }
  }
  return mehr();
}

Blattstuecke::Kopf Blattstuecke::mehr() const {
  return quelleLeer || offen.size() > kMaxKopf ? Kopf::Nie : Kopf::Mehr;
}

// The part's start up to the end of the sheetData's start tag, whose '<' is at stelle, is
// every piece's; the tags that close the sheetData and the root follow each but the last.
Blattstuecke::Kopf Blattstuecke::nimmKopf(std::size_t stelle, std::string_view name,
                                          const std::string& wurzel) {
  const std::size_t schluss = tagEnde(offen, stelle + 1 + name.size());
  if (schluss == std::string::npos) {
    return mehr();
  }
  if (offen[schluss - 1] == '/') {
    return Kopf::Nie;  // an empty sheetData: nothing to cut
  }
  const std::string_view praefix =
      name.substr(0, name.size() - std::string_view("sheetData").size());
  zeilenTag = "<" + std::string(praefix) + "row";
  nachspann = "</" + std::string(name) + "></" + wurzel + ">";
  vorspann.assign(offen, 0, schluss + 1);
  offen.erase(0, schluss + 1);
  return Kopf::Gefunden;
}

// Cuts the rows that have come into pieces, and the rest into the last one at the part's end.
bool Blattstuecke::schneide() {
  while (offen.size() > stueckGroesse) {
    std::size_t stelle = offen.find(zeilenTag, std::max(gesucht, stueckGroesse));
    while (stelle != std::string::npos && stelle + zeilenTag.size() < offen.size() &&
           !endetName(offen[stelle + zeilenTag.size()])) {
      stelle = offen.find(zeilenTag, stelle + 1);
    }
    if (stelle == std::string::npos || stelle + zeilenTag.size() >= offen.size()) {
      if (quelleLeer) {
        break;
      }
      // A row's tag may begin in the bytes that came last and end in those to come.
      gesucht = offen.size() > zeilenTag.size() ? offen.size() - zeilenTag.size() : 0;
      return offen.size() <= 16 * stueckGroesse + kMaxKopf;  // else rows too long to cut
    }
    gesucht = 0;
    if (!gib(stelle, false)) {
      return false;
    }
  }
  return !quelleLeer || gib(offen.size(), true);
}

// Hands over the first laenge bytes of offen, once a place is free.
bool Blattstuecke::gib(std::size_t laenge, bool letztes) {
  while (band.voll()) {
    if (!nimm()) {
      return false;
    }
  }
  Stueck& stueck = band.naechstes();
  stueck.xml.assign(offen, 0, laenge);
  offen.erase(0, laenge);
  stueck.letztes = letztes;
  stueck.fortsetzung = gegeben > 0;
  ++gegeben;
  band.gib();
  return true;
}

// Joins the oldest piece's text to the text so far.
bool Blattstuecke::nimm() {
  return band.nimmAeltestes([this](Stueck& stueck) {
    verbunden += stueck.xml.size();
    return stueck.gut && schrift.haengeAn(*stueck.schrift);
  });
}

Blattstuecke::Stand Blattstuecke::schritt() {
  while (schrift.text().size() < kSchrittText) {
    if (quelleLeer) {
      if (band.leer()) {
        schrift.ende();
        return Stand::Fertig;
      }
      if (!nimm()) {
        return Stand::Seriell;
      }
      continue;
    }
    const char* daten = nullptr;
    const ssize_t n = vorleser.naechster(daten);
    if (n < 0) {
      return Stand::Seriell;  // read in one, the part meets the fault after the same bytes
    }
    if (n == 0) {
      quelleLeer = true;
    } else {
      offen.append(daten, static_cast<std::size_t>(n));
    }
    if (!kopfGefunden) {
      const Kopf kopf = findeKopf();
      if (kopf == Kopf::Nie) {
        return Stand::Seriell;
      }
      kopfGefunden = kopf == Kopf::Gefunden;
      if (!kopfGefunden) {
        continue;
      }
    }
    if (!schneide()) {
      return Stand::Seriell;
    }
  }
  return Stand::Weiter;
}

}  // namespace messreihe
