#!/usr/bin/env python3
"""One PNG of every picture in the manifest (or of the PNG files or folders given with
--pictures, such as the gallery's screenshots), each scaled into a cell and named under it, on
a mid grey so that both dark and transparent pictures can be seen. With --before, a folder of
the same resources built from another version, only the pictures that differ, each before
beside after."""

import argparse
import filecmp
import os
import shutil
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build  # noqa: E402

CELL_W, CELL_H, LABEL = 150, 200, 16
COLS = 16
# Pictures are shrunk to fit a cell, never enlarged, except side by side (small ones then grow
# so that a change in them can be seen).
MAX_SCALE = 1.0
# Screenshots get larger cells, fewer to a row.
SHOT_CELL_W, SHOT_CELL_H, SHOT_COLS = 280, 560, 8


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def shot_files(paths):
    """The PNG files given, a folder standing for its PNGs in the order of their names."""
    files = []
    for path in paths:
        if os.path.isdir(path):
            files += [os.path.join(path, n) for n in sorted(os.listdir(path)) if n.endswith(".png")]
        else:
            files.append(path)
    return files


def changed_pairs(before, after):
    """The manifest's pictures that differ between two builds, as entries before then after.
    The old pictures are copied beside the new ones: rsvg only loads images from there."""
    kept = os.path.join(after, ".before")
    os.makedirs(kept, exist_ok=True)
    entries = []
    for e in build.read_manifest(os.path.join(HERE, "manifest.tsv")):
        if e["kind"] not in ("picture", "texture"):
            continue
        old, new = os.path.join(before, e["name"]), os.path.join(after, e["name"])
        if os.path.exists(old) and filecmp.cmp(old, new, shallow=False):
            continue
        if os.path.exists(old):
            shutil.copyfile(old, os.path.join(kept, e["name"]))
            entries.append({"name": f"{e['name']} before", "size": e["size"],
                            "path": os.path.join(kept, e["name"])})
        entries.append({"name": f"{e['name']} after", "size": e["size"], "path": new})
    return entries


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources")
    ap.add_argument("--pictures", nargs="+",
                    help="PNG files (or folders of them) instead of the manifest's pictures")
    ap.add_argument("--before",
                    help="with --resources: another build's resources; only changed pictures, "
                         "before beside after")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    global CELL_W, CELL_H, COLS, MAX_SCALE
    if args.before and args.resources:
        CELL_W, CELL_H, COLS, MAX_SCALE = SHOT_CELL_W, SHOT_CELL_H, SHOT_COLS, 4.0
        entries = changed_pairs(args.before, args.resources)
        folder = args.resources
        if not entries:
            print("contact sheet: no picture differs", file=sys.stderr)
            return 1
    elif args.pictures:
        CELL_W, CELL_H, COLS = SHOT_CELL_W, SHOT_CELL_H, SHOT_COLS
        entries = []
        for path in shot_files(args.pictures):
            w, h = png_size(path)
            entries.append({"name": os.path.basename(path), "size": f"{w}x{h}",
                            "path": os.path.abspath(path)})
        folder = os.path.dirname(os.path.abspath(args.out))
    elif args.resources:
        entries = [e for e in build.read_manifest(os.path.join(HERE, "manifest.tsv"))
                   if e["kind"] in ("picture", "texture")]
        folder = args.resources
    else:
        ap.error("give --resources or --pictures")
    rows = (len(entries) + COLS - 1) // COLS
    W, H = COLS * CELL_W, rows * (CELL_H + LABEL)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{W}" height="{H}"><rect width="{W}" height="{H}" fill="#6a6a72"/>']
    for i, e in enumerate(entries):
        x, y = (i % COLS) * CELL_W, (i // COLS) * (CELL_H + LABEL)
        w, h = (int(v) for v in e["size"].split("x"))
        s = min((CELL_W - 8) / w, (CELL_H - 8) / h, MAX_SCALE)
        dw, dh = w * s, h * s
        path = e.get("path") or os.path.join(folder, e["name"])
        if not os.path.exists(path):
            print(f"contact sheet: {e['name']} has not been built", file=sys.stderr)
            return 1
        parts.append(f'<rect x="{x+2}" y="{y+2}" width="{CELL_W-4}" height="{CELL_H-4}" fill="#55555c"/>'
                     f'<image x="{x + (CELL_W - dw)/2:.1f}" y="{y + (CELL_H - dh)/2:.1f}" '
                     f'width="{dw:.1f}" height="{dh:.1f}" '
                     f'xlink:href="{escape(os.path.relpath(path, folder))}"/>'
                     f'<text x="{x + CELL_W/2}" y="{y + CELL_H + 11}" font-family="DejaVu Sans" '
                     f'font-size="10" fill="#fff" text-anchor="middle">{escape(e["name"])}</text>')
    parts.append("</svg>")
    # The sheet's SVG sits beside the pictures: rsvg only loads images from there.
    svg_path = os.path.join(folder, f".{os.path.basename(args.out)}.svg")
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
