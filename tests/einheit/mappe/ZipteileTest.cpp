#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lesequelle.h"
#include "Mappentext.h"
#include "mappe/Zipteile.h"

namespace {

using messreihe::Zipteile;

// Every part of a part's bytes, or -1 at a fault.
long long liesTeil(Zipteile& teile) {
  const Gelesen gelesen = liesZuEnde(teile, 100);
  return gelesen.abgelehnt ? -1 : static_cast<long long>(gelesen.text.size());
}

// The parts in their order, with the sizes unzip -l shows for them.
TEST(Zipteile, ReadsThePartsInTheirOrder) {
  const Offen datei("Messung.xlsx");
  Zipteile teile(datei.nummer);
  std::vector<std::pair<std::string, long long>> gelesen;
  std::string name;
  while (teile.naechster(name)) {
    gelesen.emplace_back(
        name, name == "xl/sharedStrings.xml" || name == "_rels/.rels" ? liesTeil(teile) : -2);
  }
  EXPECT_EQ(teile.fehler(), "");
  ASSERT_EQ(gelesen.size(), 10U);
  EXPECT_EQ(gelesen[0], std::make_pair(std::string("_rels/.rels"), 571LL));
  EXPECT_EQ(gelesen[6].first, "xl/sharedStrings.xml");
  EXPECT_EQ(gelesen[6].second, 614LL);
  EXPECT_EQ(gelesen[9].first, "[Content_Types].xml");
}

// A part found by its path, past those before it, reads as unzip -l has it; after the last part
// nothing more is found, and that is no fault.
TEST(Zipteile, FindsAPartByItsPath) {
  const Offen datei("Messung.xlsx");
  Zipteile teile(datei.nummer);
  ASSERT_TRUE(teile.suche("xl/sharedStrings.xml")) << teile.fehler();
  EXPECT_EQ(liesTeil(teile), 614);
  EXPECT_FALSE(teile.suche("_rels/.rels"));  // the first part: behind
  EXPECT_EQ(teile.fehler(), "");
}

// A part whose header says it is larger than the limit is refused before a byte of it is read;
// the parts before it are read.
TEST(Zipteile, RefusesAPartPastItsLimit) {
  const Offen datei("Messung.xlsx");
  Zipteile teile(datei.nummer, 600);
  std::string name;
  ASSERT_TRUE(teile.naechster(name)) << teile.fehler();
  EXPECT_EQ(liesTeil(teile), 571);
  EXPECT_FALSE(teile.naechster(name));  // xl/workbook.xml: 955 bytes
  EXPECT_EQ(liesTeil(teile), -1);
  EXPECT_EQ(teile.fehler(),
            "der Teil „xl/workbook.xml“ ist entpackt größer als 600 Bytes (eine Zip-Bombe?)");
}

TEST(Zipteile, RefusesAPathOutOfTheArchiveAndABrokenArchive) {
  const Offen punkte("punkte.xlsx");
  Zipteile teile(punkte.nummer);
  std::string name;
  while (teile.naechster(name)) {
  }
  EXPECT_EQ(teile.fehler(), "ein Teil mit dem Pfad „../../boese.xml“, der aus dem Archiv führt");
  const Offen kein("Messung.xls");
  const Zipteile keine(kein.nummer);
  EXPECT_EQ(keine.fehler().rfind("kein lesbares Zip-Archiv", 0), 0U) << keine.fehler();
}

// expat's events, and a DOCTYPE refused before any entity in it is declared.
class Namen : public messreihe::Xmlleser::Ereignisse {
 public:
  void anfang(std::string_view name, const char** attribute) override {
    gesehen += "<" + std::string(messreihe::lokal(name));
    const char* wert = messreihe::attribut(attribute, "v", "raum");
    gesehen += wert != nullptr ? std::string(" v=") + wert : "";
    gesehen += ">";
  }
  void ende(std::string_view name) override {
    gesehen += "</" + std::string(messreihe::lokal(name)) + ">";
  }
  void text(std::string_view teil) override { gesehen.append(teil); }
  std::string gesehen;
};

TEST(Zipteile, ParsesXmlAsItComesAndRefusesADoctype) {
  Namen namen;
  messreihe::Xmlleser xml(namen);
  const std::string teil1 = R"(<a xmlns:p="urn:raum" xmlns:q="urn:andere"><p:b q:v="1" p:v="2">x)";
  EXPECT_EQ(xml.nimm(teil1.data(), teil1.size(), false), messreihe::Xmlleser::Stand::Weiter);
  const std::string teil2 = "y</p:b></a>";
  EXPECT_EQ(xml.nimm(teil2.data(), teil2.size(), true), messreihe::Xmlleser::Stand::Weiter);
  EXPECT_EQ(namen.gesehen, "<a><b v=2>xy</b></a>");

  Namen leer;
  messreihe::Xmlleser boese(leer);
  const std::string lachen = R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY e "lol">]><a>&e;</a>)";
  EXPECT_EQ(boese.nimm(lachen.data(), lachen.size(), true), messreihe::Xmlleser::Stand::Fehler);
  EXPECT_EQ(boese.fehler(), "XML mit einer DOCTYPE-Deklaration (Entitäten werden nicht gelesen)");
  EXPECT_EQ(leer.gesehen, "");
}

}  // namespace
