#!/usr/bin/env python3
"""Writes the workbooks of this folder that LibreOffice does not: the hostile and broken ones,
each refused by messreihe for one reason, made from Messung.xlsx (which erzeuge.sh writes), and
two with what other writers put in them (typen.xlsx, wiederholt.ods). They are committed; run
this again after a change of Messung.xlsx."""
import struct
import zipfile
from pathlib import Path

hier = Path(__file__).resolve().parent
teile = {}
with zipfile.ZipFile(hier / "Messung.xlsx") as quelle:
    for name in quelle.namelist():
        teile[name] = quelle.read(name)


def schreibe(datei, inhalt, hinten=()):
    with zipfile.ZipFile(hier / datei, "w", zipfile.ZIP_DEFLATED) as ziel:
        for name, daten in list(inhalt.items()) + list(hinten):
            ziel.writestr(name, daten)


# A part whose path leaves the archive.
schreibe("punkte.xlsx", teile, [("../../boese.xml", b"<x/>")])
# Entities that expand a billion times, declared in a DOCTYPE.
lachen = b"""<?xml version="1.0"?>
<!DOCTYPE lol [<!ENTITY a "lol"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&d;</t></si></sst>"""
schreibe("entitaeten.xlsx", dict(teile, **{"xl/sharedStrings.xml": lachen}))
# No workbook part: a Word document's parts.
schreibe("ohne-mappe.xlsx", {"[Content_Types].xml": teile["[Content_Types].xml"],
                             "word/document.xml": b"<w/>"})
# Apple Numbers: Index/*.iwa.
schreibe("Messung.numbers", {"Index/Document.iwa": b"\x00" * 64, "Metadata/Properties.plist": b""})
# Cut in the middle.
ganz = (hier / "Messung.xlsx").read_bytes()
(hier / "abgeschnitten.xlsx").write_bytes(ganz[: len(ganz) // 2])

# A zip bomb's sheet: it says it grows to 3.75 GiB, in the local header and the central
# directory alike.
schreibe("bombe.xlsx", teile)
bombe = bytearray((hier / "bombe.xlsx").read_bytes())
name = b"xl/worksheets/sheet1.xml"
# signature, offset of the size, of the name's length, of the name
for signatur, groesse, laenge, anfang in ((b"PK\x03\x04", 22, 26, 30), (b"PK\x01\x02", 24, 28, 46)):
    stelle = 0
    while (stelle := bombe.find(signatur, stelle)) >= 0:
        zeichen = struct.unpack_from("<H", bombe, stelle + laenge)[0]
        if bombe[stelle + anfang: stelle + anfang + zeichen] == name:
            struct.pack_into("<I", bombe, stelle + groesse, 0xF0000000)
        stelle += 4
(hier / "bombe.xlsx").write_bytes(bytes(bombe))

# An encrypted workbook as Excel saves one with a password: an OLE2 file of the streams
# EncryptionInfo and EncryptedPackage (their content left out).
sektor = 512
kopf = bytearray(sektor)
kopf[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
struct.pack_into("<HHHH", kopf, 0x18, 0x3E, 3, 0xFFFE, 9)
struct.pack_into("<H", kopf, 0x20, 6)
struct.pack_into("<IIIII", kopf, 0x2C, 1, 1, 0, 4096, 0xFFFFFFFE)
struct.pack_into("<III", kopf, 0x40, 0, 0xFFFFFFFE, 0)
difat = [0] + [0xFFFFFFFF] * 108
struct.pack_into("<109I", kopf, 0x4C, *difat)
fat = struct.pack("<128I", 0xFFFFFFFD, 0xFFFFFFFE, *([0xFFFFFFFF] * 126))


def eintrag(name, art):
    roh = bytearray(128)
    kodiert = (name + "\0").encode("utf-16-le")
    roh[0:len(kodiert)] = kodiert
    struct.pack_into("<HBB", roh, 0x40, len(kodiert), art, 1)
    struct.pack_into("<III", roh, 0x44, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
    struct.pack_into("<I", roh, 0x74, 0xFFFFFFFE)
    return bytes(roh)


verzeichnis = (eintrag("Root Entry", 5) + eintrag("EncryptionInfo", 2) +
               eintrag("EncryptedPackage", 2) + bytes(128))
(hier / "verschluesselt.xlsx").write_bytes(bytes(kopf) + fat + verzeichnis)

# What Excel and other writers put in a sheet: inline strings, booleans, errors, formula texts,
# ISO dates, sparse rows and cells, a prefix on the names, phonetic runs, a custom date format,
# the 1904 date system.
HAUPT = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
BEZUG = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
typen = {
    "[Content_Types].xml": b"<Types/>",
    "xl/workbook.xml": f"""<x:workbook xmlns:x="{HAUPT}" xmlns:r="{BEZUG}"><x:workbookPr date1904="1"/>
<x:sheets><x:sheet name="Typen" sheetId="1" r:id="rId7"/></x:sheets></x:workbook>""".encode(),
    "xl/_rels/workbook.xml.rels": b"""<Relationships><Relationship Id="rId7" Target="/xl/worksheets/typen.xml"/></Relationships>""",
    "xl/styles.xml": f"""<styleSheet xmlns="{HAUPT}"><numFmts><numFmt numFmtId="170" formatCode="[$-407]dd/mm/yyyy\ hh:mm"/>
<numFmt numFmtId="171" formatCode="0.00&quot; d&quot;"/></numFmts><cellStyleXfs><xf numFmtId="14"/></cellStyleXfs>
<cellXfs><xf numFmtId="0"/><xf numFmtId="170"/><xf numFmtId="171"/><xf numFmtId="14"/></cellXfs></styleSheet>""".encode(),
    "xl/sharedStrings.xml": f"""<sst xmlns="{HAUPT}"><si><r><t>Ge</t></r><r><t>teilt</t></r><rPh><t>LAUT</t></rPh></si>
<si><t>a	b "c"</t></si></sst>""".encode(),
    "xl/worksheets/typen.xml": f"""<worksheet xmlns="{HAUPT}"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>#inline</t></is></c></row>
<row r="3"><c r="B3" t="b"><v>1</v></c><c t="b"><v>0</v></c><c t="e"><v>#NV</v></c></row>
<row><c r="A4" t="str"><f>A1</f><v>Formeltext</v></c><c r="B4" t="d"><v>2024-03-01T12:00:00</v></c></row>
<row r="5"><c r="A5" s="1"><v>0</v></c><c r="B5" s="2"><v>2.5</v></c><c r="C5" s="3"><v>1.5</v></c><c r="D5" t="s"><v>1</v></c><c r="E5"><f>1/0</f></c></row>
</sheetData></worksheet>""".encode(),
}
schreibe("typen.xlsx", typen)

# What an ods may hold beyond LibreOffice's plain cells: rows and columns repeated with content,
# covered cells, texts of several paragraphs with runs of blanks, rows without their last cells,
# trailing empty rows repeated to the sheet's end.
ODS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
       'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
       'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"')
inhalt = f"""<?xml version="1.0" encoding="UTF-8"?><office:document-content {ODS}><office:body><office:spreadsheet>
<table:table table:name="Leer"/>
<table:table table:name="Wiederholt"><table:table-header-rows><table:table-row>
<table:table-cell office:value-type="string"><text:p>A<text:s text:c="2"/>B</text:p><text:p>zwei</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="7"/></table:table-row></table:table-header-rows>
<table:table-row table:number-rows-repeated="3"><table:table-cell table:number-columns-repeated="2"/>
<table:table-cell office:value-type="percentage" office:value="0.25"/></table:table-row>
<table:table-row table:number-rows-repeated="2"/>
<table:table-row><table:covered-table-cell/><table:table-cell office:value-type="boolean" office:boolean-value="true"/>
<table:table-cell office:value-type="time" office:time-value="PT12H30M00S"/></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="3"/></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="5"/></table:table-row>
<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
</table:table></office:spreadsheet></office:body></office:document-content>"""
with zipfile.ZipFile(hier / "wiederholt.ods", "w") as ods:
    ods.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet")
    ods.writestr("content.xml", inhalt, zipfile.ZIP_DEFLATED)
