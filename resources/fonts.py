"""The game's three fonts, taken from Debian's font packages (the table in fonts.tsv), each
with its licence; for the browser, each cut down to the characters the game shows."""

import logging
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))


def _read_table():
    """fonts.tsv: name in the game -> (font file, licence file of its package)."""
    table = {}
    with open(os.path.join(HERE, "fonts.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, _package, font, licence = line.rstrip("\n").split("\t")
                table[name] = (font, licence)
    return table


FONTS = _read_table()


def catalogue():
    return FONTS


def licence_name(name):
    """Where a font's licence goes: beside it, named after it."""
    folder, base = os.path.split(name)
    return os.path.join(folder, "LICENSE-" + base.rsplit(".", 1)[0] + ".txt")


# The bitmap fonts (AngelCode .fnt with one glyph sheet each), rendered from a TrueType font
# by the build's own make_bitmap_font. Name in the game -> what it is made from.
BITMAP_FONTS = {
    # IPA Mincho at 32 pixels for the typewriter label: kana, full-width forms, the CJK
    # punctuation, ASCII, and every other character written in the game's sources.
    "fonts/typewriter.fnt": {
        "font": "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
        "licence": "/usr/share/doc/fonts-ipafont-mincho/copyright",
        "size": 32,
        "sheet": "fonts/typewriter_0.png",
    },
}

# Ranges every bitmap font holds, whether or not a text uses them yet.
BITMAP_FONT_RANGES = [
    (0x20, 0x7E),      # ASCII
    (0x3000, 0x303F),  # CJK symbols and punctuation
    (0x3040, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF01, 0xFF5E),  # full-width forms
    (0xFF61, 0xFF9F),  # half-width katakana and punctuation
]


def bitmap_catalogue():
    return BITMAP_FONTS


# C++ string literals (raw ones first), comments and character literals; only the string
# literals are kept.
_LITERAL_OR_COMMENT = re.compile(r'R"(\w*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'
                                 r"'(?:\\.|[^'\\\n])*'", re.DOTALL)


def characters_of(game_folder):
    """Every character of the ranges above and every one beyond ASCII in a string literal of
    the game's sources (its texts), as sorted UTF-8 text."""
    chars = {chr(c) for first, last in BITMAP_FONT_RANGES for c in range(first, last + 1)}
    for folder, _, files in os.walk(game_folder):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for match in _LITERAL_OR_COMMENT.finditer(f.read()):
                    if match.group(0)[0] in "R\"":
                        chars.update(c for c in match.group(0) if ord(c) > 0x7E)
    return "".join(sorted(chars))


def subset_font(source, target, characters):
    """Writes to `target` the first face of `source` with only the glyphs of `characters` (and
    what they need: the missing-glyph box, the substitutions the default layout features reach,
    the hinting), with every name and licence record of the face kept."""
    from fontTools import subset  # Debian's python3-fonttools; only this step needs it

    # The source fonts' old timestamps and their unsubsettable tables are no news.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.font_number = 0  # the face the game opens in a collection
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False  # the same fonts make the same file
    font = subset.load_font(source, options, dontLoadGlyphNames=True)
    try:
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in characters])
        subsetter.subset(font)
        subset.save_font(font, target, options)
    finally:
        font.close()
