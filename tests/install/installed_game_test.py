#!/usr/bin/env python3
"""Installs the game into a temporary prefix, moves the prefix elsewhere and plays it from
there: the files are where a launcher and a player look for them, the program finds its own
resources wherever the prefix is (and never falls back on the build tree, which is still on
disk), and --help, --version and the man page tell the same story.

usage: installed_game_test.py CMAKE BUILD_DIR SOURCE_DIR
"""

import gzip
import json
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile

from installed_files import ICON_SIZES, PROGRAM, expected_files, unexpected_files

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def help_options(text):
    """{flag: argument or ''} from the option lines of --help."""
    options = {}
    for line in text.splitlines():
        m = re.match(r"^  (--[a-z-]+)(?: (\S+))?(?:\s{2,}|$)", line)
        if m:
            options[m.group(1)] = m.group(2) or ""
    return options


def unroff(text):
    return re.sub(r"\\f[BIRP]", "", text).replace("\\-", "-")


def man_options(page):
    """{flag: argument or ''} from the tagged paragraphs of the man page."""
    options = {}
    lines = page.splitlines()
    for tag, line in zip(lines, lines[1:]):
        if tag.strip() == ".TP" and line.startswith("\\fB\\-\\-"):
            words = unroff(line).split()
            options[words[0]] = words[1] if len(words) > 1 else ""
    return options


def man_version(page):
    for line in page.splitlines():
        if line.startswith(".TH "):
            return shlex.split(line)[4]
    return None


def play(program, script, data, env):
    run = subprocess.run([program, "--headless", "--script", "-", "--data-dir", data],
                         input=script, capture_output=True, text=True, env=env,
                         cwd=os.path.dirname(data), timeout=240)
    lines = [json.loads(line) for line in run.stdout.splitlines() if line.strip()]
    return run.returncode, lines, run.stderr


def main():
    cmake, build, source = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="yomika-installed-")
    try:
        staged = os.path.join(work, "staged")
        # DESTDIR would put the files under another root than the prefix given.
        install_env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
        subprocess.run([cmake, "--install", build, "--prefix", staged], check=True,
                       stdout=subprocess.DEVNULL, env=install_env)
        # Wherever the prefix ends up, the program finds what was installed with it.
        prefix = os.path.join(work, "moved", "games")
        os.makedirs(os.path.dirname(prefix))
        os.rename(staged, prefix)

        for name in expected_files(source):
            check(os.path.isfile(os.path.join(prefix, name)), f"not installed: {name}")
        for name in unexpected_files(source):
            check(not os.path.exists(os.path.join(prefix, name)), f"installed: {name}")
        program = os.path.join(prefix, PROGRAM)
        check(os.access(program, os.X_OK), f"{PROGRAM} is not executable")
        check(not any(n in (".work", "CMakeFiles") or n.endswith((".stamp", ".cmake"))
                      for _, dirs, files in os.walk(prefix) for n in dirs + files),
              "the build's own files were installed with the resources")

        # The launcher entry and its icon.
        entry = os.path.join(prefix, "share", "applications", "yomika.desktop")
        validate = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                  text=True)
        check(validate.returncode == 0 and not validate.stdout.strip(),
              f"desktop-file-validate: {validate.stdout}{validate.stderr}")
        with open(entry, encoding="utf-8") as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        check(keys.get("Name") == "ヨミカ", f"entry Name is {keys.get('Name')!r}")
        check(keys.get("Exec", "").split()[:1] == ["yomika"], "entry does not start yomika")
        check(keys.get("Icon") == "yomika", "entry does not name the yomika icon")
        # The window's class, so that a dock shows the running game under its entry.
        check(keys.get("StartupWMClass") == "yomika", "entry does not name the window class")
        for n in ICON_SIZES:
            icon = os.path.join(prefix, f"share/icons/hicolor/{n}x{n}/apps/yomika.png")
            if os.path.isfile(icon):
                check(png_size(icon) == (n, n), f"{n}x{n} icon is {png_size(icon)}")

        # --help, --version and the man page agree.
        env = {k: v for k, v in os.environ.items() if k != "YOMIKA_RESOURCES"}
        shown = subprocess.run([program, "--help"], capture_output=True, text=True, env=env)
        version = subprocess.run([program, "--version"], capture_output=True, text=True,
                                 env=env)
        with gzip.open(os.path.join(prefix, "share/man/man6/yomika.6.gz"), "rt",
                       encoding="utf-8") as f:
            page = f.read()
        check(shown.returncode == 0 and version.returncode == 0, "--help or --version failed")
        # man shows "?" for every character its locale cannot write: the NAME line must still
        # name the game in the POSIX locale.
        name_line = page.split(".SH NAME\n", 1)[-1].split("\n", 1)[0]
        check("Yomika" in name_line.encode("ascii", "replace").decode(),
              f"the NAME line has no ASCII name: {name_line!r}")
        check(man_version(page) == version.stdout.strip(),
              f"man page says {man_version(page)!r}, --version {version.stdout.strip()!r}")
        in_help, in_man = help_options(shown.stdout), man_options(page)
        check(len(in_help) >= 10, f"--help lists only {sorted(in_help)}")
        check(in_help == in_man, f"--help has {in_help}, the man page {in_man}")

        # A first launch from the installed game, then a second one on the same saved game.
        data = os.path.join(work, "data")
        rc, lines, errors = play(program, "run 8\ndump game\ndump state\n", data, env)
        if check(rc == 0 and len(lines) == 2, f"first launch: exit {rc}, {errors}"):
            check(lines[0]["game"] is not None, "no main scene after the opening")
            check(lines[1]["state"].get("member") is True, "the new player was not saved")
            check(lines[1]["state"].get("dollState") == 3, "first launch doll state")
        check("not found" not in errors, f"the installed game misses files: {errors}")
        rc, lines, errors = play(program, "dump state\n", data, env)
        check(rc == 0 and lines and lines[0]["state"].get("member") is True,
              f"the saved game did not survive a restart: {lines} {errors}")

        # A picture missing from the installation stays missing: the build tree's copy is
        # never used, though it is still where the program was built.
        os.remove(os.path.join(prefix, "share", "yomika", "resources", "logo.png"))
        rc, lines, errors = play(program, "run 1\n", os.path.join(work, "data2"), env)
        check("picture not found: logo.png" in errors,
              f"logo.png was found outside the installation: {errors!r}")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for message in failures:
        print("FAILED:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
