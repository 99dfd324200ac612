#!/usr/bin/env python3
"""Writes the sample language packs that the run command puts beside the program.

Usage: make_sample_packs.py <output folder>

The packs are "LANGPU16" files (texts in UTF-16LE), one English and one German,
named after the application id so the program's folder scan finds them. The
packs carry no language tag, so on every system the search for a pack ends
with the English one (its name contains "english"); the German one can be
chosen with "Languages..." and is used from the next start on.
"""
import os
import struct
import sys

APP_ID = "Zephrane"

GERMAN = {
    "Tolvex": "Konnte %BURNDLL% nicht laden",
    "Tolvex.UpgradeName": "den Nachfolger von %APP_NAME%",
    "Menu.Options.Languages": "Sprachen...",
    "Menu.Options.Channels": "Kan\u00e4le...",
    "Menu.Internet": "Internet",
    "Menu.Internet.Recommend": "Programm einem Freund empfehlen",
    "Menu.Internet.MyKorvalis": "Mein Korvalis",
    "Menu.Internet.SpecialOffers": "Heutige Sonderangebote",
    "Menu.Internet.Newsletter": "Korvalis Tarvolin (kostenlos)",
    "Menu.Internet.Homepage": "%COMPANY% im Netz",
    "Menu.Internet.Products": "Korvalis Produkte",
    "Menu.Internet.Support": "Korvalis Kundendienst",
    "Menu.Korvalis.BuyRecordables": "Rohlinge online kaufen",
    "Menu.Korvalis.Update": "Online-Aktualisierung",
    "Menu.Korvalis.Upgrade": "Upgrade auf %UPGRADENAME%",
    "SystemMenu.Send Report": "&Problembericht an %COMPANY% senden...",
    "SystemMenu.SendBetaReport": "&Beta-Bericht an %COMPANY% senden...",
    "Languages.NewLanguageActive": "Die neue Sprache gilt ab dem n\u00e4chsten Programmstart.",
    "CLanguages.LangDesc": "Bitte setzen Sie ein H\u00e4kchen neben die gew\u00fcnschte Sprache.",
    "CLanguages.WindowTitle": "Bitte w\u00e4hlen Sie eine Sprache",
    "CLanguages.LanguageNotAvailabeLink": "Ihre Sprache fehlt? Hier klicken!",
    "CLanguages.NativeLanguageName": "Name der Sprache",
    "CLanguages.EnglishLanguageName": "Englischer Name",
    "CLanguages.Comments": "Bemerkungen",
    "Global.OkButton": "&OK",
    "Global.CancelButton": "&Abbrechen",
    "CTolvex.Autoplay.BurnDisc": "%IMPORTANTDTCS% brennen",
    "CTolvex.Autoplay.CopyDisc": "%IMPORTANTDTCS% kopieren",
    "CTolvex.Autoplay.RipAudioCD": "Audio-CD auslesen",
    "Beta.UnableTobrowser": "Der Browser konnte nicht gestartet werden",
    "ProjectSelect.Slogan": "Der einfachste Weg, %DTCANDLIST% zu brennen.",
}

ENGLISH = {
    "Menu.Internet.Homepage": "%COMPANY% on the Web",
}

PACKS = [
    ("Zephrane-English.kvlLang", "English", "Sample pack", ENGLISH),
    ("Zephrane-Deutsch.kvlLang", "Deutsch", "Beispielpaket", GERMAN),
]


def u32(value):
    return struct.pack("<I", value)


def text(value):
    return value.encode("utf-16-le") + b"\0\0"


def field(data):
    return u32(len(data)) + data


def pack_bytes(native_name, comment, entries):
    header = field(text(APP_ID)) + field(text("8")) + field(text(native_name)) + field(text(comment))
    data = b"LANGPU16" + u32(1) + u32(1) + u32(len(header)) + header + u32(len(entries))
    for key in sorted(entries):
        strings = field(text(key)) + field(text(entries[key])) + field(b"") + field(b"")
        record = strings + u32(1)  # flags: stored
        data += u32(len(record)) + record
    return data


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, native, comment, entries in PACKS:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(pack_bytes(native, comment, entries))


if __name__ == "__main__":
    main()
