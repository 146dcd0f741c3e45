#include "mappe/Zipteile.h"

#include <archive.h>
#include <archive_entry.h>
#include <expat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

namespace messreihe {

struct Zipteile::Zustand {
  archive* zip = nullptr;
  int datei = -1;
  off_t stelle = 0;
  std::vector<char> puffer = std::vector<char>(std::size_t{1} << 16U);
  bool offen = false;
};

namespace {

la_ssize_t liesZip(archive* zip, void* daten, const void** block) {
  auto& zustand = *static_cast<Zipteile::Zustand*>(daten);
  for (;;) {
    const ssize_t n =
        pread(zustand.datei, zustand.puffer.data(), zustand.puffer.size(), zustand.stelle);
    if (n >= 0) {
      zustand.stelle += n;
      *block = zustand.puffer.data();
      return n;
    }
    if (errno != EINTR) {
      archive_set_error(zip, errno, "Lesefehler");
      return -1;
    }
  }
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): libarchive's callback
la_int64_t sucheZip(archive* /*zip*/, void* daten, la_int64_t wohin, int woher) {
  auto& zustand = *static_cast<Zipteile::Zustand*>(daten);
  const off_t ende = lseek(zustand.datei, 0, SEEK_END);
  const off_t basis = woher == SEEK_SET ? 0 : woher == SEEK_CUR ? zustand.stelle : ende;
  if (ende < 0 || basis + wohin < 0) {
    return ARCHIVE_FATAL;
  }
  zustand.stelle = static_cast<off_t>(basis + wohin);
  return zustand.stelle;
}

la_int64_t ueberspringeZip(archive* zip, void* daten, la_int64_t anzahl) {
  auto& zustand = *static_cast<Zipteile::Zustand*>(daten);
  const la_int64_t neu = sucheZip(zip, daten, anzahl, SEEK_CUR);
  return neu < 0 ? 0 : anzahl + (zustand.stelle - neu);
}

// libarchive's reason, without the line end it may have.
std::string archivFehler(archive* zip) {
  const char* text = archive_error_string(zip);
  std::string grund = text != nullptr ? text : "unbekannter Fehler";
  while (!grund.empty() && (grund.back() == '\n' || grund.back() == ' ')) {
    grund.pop_back();
  }
  return grund;
}

// Whether a part's path stays inside the archive.
bool sichererPfad(std::string_view pfad) {
  if (pfad.empty() || pfad.front() == '/' || pfad.find('\\') != std::string_view::npos) {
    return false;
  }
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
Zipteile::Zipteile(int datei, std::uint64_t hoechstens)
    : zustand(std::make_unique<Zustand>()), grenze(hoechstens) {
  zustand->datei = datei;
  zustand->zip = archive_read_new();
  archive_read_support_format_zip(zustand->zip);
  archive_read_set_read_callback(zustand->zip, liesZip);
  archive_read_set_seek_callback(zustand->zip, sucheZip);
  archive_read_set_skip_callback(zustand->zip, ueberspringeZip);
  archive_read_set_callback_data(zustand->zip, zustand.get());
  zustand->offen = archive_read_open1(zustand->zip) == ARCHIVE_OK;
  if (!zustand->offen) {
    scheitere(std::string("kein lesbares Zip-Archiv (") + archivFehler(zustand->zip) + ")");
  }
}

Zipteile::~Zipteile() { archive_read_free(zustand->zip); }

bool Zipteile::scheitere(std::string text) {
  if (grund.empty()) {
    grund = std::move(text);
  }
  return false;
}

bool Zipteile::naechster(std::string& name) {
  if (!grund.empty()) {
    return false;
  }
  archive_entry* eintrag = nullptr;
  const int status = archive_read_next_header(zustand->zip, &eintrag);
  if (status == ARCHIVE_EOF) {
    return false;
  }
  if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
    return scheitere(std::string("ein beschädigtes Zip-Archiv (") + archivFehler(zustand->zip) +
                     ")");
  }
  const char* pfad = archive_entry_pathname(eintrag);
  name = pfad != nullptr ? pfad : "";
  teil = name;
  teilGelesen = 0;
  if (!sichererPfad(name)) {
    return scheitere("ein Teil mit dem Pfad „" + name + "“, der aus dem Archiv führt");
  }
  if (archive_entry_is_encrypted(eintrag) != 0) {
    return scheitere("der Teil „" + name + "“ ist verschlüsselt");
  }
  if (archive_entry_size_is_set(eintrag) != 0 &&
      static_cast<std::uint64_t>(archive_entry_size(eintrag)) > grenze) {
    return scheitere("der Teil „" + name + "“ ist entpackt größer als " + std::to_string(grenze) +
                     " Bytes (eine Zip-Bombe?)");
  }
  return true;
}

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
  const la_ssize_t n = archive_read_data(zustand->zip, ziel, anzahl);
  if (n < 0) {
    scheitere("der Teil „" + teil + "“ ist beschädigt (" + archivFehler(zustand->zip) + ")");
    return -1;
  }
  teilGelesen += static_cast<std::uint64_t>(n);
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

Xmlleser::Xmlleser(Ereignisse& ereignisse) : parser(std::make_unique<Parser>()) {
  parser->xml = XML_ParserCreateNS(nullptr, '|');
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
  if (grund.empty()) {
    grund = std::string("beschädigtes XML (") + XML_ErrorString(XML_GetErrorCode(parser->xml)) +
            ", Zeile " + std::to_string(XML_GetCurrentLineNumber(parser->xml)) + ")";
  }
  return Stand::Fehler;
}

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
    if (nimm(block.data(), static_cast<std::size_t>(n), n == 0) != Stand::Weiter) {
      return false;
    }
    if (n == 0) {
      return true;
    }
  }
}

std::string_view lokal(std::string_view name) {
  const std::size_t trenner = name.rfind('|');
  return trenner == std::string_view::npos ? name : name.substr(trenner + 1);
}

std::string_view namensraum(std::string_view name) {
  const std::size_t trenner = name.rfind('|');
  return trenner == std::string_view::npos ? std::string_view() : name.substr(0, trenner);
}

const char* attribut(const char** attribute, std::string_view name, std::string_view raum) {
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
