#!/usr/bin/env python3
"""Draws the game's launcher icon: ヨミカ's head and shoulders, cut square from the first
level's doll picture, rendered with rsvg-convert at each size into <out>/<N>x<N>/apps/yomika.png
(the layout of an icon theme)."""

import argparse
import os
import subprocess
import sys

# The square of the doll picture (240 x 380 units) that holds her head and shoulders.
CROP = "14 4 212 212"


def icon_svg(resources_source, size):
    sys.path.insert(0, resources_source)
    from art import doll  # the game's own drawing of her

    picture = doll.doll(1)(240, 380)
    # The picture nested whole in a square frame: its own coordinates stay untouched.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="{CROP}">{picture}</svg>')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources-source", required=True, help="the resources/ source folder")
    ap.add_argument("--out", required=True)
    ap.add_argument("--sizes", type=int, nargs="+", required=True)
    args = ap.parse_args()
    for size in args.sizes:
        folder = os.path.join(args.out, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        svg_path = os.path.join(folder, "yomika.svg.tmp")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(icon_svg(args.resources_source, size))
        target = os.path.join(folder, "yomika.png")
        result = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png",
                                 "-o", target + ".tmp", svg_path], capture_output=True, text=True)
        os.remove(svg_path)
        if result.returncode != 0:
            print(f"icon: rsvg-convert at {size}: {result.stderr.strip()}", file=sys.stderr)
            return 1
        os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
