#!/usr/bin/env python3
"""Builds every resource of the game into one folder.

Pictures are SVG written by the modules of art/, rendered with rsvg-convert; sounds are sox
recipes (sound/recipes.py) encoded with lame; particle files are written from particles.py;
fonts are copied from Debian's font packages; bitmap fonts are rendered from one of them by
make_bitmap_font (built by CMake, passed as --bitmap-font-maker). The manifest lists every file
and its size: a file that the recipes do not make, or that comes out at another size, fails the
build with its name. Each output remembers a hash of its recipe, so a rebuild only redoes what
changed.

Each picture is drawn losslessly into .work/lossless/ and stored in the output as small as it
can be while it looks the same (packing.py). With --web-out, the fonts are also written there
cut down to the characters the game shows, for the browser, where every byte is downloaded.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from art import catalogue  # noqa: E402
import fonts  # noqa: E402
import particles  # noqa: E402
from sound import recipes  # noqa: E402

TOOLS = ["rsvg-convert", "sox", "lame", "espeak-ng", "fc-list"]


def _code_of(*paths):
    code = b""
    for path in paths:
        with open(path, "rb") as f:
            code += f.read()
    return code


RECIPES_CODE = _code_of(recipes.__file__)
# How pictures are stored: a change to it stores every picture again. (Read, not imported:
# packing needs numpy and PIL, which the manifest's other readers do not.)
PACKING_CODE = _code_of(os.path.join(HERE, "packing.py"), os.path.join(HERE, "similarity.py"))


class Failure(Exception):
    pass


def read_manifest(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) < 3:
                raise Failure(f"manifest: bad line: {line!r}")
            entries.append({"name": cols[0], "kind": cols[1], "size": cols[2]})
    return entries


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("not a PNG")
    return struct.unpack(">II", head[16:24])


class Job:
    """One output file: a key (hash of everything it is made from) and a way to make it."""

    def __init__(self, name, key, make, outputs=None):
        self.name, self.key, self.make = name, key, make
        # Every file it writes, the first being `name`: under the output folder, or absolute.
        self.outputs = outputs or [name]


def digest(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p if isinstance(p, bytes) else str(p).encode("utf-8"))
        h.update(b"\0")
    return h.hexdigest()


def lossless_path(work, name):
    """Where a picture is kept as drawn, before it is packed (the resource tests compare)."""
    return os.path.join(work, "lossless", name)


def picture_job(out, work, name, w, h, source):
    def make():
        svg_path = os.path.join(work, "svg", name.replace("/", "_") + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(source)
        drawn = lossless_path(work, name)
        os.makedirs(os.path.dirname(drawn), exist_ok=True)
        tmp = drawn + ".tmp.png"
        r = subprocess.run(
            ["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", tmp, svg_path],
            capture_output=True, text=True)
        if r.returncode != 0:
            raise Failure(f"rsvg-convert: {r.stderr.strip()}")
        got = png_size(tmp)
        if got != (w, h):
            raise Failure(f"rendered at {got[0]}x{got[1]}, manifest says {w}x{h}")
        os.replace(tmp, drawn)
        import packing

        with open(drawn, "rb") as f:
            data, how = packing.pack(f.read())
        target = os.path.join(out, name)
        with open(target + ".tmp", "wb") as f:
            f.write(data)
        os.replace(target + ".tmp", target)
        return how

    return Job(name, digest("picture", w, h, source, PACKING_CODE), make)


def sound_job(out, work, name, seconds, recipe):
    def make():
        target = os.path.join(out, name)
        recipes.render(recipe, target, os.path.join(work, "sound", name), seconds)

    # The recipe and the code that renders it: a change to either makes the sound again.
    return Job(name, digest("sound", seconds, recipes.describe(recipe), RECIPES_CODE), make)


def file_job(out, name, data):
    def make():
        target = os.path.join(out, name)
        with open(target + ".tmp", "wb") as f:
            f.write(data)
        os.replace(target + ".tmp", target)

    return Job(name, digest("file", data), make)


def copy_job(out, name, source):
    def make():
        if not os.path.exists(source):
            raise Failure(f"{source} is missing (install its Debian package)")
        target = os.path.join(out, name)
        shutil.copyfile(source, target + ".tmp")
        os.replace(target + ".tmp", target)

    st = os.stat(source) if os.path.exists(source) else None
    return Job(name, digest("copy", source, st.st_size if st else -1,
                            st.st_mtime_ns if st else -1), make)


def subset_font_job(web_out, name, source, characters):
    def make():
        if not os.path.exists(source):
            raise Failure(f"{source} is missing (install its Debian package)")
        target = os.path.join(web_out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        # fontTools picks the format by the name: write under the real one, then move.
        tmp = os.path.join(os.path.dirname(target), ".tmp-" + os.path.basename(target))
        fonts.subset_font(source, tmp, characters)
        os.replace(tmp, target)

    st = os.stat(source) if os.path.exists(source) else None
    return Job(os.path.join("web", name),
               digest("subset", source, st.st_size if st else -1, st.st_mtime_ns if st else -1,
                      characters, _code_of(fonts.__file__)),
               make, [os.path.join(web_out, name)])


def bitmap_font_job(out, work, name, recipe, maker, characters):
    sheet = recipe["sheet"]
    if os.path.dirname(sheet) != os.path.dirname(name):
        raise Failure(f"{name}: its sheet {sheet} must lie in its folder")

    def make():
        if not maker or not os.path.exists(maker):
            raise Failure("no make_bitmap_font (pass --bitmap-font-maker)")
        if not os.path.exists(recipe["font"]):
            raise Failure(f"{recipe['font']} is missing (install its Debian package)")
        chars_path = os.path.join(work, name.replace("/", "_") + ".chars.txt")
        with open(chars_path, "w", encoding="utf-8") as f:
            f.write(characters)
        target, target_sheet = os.path.join(out, name), os.path.join(out, sheet)
        r = subprocess.run(
            [maker, "--font", recipe["font"], "--size", str(recipe["size"]), "--chars",
             chars_path, "--fnt", target + ".tmp", "--sheet", target_sheet],
            capture_output=True, text=True)
        if r.returncode != 0:
            raise Failure(f"make_bitmap_font: {r.stderr.strip()}")
        # The .fnt names the sheet by its file name; it was written as .tmp beside it.
        with open(target + ".tmp", encoding="utf-8") as f:
            text = f.read()
        if f'file="{os.path.basename(sheet)}"' not in text:
            raise Failure(f"the .fnt does not name {os.path.basename(sheet)}")
        os.replace(target + ".tmp", target)

    st = os.stat(recipe["font"]) if os.path.exists(recipe["font"]) else None
    maker_code = b""
    if maker and os.path.exists(maker):
        with open(maker, "rb") as f:
            maker_code = f.read()
    key = digest("bitmapfont", recipe["font"], st.st_size if st else -1, recipe["size"], sheet,
                 characters, maker_code)
    return Job(name, key, make, [name, sheet])


def plan(out, work, entries, only=None, maker=None, game_folder=None, web_out=None):
    jobs = []
    pictures = catalogue.pictures()
    sounds = recipes.catalogue()
    plists, textures = particles.catalogue()
    font_files = fonts.catalogue()
    bitmap_fonts = fonts.bitmap_catalogue()
    sheets = {recipe["sheet"]: name for name, recipe in bitmap_fonts.items()}
    characters = None
    made = set()
    for e in entries:
        name, kind, size = e["name"], e["kind"], e["size"]
        if only and name not in only:
            continue
        if kind in ("picture", "texture"):
            w, h = (int(v) for v in size.split("x"))
            src = pictures.get(name) if kind == "picture" else textures.get(name)
            if src is None:
                raise Failure(f"{name}: no drawing for this picture")
            try:
                source = src(w, h)
            except Exception:
                raise Failure(f"{name}: drawing failed:\n{traceback.format_exc()}")
            jobs.append(picture_job(out, work, name, w, h, source))
        elif kind == "sound":
            if name not in sounds:
                raise Failure(f"{name}: no recipe for this sound")
            jobs.append(sound_job(out, work, name, float(size.rstrip("s")), sounds[name]))
        elif kind == "particles":
            if name not in plists:
                raise Failure(f"{name}: no particle description")
            try:
                text = plists[name]()
            except Exception:
                raise Failure(f"{name}: writing failed:\n{traceback.format_exc()}")
            jobs.append(file_job(out, name, text.encode("utf-8")))
        elif kind == "font":
            if name not in font_files:
                raise Failure(f"{name}: no font chosen")
            source, licence = font_files[name]
            jobs.append(copy_job(out, name, source))
            jobs.append(copy_job(out, fonts.licence_name(name), licence))
            if web_out:
                if characters is None:
                    characters = fonts.characters_of(game_folder or os.path.join(HERE, "..",
                                                                                 "game"))
                jobs.append(subset_font_job(web_out, name, source, characters))
        elif kind == "bitmapfont":
            if name not in bitmap_fonts:
                raise Failure(f"{name}: no bitmap font recipe")
            recipe = bitmap_fonts[name]
            if size != recipe["sheet"]:
                raise Failure(f"{name}: the manifest names sheet {size}, the recipe "
                              f"{recipe['sheet']}")
            if characters is None:
                characters = fonts.characters_of(game_folder or os.path.join(HERE, "..", "game"))
            jobs.append(bitmap_font_job(out, work, name, recipe, maker, characters))
            jobs.append(copy_job(out, fonts.licence_name(name), recipe["licence"]))
        elif kind == "glyphsheet":
            # Written by its bitmap font's job.
            if name not in sheets:
                raise Failure(f"{name}: the sheet of no bitmap font")
        else:
            raise Failure(f"{name}: unknown kind {kind!r}")
        made.add(name)
    # Everything drawn must be listed, so the manifest stays the one list of files.
    recipes_made = (set(pictures) | set(sounds) | set(plists) | set(textures)
                    | set(bitmap_fonts) | set(sheets))
    for extra in set() if only else recipes_made - made:
        raise Failure(f"{extra}: made by a recipe but missing from the manifest")
    return jobs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    # The cores this process may use (a CI container may see more than it gets).
    cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
    ap.add_argument("--jobs", type=int, default=min(cores or 2, 8))
    ap.add_argument("--only", nargs="*", help="build only these names (for drawing)")
    ap.add_argument("--bitmap-font-maker", help="the make_bitmap_font program")
    ap.add_argument("--web-out", help="where the browser's own forms of files go (its fonts)")
    args = ap.parse_args()

    out = os.path.abspath(args.out)
    work = os.path.join(out, ".work")
    for d in [out, os.path.join(out, "fonts"), os.path.join(work, "svg"),
              os.path.join(work, "sound")]:
        os.makedirs(d, exist_ok=True)
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        print(f"resources: missing tools: {', '.join(missing)}", file=sys.stderr)
        return 1
    try:
        import packing  # noqa: F401
        import fontTools  # noqa: F401
    except ImportError as e:
        # numpy, PIL and fontTools come from Debian's python3-* packages, which only Debian's
        # own interpreter sees.
        print(f"resources: {e} (install python3-numpy, python3-pil and python3-fonttools, and "
              f"run this with Debian's /usr/bin/python3)", file=sys.stderr)
        return 1

    # Japanese labels on the pictures are set by fontconfig family; without the family rsvg
    # would quietly draw them in some other face.
    from art import common
    listed = subprocess.run(["fc-list", ":", "family"], capture_output=True, text=True).stdout
    families = {f.strip() for line in listed.splitlines() for f in line.split(",")}
    absent = [f for f in (common.MINCHO, common.MINCHO_BOLD, common.BRUSH, common.BRUSH_HAND)
              if f not in families]
    if absent:
        print(f"resources: missing font families: {', '.join(absent)}", file=sys.stderr)
        return 1

    try:
        entries = read_manifest(os.path.join(HERE, "manifest.tsv"))
        jobs = plan(out, work, entries, set(args.only or []), args.bitmap_font_maker,
                    web_out=os.path.abspath(args.web_out) if args.web_out else None)
    except Failure as e:
        print(f"resources: {e}", file=sys.stderr)
        return 1

    keys_path = os.path.join(work, "keys.json")
    try:
        with open(keys_path) as f:
            keys = json.load(f)
    except (OSError, ValueError):
        keys = {}
    todo = [j for j in jobs
            if keys.get(j.name) != j.key
            or not all(os.path.exists(os.path.join(out, o)) for o in j.outputs)]
    failures = []
    # How each picture made this time was stored, for a look at what the packing chose.
    packed = []

    def run(job):
        try:
            how = job.make()
            if how:
                packed.append((job.name, how))
            return job, None
        except Failure as e:
            return job, str(e)
        except Exception:  # a drawing bug must still name its file
            return job, traceback.format_exc()

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for job, err in pool.map(run, todo):
            if err:
                failures.append((job.name, err))
                keys.pop(job.name, None)
            else:
                keys[job.name] = job.key
    with open(keys_path + ".tmp", "w") as f:
        json.dump(keys, f, indent=0, sort_keys=True)
    os.replace(keys_path + ".tmp", keys_path)
    if packed:
        # Only what this run made: the others were told by the run that made them.
        with open(os.path.join(work, "packed.tsv"), "w", encoding="utf-8") as f:
            for name, how in sorted(packed):
                f.write(f"{name}\t{how}\t{os.path.getsize(os.path.join(out, name))}\n")

    for name, err in failures:
        print(f"resources: FAILED {name}: {err}", file=sys.stderr)
    absent = [e["name"] for e in entries if not os.path.exists(os.path.join(out, e["name"]))]
    if not args.only:
        for name in absent:
            print(f"resources: FAILED {name}: not built", file=sys.stderr)
    if failures or (absent and not args.only):
        return 1
    print(f"resources: {len(todo)} made, {len(jobs) - len(todo)} up to date")
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
