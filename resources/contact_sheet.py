#!/usr/bin/env python3
"""One PNG of every picture in the manifest, each scaled into a cell and named under it, on a
mid grey so that both dark and transparent pictures can be seen. With --folder instead of
--resources: every PNG in that folder, in the order of their names (screenshots)."""

import argparse
import os
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build  # noqa: E402

CELL_W, CELL_H, LABEL = 150, 200, 16
COLS = 16


def folder_entries(folder):
    """The PNGs of a folder as manifest-like entries, their sizes read from their headers."""
    entries = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".png"):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            head = f.read(24)
        w, h = struct.unpack(">II", head[16:24])
        entries.append({"name": name, "size": f"{w}x{h}"})
    return entries


def main():
    ap = argparse.ArgumentParser()
    source = ap.add_mutually_exclusive_group(required=True)
    source.add_argument("--resources")
    source.add_argument("--folder")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    if args.folder:
        entries = folder_entries(args.folder)
        args.resources = args.folder
    else:
        entries = [e for e in build.read_manifest(os.path.join(HERE, "manifest.tsv"))
                   if e["kind"] in ("picture", "texture")]
    rows = (len(entries) + COLS - 1) // COLS
    W, H = COLS * CELL_W, rows * (CELL_H + LABEL)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{W}" height="{H}"><rect width="{W}" height="{H}" fill="#6a6a72"/>']
    for i, e in enumerate(entries):
        x, y = (i % COLS) * CELL_W, (i // COLS) * (CELL_H + LABEL)
        w, h = (int(v) for v in e["size"].split("x"))
        s = min((CELL_W - 8) / w, (CELL_H - 8) / h, 1.0)
        dw, dh = w * s, h * s
        path = os.path.join(args.resources, e["name"])
        if not os.path.exists(path):
            print(f"contact sheet: {e['name']} has not been built", file=sys.stderr)
            return 1
        parts.append(f'<rect x="{x+2}" y="{y+2}" width="{CELL_W-4}" height="{CELL_H-4}" fill="#55555c"/>'
                     f'<image x="{x + (CELL_W - dw)/2:.1f}" y="{y + (CELL_H - dh)/2:.1f}" '
                     f'width="{dw:.1f}" height="{dh:.1f}" xlink:href="{escape(e["name"])}"/>'
                     f'<text x="{x + CELL_W/2}" y="{y + CELL_H + 11}" font-family="DejaVu Sans" '
                     f'font-size="10" fill="#fff" text-anchor="middle">{escape(e["name"])}</text>')
    parts.append("</svg>")
    # The sheet's SVG sits beside the pictures: rsvg only loads images from there.
    svg_path = os.path.join(args.resources, ".contact-sheet.svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write("".join(parts))
    r = subprocess.run(["rsvg-convert", "-o", args.out, svg_path], capture_output=True, text=True)
    if r.returncode != 0:
        print(f"contact sheet: rsvg-convert: {r.stderr.strip()}", file=sys.stderr)
        return 1
    print(f"contact sheet: {args.out} ({len(entries)} pictures)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
