#!/usr/bin/env python3
"""Splits the game's files for the browser in two: those of first-files.txt into a folder that
the build packs into yomika.data (fetched before the first frame), and all the others into
yomika-later.data, one file after another, with yomika-later.json saying where each lies
(fetched while the game runs). The browser's own form of a file (its fonts, cut down) stands in
for the desktop's. Files that are not the game's (the resource build's work folder, CMake's
files, the licences' copies are kept) are left out; what is in the first folder and no longer
belongs there is removed, so a file taken off the list leaves the pack.

usage: split_resources.py --resources DIR --web-resources DIR --first LIST --first-out DIR
                          --later-out PREFIX
"""

import argparse
import json
import os
import shutil
import sys

GAME_FILES = (".png", ".jpg", ".mp3", ".plist", ".ttf", ".TTC", ".ttc", ".fnt")


def game_files(resources):
    names = []
    for folder, dirs, files in os.walk(resources):
        dirs[:] = [d for d in dirs if d not in (".work", "CMakeFiles")]
        for name in files:
            relative = os.path.relpath(os.path.join(folder, name), resources)
            if name.endswith(GAME_FILES) or (name.startswith("LICENSE-") and name.endswith(".txt")):
                names.append(relative.replace(os.sep, "/"))
    return sorted(names)


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources", required=True)
    ap.add_argument("--web-resources", required=True)
    ap.add_argument("--first", required=True)
    ap.add_argument("--first-out", required=True)
    ap.add_argument("--later-out", required=True)
    args = ap.parse_args()

    names = game_files(args.resources)
    first = read_list(args.first)
    unknown = sorted(set(first) - set(names))
    if unknown:
        print(f"split_resources: {args.first} names files the game does not have: "
              f"{', '.join(unknown)}", file=sys.stderr)
        return 1

    def source(name):
        web = os.path.join(args.web_resources, name)
        return web if os.path.exists(web) else os.path.join(args.resources, name)

    # The licences come with the rest: the game never opens them.
    keep = set(first)
    os.makedirs(args.first_out, exist_ok=True)
    for folder, _, files in os.walk(args.first_out):
        for name in files:
            relative = os.path.relpath(os.path.join(folder, name), args.first_out)
            if relative.replace(os.sep, "/") not in keep:
                os.remove(os.path.join(folder, name))
    for name in sorted(keep):
        target = os.path.join(args.first_out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(source(name), "rb") as f:
            write_if_changed(target, f.read())

    index, blob = {}, bytearray()
    for name in names:
        if name in keep:
            continue
        with open(source(name), "rb") as f:
            data = f.read()
        index[name] = [len(blob), len(data)]
        blob += data
    write_if_changed(args.later_out + ".data", bytes(blob))
    write_if_changed(args.later_out + ".json",
                     json.dumps({"size": len(blob), "files": index}, indent=0,
                                sort_keys=True).encode("utf-8"))
    print(f"split_resources: {len(keep)} files first, {len(index)} later ({len(blob)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
