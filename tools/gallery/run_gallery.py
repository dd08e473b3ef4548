#!/usr/bin/env python3
"""Renders the game's key screens through the script harness at several window sizes, then one
contact sheet per size (resources/contact_sheet.py --pictures).

Each script in the scripts folder is one screen or a short run of screens. A line
`relaunch` starts the game again on the same data folder (the saved state written before it
is what the new launch reads, as when the player comes back); `@OUT@` stands for the folder of
the pictures of the size being rendered, so `screenshot @OUT@/name.png` names a picture.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTACT_SHEET = os.path.join(HERE, "..", "..", "resources", "contact_sheet.py")


def parts_of(script_text):
    """The script split at its `relaunch` lines: one part a launch."""
    parts, current = [], []
    for line in script_text.splitlines():
        if line.strip() == "relaunch":
            parts.append(current)
            current = []
        else:
            current.append(line)
    parts.append(current)
    return ["\n".join(p) + "\n" for p in parts]


def render(game, resources, size, script, out, work):
    name = os.path.splitext(os.path.basename(script))[0]
    data = os.path.join(work, f"{size}-{name}")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    with open(script, encoding="utf-8") as f:
        text = f.read().replace("@OUT@", out)
    for i, part in enumerate(parts_of(text)):
        r = subprocess.run([game, "--headless", "--render", "gl", "--mute", "--window", size,
                            "--data-dir", data, "--resources", resources,
                            "--clock", "1700000000", "--script", "-"],
                           input=part, capture_output=True, text=True)
        if r.returncode != 0:
            err = r.stderr.strip().splitlines()
            print(f"gallery: {name} at {size}, launch {i + 1}: exit {r.returncode}: "
                  f"{err[-1] if err else ''}", file=sys.stderr)
            return False
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--resources", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--size", action="append", dest="sizes",
                    help="a window size WxH (again for more; default 540x960, 720x1280, 540x1170)")
    ap.add_argument("scripts", nargs="+")
    args = ap.parse_args()
    args.sizes = args.sizes or ["540x960", "720x1280", "540x1170"]
    ok = True
    with tempfile.TemporaryDirectory(prefix="yomika-gallery-") as work:
        for size in args.sizes:
            out = os.path.join(args.out, size)
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            for script in sorted(args.scripts):
                ok = render(args.game, args.resources, size, script, out, work) and ok
            r = subprocess.run([sys.executable, "-B", CONTACT_SHEET, "--pictures", out,
                                "--out", os.path.join(args.out, f"gallery-{size}.png")])
            ok = ok and r.returncode == 0
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
