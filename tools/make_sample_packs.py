#!/usr/bin/env python3
"""Writes the sample language packs that the run command puts beside the program.

Usage: make_sample_packs.py <output folder>

Two packs are "LANGPU16" files (texts in UTF-16LE), one English and one German;
the third, French, is a resource file ("URESFILE" chunk file) tagged fr. All
are named after the application id so the program's folder scan finds them.
The LANGPU16 packs carry no language tag, so on every system whose language is
not French the search for a pack ends with the English one (its name contains
"english"); on a French system the French pack is chosen. Any of them can be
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

FRENCH = {
    "Tolvex": "Impossible de charger %BURNDLL%",
    "Tolvex.UpgradeName": "le successeur de %APP_NAME%",
    "Menu.Options.Languages": "Langues...",
    "Menu.Options.Channels": "Canaux...",
    "Menu.Internet": "Internet",
    "Menu.Internet.Recommend": "Recommander le programme \u00e0 un ami",
    "Menu.Internet.MyKorvalis": "Mon Korvalis",
    "Menu.Internet.SpecialOffers": "Offres sp\u00e9ciales du jour",
    "Menu.Internet.Newsletter": "Korvalis Tarvolin (gratuit)",
    "Menu.Internet.Homepage": "%COMPANY% sur le Web",
    "Menu.Internet.Products": "Produits Korvalis",
    "Menu.Internet.Support": "Assistance Korvalis",
    "Menu.Korvalis.BuyRecordables": "Acheter des disques vierges en ligne",
    "Menu.Korvalis.Update": "Mise \u00e0 jour en ligne",
    "Menu.Korvalis.Upgrade": "Passer \u00e0 %UPGRADENAME%",
    "SystemMenu.Send Report": "&Envoyer un rapport de probl\u00e8me \u00e0 %COMPANY%...",
    "SystemMenu.SendBetaReport": "Envoyer un rapport &b\u00eata \u00e0 %COMPANY%...",
    "Languages.NewLanguageActive": "La nouvelle langue sera utilis\u00e9e au prochain d\u00e9marrage du programme.",
    "CLanguages.LangDesc": "Veuillez cocher la langue souhait\u00e9e.",
    "CLanguages.WindowTitle": "Veuillez choisir une langue",
    "CLanguages.LanguageNotAvailabeLink": "Votre langue manque ? Cliquez ici !",
    "CLanguages.NativeLanguageName": "Nom de la langue",
    "CLanguages.EnglishLanguageName": "Nom anglais",
    "CLanguages.Comments": "Remarques",
    "Global.OkButton": "&OK",
    "Global.CancelButton": "&Annuler",
    "CTolvex.Autoplay.BurnDisc": "Graver des %IMPORTANTDTCS%",
    "CTolvex.Autoplay.CopyDisc": "Copier des %IMPORTANTDTCS%",
    "CTolvex.Autoplay.RipAudioCD": "Extraire un CD audio",
    "Beta.UnableTobrowser": "Le navigateur n'a pas pu \u00eatre d\u00e9marr\u00e9",
    "ProjectSelect.Slogan": "La fa\u00e7on la plus simple de graver des %DTCANDLIST%.",
}

ENGLISH = {
    "Menu.Internet.Homepage": "%COMPANY% on the Web",
}

PACKS = [
    ("Zephrane-English.kvlLang", "English", "Sample pack", ENGLISH),
    ("Zephrane-Deutsch.kvlLang", "Deutsch", "Beispielpaket", GERMAN),
]

RESOURCE_PACKS = [
    ("Zephrane-Francais.kvlLang", "fr", "Fran\u00e7ais", "Exemple (fichier de ressources)", FRENCH),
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


def resource_string(value):
    """A resource-file string: unit count with the terminator, UTF-16LE units."""
    return u32(len(value) + 1) + text(value)


def chunk(chunk_id, payload):
    return chunk_id.encode("ascii") + struct.pack("<Q", len(payload)) + payload


def resource_pack_bytes(tag, native_name, comment, entries):
    table = u32(len(entries))
    for value, key in enumerate(sorted(entries)):
        table += u32(value) + resource_string(key) + resource_string(entries[key]) + u32(0) + u32(0)
    sequence = (chunk("lang", resource_string(tag) + resource_string(native_name) + u32(0))
                + chunk("apid", resource_string(APP_ID) + resource_string("8"))
                + chunk("cmnt", resource_string(comment))
                + chunk("STMP", chunk("data", table)))
    return b"URESFILE" + struct.pack("<Q", len(sequence)) + sequence


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, native, comment, entries in PACKS:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(pack_bytes(native, comment, entries))
    for name, tag, native, comment, entries in RESOURCE_PACKS:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(resource_pack_bytes(tag, native, comment, entries))


if __name__ == "__main__":
    main()
