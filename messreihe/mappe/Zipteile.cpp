/*
 * Walks a zip's parts under a size limit and feeds their bytes to expat. Zipteile takes libzip's
 * Zipquelle or else libarchive's and goes forward only: naechster or suche reaches a part, lies
 * reads it. Its first fault stays in grund, and from then on naechster and lies fail. Xmlleser
 * passes expat's events to an Ereignisse object and can be halted and resumed; liesGanz joins the
 * two for one part. lokal, namensraum and attribut take apart the names that expat joins with '|'.
 */
#include "mappe/Zipteile.h"

#include <expat.h>

#include <algorithm>
#include <array>

#include "mappe/Zipquelle.h"

namespace messreihe {

namespace {

// Whether a part's path stays inside the archive.
bool sichererPfad(std::string_view pfad) {
  if (pfad.empty() || pfad.front() == '/' || pfad.find('\\') != std::string_view::npos) {
    return false;
  }
  // min turns a missing '/' into the path's end, so the last piece is looked at too. "a/../b" is
  // refused at its second piece, "a..b" passes.
  for (std::size_t anfang = 0; anfang <= pfad.size();) {
    const std::size_t ende = std::min(pfad.find('/', anfang), pfad.size());
    if (pfad.substr(anfang, ende - anfang) == "..") {
      return false;
    }
    anfang = ende + 1;
  }
  return true;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a descriptor and a size
Zipteile::Zipteile(int datei, std::uint64_t hoechstens, Zipbibliothek bibliothek)
    : quelle(libzipQuelle(datei, bibliothek)), grenze(hoechstens) {
  if (quelle == nullptr) {
    std::string fehler;
    // archivQuelle gives an object even where it fails, so quelle is not null from here on and
    // fehler alone tells of the failure.
    quelle = archivQuelle(datei, fehler);
    if (!fehler.empty()) {
      scheitere(std::move(fehler));
    }
  }
}

Zipteile::~Zipteile() = default;

// Keeps the first reason over later ones; the false lets a caller return the call itself.
bool Zipteile::scheitere(std::string text) {
  if (grund.empty()) {
    grund = std::move(text);
  }
  return false;
}

// False at the end and at a fault alike; an empty grund tells the end.
bool Zipteile::naechster(std::string& name) {
  if (!grund.empty()) {
    return false;
  }
  Zipeintrag eintrag;
  std::string fehler;
  const int status = quelle->naechster(eintrag, fehler);
  if (status <= 0) {
    return status == 0 ? false : scheitere(std::move(fehler));
  }
  name = eintrag.name;
  teil = name;
  teilGelesen = 0;
  groesse = eintrag.groesseBekannt ? eintrag.groesse : 0;
  if (!sichererPfad(name)) {
    return scheitere("ein Teil mit dem Pfad „" + name + "“, der aus dem Archiv führt");
  }
  if (eintrag.verschluesselt) {
    return scheitere("der Teil „" + name + "“ ist verschlüsselt");
  }
  // Refuses by the directory's size before anything is decompressed. lies counts the real bytes as
  // well, as that size may be missing or wrong.
  if (eintrag.groesseBekannt && eintrag.groesse > grenze) {
    return scheitere("der Teil „" + name + "“ ist entpackt größer als " + std::to_string(grenze) +
                     " Bytes (eine Zip-Bombe?)");
  }
  return true;
}

// Starts after the current part and never goes back, so several parts must be sought in the
// archive's order.
bool Zipteile::suche(std::string_view pfad) {
  std::string name;
  while (naechster(name)) {
    if (name == pfad) {
      return true;
    }
  }
  return false;
}

ssize_t Zipteile::lies(char* ziel, std::size_t anzahl) {
  if (!grund.empty()) {
    return -1;
  }
  std::string fehler;
  const ssize_t n = quelle->lies(ziel, anzahl, fehler);
  if (n < 0) {
    scheitere("der Teil „" + teil + "“ ist beschädigt (" + fehler + ")");
    return -1;
  }
  teilGelesen += static_cast<std::uint64_t>(n);
  // Counted anew for each part. With a limit of 100, two reads of 60 fail at the second, while
  // exactly 100 bytes pass.
  if (teilGelesen > grenze) {
    scheitere("der Teil „" + teil + "“ ist entpackt größer als " + std::to_string(grenze) +
              " Bytes (eine Zip-Bombe?)");
    return -1;
  }
  return n;
}

struct Xmlleser::Parser {
  XML_Parser xml = nullptr;
  Ereignisse* ereignisse = nullptr;
  Xmlleser* leser = nullptr;
};

namespace {

Xmlleser::Ereignisse& ereignisseVon(void* daten) {
  return *static_cast<Xmlleser::Parser*>(daten)->ereignisse;
}

void beiAnfang(void* daten, const XML_Char* name, const XML_Char** attribute) {
  ereignisseVon(daten).anfang(name, attribute);
}

void beiEnde(void* daten, const XML_Char* name) { ereignisseVon(daten).ende(name); }

// The text is not null-terminated, and expat may give one run of it in several calls.
void beiText(void* daten, const XML_Char* text, int laenge) {
  ereignisseVon(daten).text(std::string_view(text, static_cast<std::size_t>(laenge)));
}

// No workbook has a DOCTYPE; refused at its start, its entities are never declared.
void beiDoctype(void* daten, const XML_Char* /*name*/, const XML_Char* /*system*/,
                const XML_Char* /*oeffentlich*/, int /*intern*/) {
  static_cast<Xmlleser::Parser*>(daten)->leser->brichAb(
      "XML mit einer DOCTYPE-Deklaration (Entitäten werden nicht gelesen)");
}

}  // namespace

Xmlleser::Xmlleser(Ereignisse& ereignisse, bool namensraeume) : parser(std::make_unique<Parser>()) {
  // With namespaces expat gives a name as URI, '|' and local name; without, as written, prefix
  // included.
  parser->xml = namensraeume ? XML_ParserCreateNS(nullptr, '|') : XML_ParserCreate(nullptr);
  parser->ereignisse = &ereignisse;
  parser->leser = this;
  XML_SetUserData(parser->xml, parser.get());
  XML_SetElementHandler(parser->xml, beiAnfang, beiEnde);
  XML_SetCharacterDataHandler(parser->xml, beiText);
  XML_SetStartDoctypeDeclHandler(parser->xml, beiDoctype);
}

Xmlleser::~Xmlleser() { XML_ParserFree(parser->xml); }

Xmlleser::Stand Xmlleser::stand(int status) {
  if (status == XML_STATUS_SUSPENDED) {
    return Stand::Angehalten;
  }
  if (status == XML_STATUS_OK) {
    return Stand::Weiter;
  }
  // brichAb has set its reason before expat reports the abort, and that reason is kept.
  if (grund.empty()) {
    grund = std::string("beschädigtes XML (") + XML_ErrorString(XML_GetErrorCode(parser->xml)) +
            ", Zeile " + std::to_string(XML_GetCurrentLineNumber(parser->xml)) + ")";
  }
  return Stand::Fehler;
}

// After Angehalten, setzeFort has to come before the next block. anzahl must fit an int.
Xmlleser::Stand Xmlleser::nimm(const char* daten, std::size_t anzahl, bool letzte) {
  return stand(XML_Parse(parser->xml, daten, static_cast<int>(anzahl), letzte ? 1 : 0));
}

Xmlleser::Stand Xmlleser::setzeFort() { return stand(XML_ResumeParser(parser->xml)); }

void Xmlleser::halteAn() { XML_StopParser(parser->xml, XML_TRUE); }

void Xmlleser::brichAb(std::string text) {
  if (grund.empty()) {
    grund = std::move(text);
  }
  XML_StopParser(parser->xml, XML_FALSE);
}

bool Xmlleser::liesGanz(Zipteile& teile) {
  std::array<char, 1U << 16U> block{};
  for (;;) {
    const ssize_t n = teile.lies(block.data(), block.size());
    if (n < 0) {
      return false;
    }
    // The read of 0 bytes is passed as the last block, so expat refuses a document left unclosed;
    // reading that far also lets the quelle check the part's end. A halt from an event gives false
    // as well, with no reason set.
    if (nimm(block.data(), static_cast<std::size_t>(n), n == 0) != Stand::Weiter) {
      return false;
    }
    if (n == 0) {
      return true;
    }
  }
}

std::string_view lokal(std::string_view name) {
  // Cut at the last '|', as the URI before it may hold one itself.
  const std::size_t trenner = name.rfind('|');
  return trenner == std::string_view::npos ? name : name.substr(trenner + 1);
}

std::string_view namensraum(std::string_view name) {
  const std::size_t trenner = name.rfind('|');
  return trenner == std::string_view::npos ? std::string_view() : name.substr(0, trenner);
}

const char* attribut(const char** attribute, std::string_view name, std::string_view raum) {
  // Names and values stand in turn up to a null. raum has to match only the namespace's end: "rel"
  // finds "x/rel|id". If raum is empty, the first attribute of that local name is taken, in a
  // namespace or not.
  for (const char** a = attribute; *a != nullptr; a += 2) {
    const std::string_view ganz(*a);
    const std::string_view vorne = namensraum(ganz);
    if (lokal(ganz) == name &&
        (raum.empty() ||
         (vorne.size() >= raum.size() && vorne.substr(vorne.size() - raum.size()) == raum))) {
      return a[1];
    }
  }
  return nullptr;
}

}  // namespace messreihe
