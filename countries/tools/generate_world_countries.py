#!/usr/bin/python3
"""Writes countries/world_countries_data.cpp: the built-in table of countries.

Inputs:
- Debian's iso-codes package (/usr/share/iso-codes/json/iso_3166-1.json and
  the translations in /usr/share/locale/*/LC_MESSAGES/iso_3166-1.mo): codes,
  English names, Dutch and native names (LGPL-2.1+, countries/data/
  LICENSE.LGPL-2.1);
- countries/data/address_formats.txt: the address facts per country and
  where each came from.

Run it from the repository root after either input changed:
    /usr/bin/python3 countries/tools/generate_world_countries.py
The result is kept in the tree, so that building needs neither Python nor
iso-codes. The name keys it writes must match what CountryNameKey() in
countries/country_names.cpp makes of a name; the tests check that every name
of the table finds its country.
"""

import gettext
import json
import os
import sys
import unicodedata

ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
LOCALE_DIR = "/usr/share/locale"
FACTS = "countries/data/address_formats.txt"
OUTPUT = "countries/world_countries_data.cpp"

# The languages of the address data, as iso-codes names their translations.
LOCALE_OF = {
    "zh-Hans": "zh_CN", "zh-Hant": "zh_TW", "iw": "he", "no": "nb",
    "sr-Latn": "sr@latin", "sr-Cyrl": "sr", "pt": "pt", "ms-Latn": "ms",
}

# Names people write that are neither the ISO name nor its translation.
ALIASES = {
    "NL": ["Holland", "The Netherlands"],
    "GB": ["UK", "Great Britain", "Groot-Brittannie", "England", "Engeland",
           "Scotland", "Schotland", "Wales", "Northern Ireland",
           "Noord-Ierland"],
    "US": ["USA", "United States of America", "America", "Amerika",
           "Verenigde Staten van Amerika"],
    "DE": ["Bondsrepubliek Duitsland"],
    "CZ": ["Czech Republic", "Tsjechische Republiek"],
}

# Letters that Unicode does not decompose into a base letter and a mark.
SPECIAL_FOLDS = {
    "ß": "ss", "ẞ": "ss", "æ": "ae", "Æ": "ae", "œ": "oe", "Œ": "oe",
    "ø": "o", "Ø": "o", "đ": "d", "Đ": "d", "ð": "d", "Ð": "d", "þ": "th",
    "Þ": "th", "ł": "l", "Ł": "l", "ı": "i", "ħ": "h", "Ħ": "h", "ŀ": "l",
    "Ŀ": "l",
}

FOLD_RANGES = [(0x00A0, 0x024F), (0x0370, 0x04FF), (0x1E00, 0x1EFF)]


def fold_of(cp):
    """What the name key makes of one code point of the fold table's ranges:
    a text (maybe empty), or None to keep it as it is."""
    ch = chr(cp)
    if ch in SPECIAL_FOLDS:
        return SPECIAL_FOLDS[ch]
    if 0x0370 <= cp <= 0x04FF:  # Greek and Cyrillic: only the case
        lower = ch.lower()
        return lower if len(lower) == 1 and lower != ch else None
    decomposed = "".join(c for c in unicodedata.normalize("NFKD", ch)
                         if not unicodedata.combining(c))
    ascii_part = "".join(c.lower() for c in decomposed
                         if c.isascii() and c.isalnum())
    if ascii_part:
        return ascii_part
    if unicodedata.category(ch)[0] in "LN":
        lower = ch.lower()
        return lower if len(lower) == 1 and lower != ch else None
    return ""


def fold_table():
    table = {}
    for first, last in FOLD_RANGES:
        for cp in range(first, last + 1):
            try:
                unicodedata.name(chr(cp))
            except ValueError:
                continue  # unassigned
            folded = fold_of(cp)
            if folded is not None:
                table[cp] = folded
    return table


def name_key(text, folds):
    """The same steps as CountryNameKey() in countries/country_names.cpp."""
    out = []
    for ch in text:
        cp = ord(ch)
        if cp < 0x80:
            if ch.isalnum():
                out.append(ch.lower())
        elif 0x0300 <= cp <= 0x036F or 0x2000 <= cp <= 0x206F:
            continue
        elif cp in folds:
            out.append(folds[cp])
        else:
            out.append(ch)
    return "".join(out)


def read_facts():
    facts = {}
    with open(FACTS, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            code, fmt, languages, house = line.split("|")
            facts[code] = (fmt, [l for l in languages.split("~") if l], house)
    return facts


def postcode_layout(fmt):
    """(postcode place, whether the country has postcodes) from a format."""
    if fmt in ("-", "*"):
        fmt = "%N%n%O%n%A%n%C"
    if fmt.startswith("L:"):
        fmt = fmt[2:]
    lines = fmt.split("%n")
    zline = next((i for i, l in enumerate(lines) if "%Z" in l), None)
    cline = next((i for i, l in enumerate(lines) if "%C" in l), None)
    if zline is None:
        return "BeforeCity", False
    if cline is None or zline < cline:
        return "BeforeCity", True
    if zline > cline:
        return "BelowCity", True
    line = lines[zline]
    return ("BeforeCity" if line.index("%Z") < line.index("%C")
            else "AfterCity"), True


TEXT_LANGUAGES = {"nl": "Dutch", "en": "English", "de": "German",
                  "fr": "French"}


def text_language(languages):
    for language in languages:
        if language in TEXT_LANGUAGES:
            return TEXT_LANGUAGES[language]
    return "English"


def house_before(house, languages):
    if house in ("=before", "before"):
        return True
    if house in ("=after", "after"):
        return False
    if house == "-":
        return bool(languages) and languages[0] in ("en", "fr")
    # The generic templates of the address-formatting data that put the
    # number before the road.
    return house in ("g2", "g3", "g4", "g5", "g6", "g12", "g13", "g14",
                     "g16", "g18", "g20")


def translator(locale):
    try:
        return gettext.translation("iso_3166-1", localedir=LOCALE_DIR,
                                   languages=[locale])
    except OSError:
        return None


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        if byte == 0x22 or byte == 0x5C:
            out.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append("\\x%02x" % byte)
    # A hex escape swallows the hex digits after it: end the literal there.
    text = "".join(out)
    fixed = []
    i = 0
    while i < len(text):
        fixed.append(text[i])
        if text[i] == "\\" and text[i + 1] == "x":
            fixed.append(text[i + 1:i + 4])
            i += 4
            if i < len(text) and text[i] in "0123456789abcdefABCDEF":
                fixed.append('" "')
            continue
        i += 1
    return '"' + "".join(fixed) + '"'


def main():
    folds = fold_table()
    facts = read_facts()
    countries = json.load(open(ISO_JSON, encoding="utf-8"))["3166-1"]
    dutch = translator("nl")
    if dutch is None:
        sys.exit("iso-codes without Dutch translations: install iso-codes")
    rows = []
    keys = {}  # key -> {code: priority}

    def add_key(name, code, priority):
        key = name_key(name, folds)
        if key:
            known = keys.setdefault(key, {})
            known[code] = min(priority, known.get(code, priority))

    for entry in sorted(countries, key=lambda e: e["alpha_2"]):
        code = entry["alpha_2"]
        if code not in facts:
            sys.exit("no address facts for " + code)
        fmt, languages, house = facts[code]
        english = entry.get("common_name", entry["name"])
        dutch_name = dutch.gettext(english)
        place, has_postcodes = postcode_layout(fmt)
        language = text_language(languages)
        before = house_before(house, languages)
        rows.append((code, english, dutch_name, before, place, has_postcodes,
                     language))

        primary = [code, entry["alpha_3"], english, dutch_name,
                   entry["name"], dutch.gettext(entry["name"])]
        primary += ALIASES.get(code, [])
        for name in primary:
            add_key(name, code, 0)
        secondary = [entry.get("official_name", "")]
        secondary.append(dutch.gettext(entry.get("official_name", ""))
                         if "official_name" in entry else "")
        for language_code in languages:
            locale = LOCALE_OF.get(language_code, language_code.split("-")[0])
            native = translator(locale)
            if native is None:
                continue
            for msgid in (english, entry["name"],
                          entry.get("official_name")):
                if msgid:
                    secondary.append(native.gettext(msgid))
        for name in secondary:
            if name:
                add_key(name, code, 1)

    name_keys = []
    for key, codes in keys.items():
        best = min(codes.values())
        winners = [c for c, p in codes.items() if p == best]
        if len(winners) == 1:  # an ambiguous name finds no country
            name_keys.append((key, winners[0]))
    name_keys.sort(key=lambda kv: kv[0].encode("utf-8"))

    write_output(rows, name_keys, folds)


def write_output(rows, name_keys, folds):
    out = []
    w = out.append
    w("// Generated by countries/tools/generate_world_countries.py: do not edit.")
    w("//")
    w("// Country codes and names: Debian's iso-codes package (ISO 3166-1 with")
    w("// its translations), LGPL-2.1+, countries/data/LICENSE.LGPL-2.1.")
    w("// Address layouts: derived from countries/data/address_formats.txt, which")
    w("// says where each fact came from (the libaddressinput project's region")
    w("// data, Copyright (C) 2013 Google Inc., Apache License 2.0,")
    w("// countries/data/LICENSE.Apache-2.0; OpenCage's address-formatting")
    w("// templates for the place of the house number, Copyright (c) 2018")
    w("// Opencage Data Ltd, MIT License,")
    w("// countries/data/LICENSE.MIT-address-formatting).")
    w("")
    w('#include "countries/world_countries_data.h"')
    w("")
    w("namespace countries {")
    w("")
    w("const WorldCountry kWorldCountries[] = {")
    for code, english, dutch_name, before, place, has_postcodes, language in rows:
        w("    {%s, %s, %s, HouseNumberPlace::%s, PostcodePlace::%s, %s, TextLanguage::%s},"
          % (c_string(code), c_string(english), c_string(dutch_name),
             "BeforeStreet" if before else "AfterStreet", place,
             "true" if has_postcodes else "false", language))
    w("};")
    w("const std::size_t kWorldCountryCount = std::size(kWorldCountries);")
    w("")
    w("// Sorted by key (byte order).")
    w("const NameKeyEntry kCountryNameKeys[] = {")
    for key, code in name_keys:
        w("    {%s, %s}," % (c_string(key), c_string(code)))
    w("};")
    w("const std::size_t kCountryNameKeyCount = std::size(kCountryNameKeys);")
    w("")
    w("// Sorted by code point.")
    w("const LetterFold kLetterFolds[] = {")
    for cp in sorted(folds):
        w("    {0x%04X, %s}," % (cp, c_string(folds[cp])))
    w("};")
    w("const std::size_t kLetterFoldCount = std::size(kLetterFolds);")
    w("")
    w("}  // namespace countries")
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("%d countries, %d name keys, %d letter folds"
          % (len(rows), len(name_keys), len(folds)))


if __name__ == "__main__":
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    main()
