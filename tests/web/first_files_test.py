#!/usr/bin/env python3
"""The browser fetches before the first frame only the files of platform/web/first-files.txt,
and the rest while the game runs. This plays a new player's first sitting (the logo, the
opening, the tutorial's first pages, the light switched on and a minute in the lit room) on
the native program installed beside those files alone, and fails on every file it looked for
in vain (the engine logs each, naming it).

usage: first_files_test.py YOMIKA BUILT_RESOURCES WEB_RESOURCES SOURCE_DIR
       first_files_test.py --derive YOMIKA BUILT_RESOURCES WEB_RESOURCES SOURCE_DIR
         plays the same sitting with every file under strace and prints the files it opened,
         a new first-files.txt (strace is needed only for this)
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "playthroughs"))

from game_driver import Game, Player  # noqa: E402

# 2026-11-01 10:00 UTC, a Sunday morning.
CLOCK = 1793527200
MISSING = re.compile(r"(not found|cannot open|could not open|missing|no such)", re.IGNORECASE)


def first_files(source):
    with open(os.path.join(source, "platform", "web", "first-files.txt"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def install(program, resources, web_resources, names, prefix):
    """The program in prefix/bin, with only `names` in prefix/share/yomika/resources (the
    browser's form of a file where it has one): the program then looks nowhere else."""
    os.makedirs(os.path.join(prefix, "bin"))
    shutil.copy2(program, os.path.join(prefix, "bin", "yomika"))
    folder = os.path.join(prefix, "share", "yomika", "resources")
    for name in names:
        web = os.path.join(web_resources, name)
        source = web if os.path.exists(web) else os.path.join(resources, name)
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        os.symlink(os.path.abspath(source), os.path.join(folder, name))
    return os.path.join(prefix, "bin", "yomika")


def first_sitting(program, data, log, wrapper=None):
    game = Game(program, data, CLOCK, log=log)
    if wrapper:  # strace in front of the program
        game.proc.kill()
        game.proc.wait()
        # The leak checker cannot run under a tracer.
        env = dict(os.environ, TZ="UTC", ASAN_OPTIONS="detect_leaks=0")
        args = wrapper + [program, "--headless", "--script", "-", "--data-dir", data, "--clock",
                          str(CLOCK), "--render", "none", "--window", "540x960"]
        game.log = open(log, "ab")
        game.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=game.log, text=True, bufsize=1, env=env)
    p = Player(game)
    p.wait_for(lambda: p.scene_class() == "OpeningScene", 5, why="the opening picture")
    p.wait_overlay("OpeningLayer", 10)
    p.wait_overlay("MenuGame4Sub1Layer", 30)
    p.close_page()
    p.close_page()
    p.light_on()
    game.run(60)
    p.look()
    # Headless, sounds are only recorded, never opened: what was played is asked for instead.
    heard = {call["file"] for call in game.audio() if call.get("file")}
    status, _ = game.close()
    return status, heard


def main():
    derive = sys.argv[1] == "--derive"
    program, resources, web_resources, source = sys.argv[2:6] if derive else sys.argv[1:5]
    work = tempfile.mkdtemp(prefix="yomika-first-files-")
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        log = os.path.join(work, "game.log")
        if derive:
            trace = os.path.join(work, "trace")
            names = sorted(os.path.relpath(os.path.join(d, f), resources)
                           for d, _, files in os.walk(resources) for f in files
                           if not os.path.relpath(d, resources).startswith((".work", "CMake")))
            program = install(program, resources, web_resources, names,
                              os.path.join(work, "prefix"))
            _, heard = first_sitting(program, data, log, ["strace", "-f", "-qq", "-e",
                                                          "trace=openat", "-o", trace])
            folder = os.path.join(work, "prefix", "share", "yomika", "resources") + "/"
            opened = set(heard)
            with open(trace, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = re.search(r'openat\([^"]*"([^"]+)"', line)
                    path = os.path.normpath(m.group(1)) if m else ""
                    if path.startswith(folder) and "= -1" not in line:
                        opened.add(path[len(folder):])
            for name in sorted(opened):
                print(name)
            return 0

        names = first_files(source)
        program = install(program, resources, web_resources, names, os.path.join(work, "prefix"))
        status, heard = first_sitting(program, data, log)
        with open(log, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        missing = [line for line in lines if MISSING.search(line)]
        missing += [f"the sound {name}" for name in sorted(heard - set(names))]
        for line in missing:
            print("FAILED: the first sitting looked in vain:", line)
        if status != 0:
            print(f"FAILED: the first sitting ended with status {status}")
            print("\n".join(lines[-20:]))
        if missing or status != 0:
            return 1
        print(f"{len(names)} first files; the first sitting played with them alone")
        return 0
    finally:
        if not os.environ.get("YOMIKA_KEEP"):
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
