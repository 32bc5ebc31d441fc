#!/usr/bin/python3
"""Builds the KIX Barcode font from glyphs.txt with FontForge.

Usage: make_kix_font.py GLYPHS OUTPUT.ttf

Every glyph is four rectangles. The sizes below are millimetres of the
printed code at 10 points, in the middle of the postal tolerances (bars 0.38
to 0.63 mm wide at 20 to 24 bars per inch, tracker 1.02 to 1.52 mm, full bar
4.22 to 5.84 mm); the barcode SVG of velorin-db uses the same sizes.
Runs with Debian's /usr/bin/python3, which has the fontforge module.
"""

import sys

import fontforge

FAMILY = "KIX Barcode"
POSTSCRIPT_NAME = "KIXBarcode"
VERSION = "1.0"
COPYRIGHT = "Copyright (c) 2026 Velorin developers"
LICENSE = ("This Font Software is licensed under the SIL Open Font License, "
           "Version 1.1.")
LICENSE_URL = "https://openfontlicense.org"

POINT_SIZE = 10
EM = 1000
UNITS_PER_MM = EM / (POINT_SIZE * 25.4 / 72)

BAR_WIDTH_MM = 0.5
BAR_PITCH_MM = 25.4 / 22
TRACKER_HEIGHT_MM = 1.3
EXTENSION_MM = 1.9  # of an ascender or descender beyond the tracker

# The middle of the tracker, above the baseline, so that the whole code sits
# between ascent and descent.
TRACKER_MIDDLE = 250
ASCENT = 1000
DESCENT = 500

BARS = "FADT"


def units(mm):
    return round(mm * UNITS_PER_MM)


def read_glyphs(path):
    glyphs = []
    with open(path, encoding="ascii") as source:
        for number, line in enumerate(source, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if (len(parts) != 2 or len(parts[0]) != 1 or not parts[0].isalnum()
                    or len(parts[1]) != 4 or set(parts[1]) - set(BARS)):
                sys.exit(f"{path}:{number}: expected a character and four of {BARS}")
            glyphs.append((parts[0], parts[1]))
    if len(glyphs) != 36 or len({c for c, _ in glyphs}) != 36:
        sys.exit(f"{path}: expected 36 different characters")
    return glyphs


def rectangle(pen, left, bottom, right, top):
    # Clockwise, as TrueType wants an outer contour.
    pen.moveTo((left, bottom))
    pen.lineTo((left, top))
    pen.lineTo((right, top))
    pen.lineTo((right, bottom))
    pen.closePath()


def draw(glyph, bars):
    pitch = BAR_PITCH_MM * UNITS_PER_MM
    width = units(BAR_WIDTH_MM)
    half_tracker = TRACKER_HEIGHT_MM * UNITS_PER_MM / 2
    extension = EXTENSION_MM * UNITS_PER_MM
    pen = glyph.glyphPen()
    for i, bar in enumerate(bars):
        # Each bar in the middle of its pitch, so glyphs join at any size.
        left = round((i + 0.5) * pitch - width / 2)
        top = TRACKER_MIDDLE + half_tracker + (extension if bar in "FA" else 0)
        bottom = TRACKER_MIDDLE - half_tracker - (extension if bar in "FD" else 0)
        rectangle(pen, left, round(bottom), left + width, round(top))
    pen = None
    glyph.width = round(4 * pitch)


def build(glyphs, output):
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.familyname = FAMILY
    font.fontname = POSTSCRIPT_NAME
    font.fullname = FAMILY
    font.weight = "Regular"
    font.version = VERSION
    font.copyright = COPYRIGHT
    font.appendSFNTName("English (US)", "License", LICENSE)
    font.appendSFNTName("English (US)", "License URL", LICENSE_URL)
    font.appendSFNTName("English (US)", "Manufacturer", "Velorin developers")
    font.appendSFNTName("English (US)", "Descriptor",
                        "The Dutch 4-state postal barcode (KIX): four bars per "
                        "character 0-9 and A-Z.")
    font.os2_vendor = "VLRN"
    font.os2_fstype = 0  # installable: documents may embed it
    # The em stays 800 + 200 units; the line is taller than that, which
    # only the OS/2 and hhea heights below say (setting FontForge's ascent
    # and descent would change the em, and so the size of the bars).
    font.ascent = EM - 200
    font.descent = 200
    for prefix in ("os2_win", "os2_typo", "hhea_"):
        setattr(font, prefix + "ascent_add", False)
        setattr(font, prefix + "descent_add", False)
    font.os2_winascent = ASCENT
    font.os2_windescent = DESCENT
    font.os2_typoascent = ASCENT
    font.os2_typodescent = -DESCENT
    font.os2_typolinegap = 0
    font.hhea_ascent = ASCENT
    font.hhea_descent = -DESCENT
    font.hhea_linegap = 0

    notdef = font.createChar(-1, ".notdef")
    notdef.width = round(4 * BAR_PITCH_MM * UNITS_PER_MM)
    space = font.createChar(ord(" "), "space")
    space.width = notdef.width

    for character, bars in glyphs:
        glyph = font.createChar(ord(character.upper()), character.upper())
        draw(glyph, bars)
        if character.isalpha():
            glyph.altuni = ((ord(character.lower()), -1, 0),)

    font.generate(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build(read_glyphs(sys.argv[1]), sys.argv[2])
