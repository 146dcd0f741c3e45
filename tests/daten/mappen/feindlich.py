#!/usr/bin/env python3
"""Writes the hostile and broken workbooks of this folder, each refused by messreihe for one
reason, from Messung.xlsx (which erzeuge.sh writes). They are committed; run this again after a
change of Messung.xlsx."""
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
