#!/usr/bin/env python3
"""Draws the game's launcher icon: ヨミカ's head and shoulders, cut square from the first
level's doll picture, rendered with rsvg-convert at each size into <out>/<N>x<N>/apps/yomika.png
(the layout of an icon theme), or into <out>/<name> with --name (the web app's icons). With
--maskable the doll sits small enough on the dark room's colour for a phone to cut the icon to
any shape: inside the middle circle of 80 % that such icons keep. With --packed each icon is
stored as the game's pictures are (resources/packing.py: a palette where it looks the same),
which needs Debian's python3-numpy and python3-pil."""

import argparse
import os
import subprocess
import sys

# The square of the doll picture (240 x 380 units) that holds her head and shoulders.
CROP = (14, 4, 212, 212)
# The dark room's colour, behind a maskable icon.
ROOM = "#0e1019"
# A maskable icon's doll: her square's corners stay within the circle of 80 %.
MASKABLE_SHARE = 0.56


def icon_svg(resources_source, size, maskable=False):
    sys.path.insert(0, resources_source)
    from art import doll  # the game's own drawing of her

    picture = doll.doll(1)(240, 380)
    x, y, w, h = CROP
    if not maskable:
        # The picture nested whole in a square frame: its own coordinates stay untouched.
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
                f'viewBox="{x} {y} {w} {h}">{picture}</svg>')
    margin = w * (1 / MASKABLE_SHARE - 1) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="{x - margin} {y - margin} {w + 2 * margin} {h + 2 * margin}">'
            f'<rect x="{x - margin}" y="{y - margin}" width="{w + 2 * margin}" '
            f'height="{h + 2 * margin}" fill="{ROOM}"/>{picture}</svg>')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources-source", required=True, help="the resources/ source folder")
    ap.add_argument("--out", required=True)
    ap.add_argument("--sizes", type=int, nargs="+", required=True)
    ap.add_argument("--name", help="the file name, {size} standing for the size")
    ap.add_argument("--maskable", action="store_true")
    ap.add_argument("--packed", action="store_true")
    args = ap.parse_args()
    if args.packed:
        sys.path.insert(0, args.resources_source)
        import packing
    for size in args.sizes:
        if args.name:
            folder, name = args.out, args.name.format(size=size)
        else:
            folder, name = os.path.join(args.out, f"{size}x{size}", "apps"), "yomika.png"
        os.makedirs(folder, exist_ok=True)
        svg_path = os.path.join(folder, name + ".svg.tmp")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(icon_svg(args.resources_source, size, args.maskable))
        target = os.path.join(folder, name)
        result = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png",
                                 "-o", target + ".tmp", svg_path], capture_output=True, text=True)
        os.remove(svg_path)
        if result.returncode != 0:
            print(f"icon: rsvg-convert at {size}: {result.stderr.strip()}", file=sys.stderr)
            return 1
        if args.packed:
            with open(target + ".tmp", "rb") as f:
                data, _ = packing.pack(f.read())
            with open(target + ".tmp", "wb") as f:
                f.write(data)
        os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
