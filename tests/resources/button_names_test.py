#!/usr/bin/env python3
"""Every button the game's texts name 「in quotes」 is a button the player can find: the label
drawn on its picture is that name. One table says which button each name stands for; every
other quoted name of the texts is listed as naming no button, so a new one must be placed in
one list or the other.

usage: button_names_test.py SOURCE_DIR
"""

import os
import re
import sys

# Name in the texts -> the picture of the button it stands for.
NAMED_BUTTONS = {
    "お世話": "menu1.png",                # the menu bar's care menu
    "手を合わせる": "button_offering.png",  # the care menu's offering
    "髪を切る": "button_cuthair.png",       # the care menu's haircut
    "記録": "menu2.png",                  # the menu bar's records
    "人形の記録": "button_dollrecord.png",  # the records menu's doll album
    "助けを呼ぶ": "menu3.png",              # the menu bar's help call
    "お経を唱える": "button_sutra.png",     # the help-call menu's sutra
}
# Quoted names that are no button: the doll, her grudge, the story's words, the records'
# titles.
NOT_BUTTONS = {"ヨミカ", "ヨミカの怨念", "よみかの怨念", "うしろの正面だあれ？", "復讐", "満足",
               "生き人形", "身代わり人形", "人形の記録%d", "霊障の記録%d"}

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def texts_of(header):
    """The header's string literals as the program holds them: adjacent literals joined."""
    out, joined, end = [], None, None
    for m in LITERAL.finditer(header):
        text = re.sub(r"\\(.)", lambda e: ESCAPES.get(e.group(1), e.group(0)), m.group(1))
        if joined is not None and header[end:m.start()].strip() == "":
            joined += text
        else:
            if joined is not None:
                out.append(joined)
            joined = text
        end = m.end()
    if joined is not None:
        out.append(joined)
    return out


def main():
    source = sys.argv[1]
    sys.path.insert(0, os.path.join(source, "resources"))
    from art import ui  # noqa: E402 (the art's own table of button labels)

    labels = ui.button_labels()
    with open(os.path.join(source, "game", "Texts.h"), encoding="utf-8") as f:
        texts = texts_of(f.read())
    failures = []
    if len(texts) < 50:
        failures.append(f"only {len(texts)} texts read from game/Texts.h")
    named = set()
    for text in texts:
        for name in re.findall(r"「([^」]*)」", text):
            named.add(name)
            if name not in NAMED_BUTTONS and name not in NOT_BUTTONS:
                failures.append(f"「{name}」 is in neither list (in {text[:30]!r})")
    for name, picture in sorted(NAMED_BUTTONS.items()):
        drawn = labels.get(picture)
        if name not in named:
            failures.append(f"「{name}」 is named by no text any more")
        if drawn != name:
            failures.append(f"the texts name 「{name}」, but {picture} reads {drawn!r}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(NAMED_BUTTONS)} button names against their pictures, {len(named)} names")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
