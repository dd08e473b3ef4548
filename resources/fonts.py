"""The game's three fonts, taken from Debian's font packages, each with its licence."""

import os

# name in the game -> (font file, licence file of its package)
FONTS = {
    # IPA P Mincho, the body text of every menu.
    "fonts/ipamp.ttf": (
        "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
        "/usr/share/doc/fonts-ipafont-mincho/copyright",
    ),
    # A bold Mincho for messages and pop-ups: Noto Serif CJK Bold, whose first face is the
    # Japanese one (index 0 of the collection is what the game opens).
    "HGRMB.TTC": (
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc",
        "/usr/share/doc/fonts-noto-cjk/copyright",
    ),
    # The brush face of the endings' narration: Kouzan brush, public domain.
    "fonts/onryou.ttf": (
        "/usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf",
        "/usr/share/doc/fonts-kouzan-mouhitsu/copyright",
    ),
}


def catalogue():
    return FONTS


def licence_name(name):
    """Where a font's licence goes: beside it, named after it."""
    folder, base = os.path.split(name)
    return os.path.join(folder, "LICENSE-" + base.rsplit(".", 1)[0] + ".txt")
