#!/usr/bin/python3
"""Makes COUNT small font families in FOLDER/fonts and a fontconfig configuration FOLDER/fonts.conf
that adds them to the machine's own fonts, with its cache in FOLDER/cache; nothing is installed
system-wide. Point FONTCONFIG_FILE at the configuration to use them.

    makefonts.py FOLDER [COUNT]

Each family ("Зорвик Проба 0001" ...) is one TrueType file with the glyphs of Latin-1, of the
whole Cyrillic block (so fontconfig counts it as a Bulgarian font) and the punctuation a Bulgarian
text uses beyond them (dashes, the quotes „“, the ellipsis, №), as a real Cyrillic face has them,
drawn as simple boxes.
Needs fontTools (python3-fonttools).
"""
import os
import subprocess
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


# Raised whenever the glyphs of the families change, so that the files are made again.
GLYPH_SET = 2


def box(width):
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 700))
    pen.lineTo((width - 50, 700))
    pen.lineTo((width - 50, 0))
    pen.closePath()
    return pen.glyph()


def make_font(path, family):
    chars = [c for c in range(0x20, 0x7F)] + [c for c in range(0xA0, 0x100)] + [
        c for c in range(0x400, 0x460)] + [c for c in range(0x2010, 0x2028)] + [
        c for c in range(0x2030, 0x203B)] + [0x2116]
    names = [".notdef"] + [f"uni{c:04X}" for c in chars]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({c: f"uni{c:04X}" for c in chars})
    glyphs = {n: box(600) for n in names}
    glyphs["uni0020"] = TTGlyphPen(None).glyph()
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({n: (600, 50) for n in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200,
                ulCodePageRange1=(1 << 0) | (1 << 2))  # Latin 1 and Cyrillic
    fb.setupPost()
    fb.save(path)


def main():
    folder = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    fonts = os.path.join(folder, "fonts")
    cache = os.path.join(folder, "cache")
    os.makedirs(fonts, exist_ok=True)
    os.makedirs(cache, exist_ok=True)
    # The files of an earlier glyph set are replaced.
    for name in os.listdir(fonts):
        if name.endswith(".ttf") and not name.endswith(f"-{GLYPH_SET}.ttf"):
            os.remove(os.path.join(fonts, name))
    for i in range(1, count + 1):
        path = os.path.join(fonts, f"proba{i:04d}-{GLYPH_SET}.ttf")
        if not os.path.exists(path):
            make_font(path, f"Зорвик Проба {i:04d}")
    conf = os.path.join(folder, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as f:
        # Our cache comes first, so that fontconfig writes the cache of our folder there.
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                f"  <cachedir>{cache}</cachedir>\n"
                '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n'
                f"  <dir>{fonts}</dir>\n</fontconfig>\n")
    # Build the cache of the new folder only, so that no run pays for scanning it.
    subprocess.run(["fc-cache", fonts], env=dict(os.environ, FONTCONFIG_FILE=conf), check=True)
    families = subprocess.run(["fc-list", ":", "family"], env=dict(os.environ, FONTCONFIG_FILE=conf),
                              check=True, capture_output=True, text=True).stdout.split("\n")
    print(f"{conf}: {len(set(f for f in families if f))} families")


if __name__ == "__main__":
    main()
