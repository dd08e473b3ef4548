#!/usr/bin/env python3
"""Adds up the bytes of the web site as a static server sends them (gzip for text, the program
and the packs; pictures, icons and sound as they are): everything a player ever downloads, and
what the page fetches before the game's first frame (the page, the program and yomika.data;
the rest comes while the game runs).

usage: download_size_test.py SITE_FOLDER
"""

import gzip
import os
import sys

WHOLE_GAME = 15_000_000
FIRST_FRAME = 3_000_000
COMPRESSED = (".html", ".js", ".css", ".json", ".webmanifest", ".wasm", ".data")
# Fetched while the game runs, or by the browser for installing it.
LATER = ("yomika-later.data", "yomika-later.json", "service-worker.js", "icons/")


def sent(path):
    with open(path, "rb") as f:
        data = f.read()
    return len(gzip.compress(data, 6)) if path.endswith(COMPRESSED) else len(data)


def main():
    site = sys.argv[1]
    if not os.path.exists(os.path.join(site, "index.html")):
        print(f"FAILED: no site at {site} (cmake --preset web && cmake --build --preset web)")
        return 1
    files = {os.path.relpath(os.path.join(d, f), site).replace(os.sep, "/"): sent(os.path.join(d, f))
             for d, _, names in os.walk(site) for f in names}
    whole = sum(files.values())
    first = sum(n for name, n in files.items() if not name.startswith(LATER))
    for name, n in sorted(files.items(), key=lambda item: -item[1]):
        print(f"{n:>10}  {name}")
    print(f"{whole:>10}  the whole game (at most {WHOLE_GAME})")
    print(f"{first:>10}  before the first frame (at most {FIRST_FRAME})")
    failed = False
    for figure, ceiling, what in ((whole, WHOLE_GAME, "the whole game"),
                                  (first, FIRST_FRAME, "before the first frame")):
        if figure > ceiling:
            print(f"FAILED: {what} is {figure} bytes, more than {ceiling}")
            failed = True
    # The packs hold every file of the game once: nothing is left out of both.
    if "yomika.data" not in files or "yomika-later.data" not in files:
        print("FAILED: the site lacks one of its packs")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
