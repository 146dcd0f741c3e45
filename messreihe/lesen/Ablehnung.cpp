#include "lesen/Ablehnung.h"

#include <cstring>

#include "basis/Meldung.h"
#include "lesen/Zahl.h"

namespace messreihe {

namespace {

bool wieEinName(const Ablehnung& grund) {
  const auto erstes = static_cast<unsigned char>(grund.anzeige.empty() ? '0' : grund.anzeige[0]);
  return (erstes >= 'A' && erstes <= 'Z') || (erstes >= 'a' && erstes <= 'z') || erstes == '"' ||
         (erstes == '\\' && grund.anzeige.rfind("\\xc", 0) == 0);  // a letter in UTF-8
}

std::string keinMesswert(const Ablehnung& grund, const Fundort& ort) {
  const Lesart& lesart = ort.lesart;
  std::string text = (lesart.spalten.empty() ? "" : spaltenName(ort.wahl, grund.spalte) + ": ") +
                     "kein Messwert: „" + grund.anzeige + (grund.gekuerzt ? "…" : "") + "“";
  if (grund.kommaOhneOption) {
    text += " (Dezimalkomma? Option --dezimalkomma)";
  } else if (!lesart.kopf && grund.erstesInZeile && ort.ersteZeileMitInhalt && wieEinName(grund)) {
    text += " (Kopfzeile? Option --kopf)";
  }
  return text;
}

// Why a token or a record was refused, as the message says it after file and line. Only a
// refusal of a record names its column: wahl is looked at only then, since a refusal before the
// header (a line too long) may be worded while the header is being read.
std::string warum(const Ablehnung& grund, const Fundort& ort) {
  switch (grund.art) {
    case Ablehnung::Art::KeinMesswert:
      return keinMesswert(grund, ort);
    case Ablehnung::Art::KeineSpalte:
      return "keine " + spaltenName(ort.wahl, grund.spalte);
    case Ablehnung::Art::SpalteLeer:
      return spaltenName(ort.wahl, grund.spalte) + " ist leer";
    case Ablehnung::Art::Anfuehrung:
    case Ablehnung::Art::Kopf:
      return grund.grund;
    case Ablehnung::Art::ZeileZuLang:
      return "die Zeile ist länger als " + alsGroesse(kMaxZeilenLaenge);
    case Ablehnung::Art::Lesefehler:
      break;
  }
  return std::strerror(grund.fehler);
}

// "Spalte 3", and with a name: "Spalte 3", vor, the name (made visible, or as given), nach.
std::string benenne(const Spaltenwahl& wahl, std::size_t spalte, std::string_view vor,
                    std::string_view nach, bool zeigbar = true) {
  std::string text = "Spalte " + std::to_string(wahl.felder[spalte] + 1);
  const std::string& name = wahl.namen[spalte];
  if (!name.empty()) {
    text.append(vor).append(zeigbar ? sichtbar(name) : name).append(nach);
  }
  return text;
}

}  // namespace

void zeigeToken(std::string_view token, char dezimalzeichen, Ablehnung& ablehnung) {
  ablehnung.gekuerzt = ablehnung.gekuerzt || token.size() > kAnzeigeLaenge;
  // Only where the token stops being a number, and within what a value may have: a reader that
  // refuses a token early must give the same hint as one that saw it whole.
  const std::string_view kopf = token.substr(0, kMaxZahlLaenge);
  const Zahlbild zahl = zerlegeZahl(kopf, dezimalzeichen);
  ablehnung.kommaOhneOption =
      dezimalzeichen == '.' && zahl.halt == Zahlbild::Halt::Fremd && kopf[zahl.stelle] == ',';
  ablehnung.anzeige = sichtbar(token.substr(0, kAnzeigeLaenge));
}

std::string meldung(const Ablehnung& grund, const Fundort& ort) {
  std::string text(ort.datei);
  if (grund.art != Ablehnung::Art::Lesefehler) {
    text += ':' + std::to_string(grund.zeile);
  }
  return text + ": " + warum(grund, ort);
}

std::string spaltenName(const Spaltenwahl& wahl, std::size_t spalte) {
  if (wahl.felder[spalte] == Spaltenwahl::kUngenannt) {
    return "Spalte „" + sichtbar(wahl.namen[spalte]) + "“";
  }
  return benenne(wahl, spalte, " („", "“)");
}

std::string spaltenUeberschrift(const Spaltenwahl& wahl, std::size_t spalte, bool zeigbar) {
  return benenne(wahl, spalte, ": ", "", zeigbar);
}

}  // namespace messreihe
