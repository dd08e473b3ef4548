#!/usr/bin/env python3
"""Checks that each source file of the program includes only what its layer may see.

The layers, from the top: the entry points (platform/desktop, platform/android, harness/), the
game (game/), the engine (engine/), the backends (backend/sdl, backend/headless). A layer sees
the layers below it, never one above; the game knows the engine and the Host interface only, and
the engine's headers show none of the libraries its sources use. Inside the game its folders
stand in layers of their own (GAME_LAYERS), so that only the scene flow includes the hub and
nothing includes back up.

Usage: layering.py ROOT
Prints one line per file that includes across the layering ("path:line: what is wrong") and
exits with status 1 when there is any.
"""

import os
import re
import sys

# The repository's folders that hold code; an include naming one of them is the project's own.
PROJECT_FOLDERS = ("engine", "game", "backend", "platform", "harness", "tests", "bench")

# Outside libraries, by the include names that bring them in and by the names their headers
# declare (for code that declares their types itself instead of including them).
LIBRARIES = {
    "SDL_mixer": (r"(SDL2/)?SDL_mixer\.h", r"\b_?Mix_\w+"),
    "SDL": (r"(SDL2/)?SDL(_\w+)?\.h", r"\b(SDL|TTF|IMG)_[A-Za-z]\w*|\b[SU]int(8|16|32|64)\b"),
    "GL": (r"(GL|GLES|GLES2|GLES3|EGL|KHR)/.*",
           r"\b(GL(int|uint|enum|float|sizei|boolean|char|void|bitfield)|gl[A-Z]\w*|EGL\w+)\b"),
    "JNI": (r"jni(_md)?\.h", r"\b(JNIEnv|JavaVM|jobject|jclass|jstring|jint|jboolean|jfloat|"
                            r"jlong|jfloatArray|jobjectArray|jmethodID|jfieldID)\b"),
    "SQLite": (r"sqlite3(ext)?\.h", r"\bsqlite3\w*"),
    "plist": (r"plist/.*", r"\bplist_\w+"),
    "zlib": (r"zlib\.h", r"\b(z_stream|z_streamp|Bytef|uLongf)\b"),
}


class Layer:
    def __init__(self, folder, sees, sources_use=(), headers_use=(), why=""):
        self.folder = folder
        self.sees = sees  # project folders its files may include
        self.sources_use = set(sources_use)  # libraries its .cpp files may use
        self.headers_use = set(headers_use)  # libraries its headers may use
        self.why = why


LAYERS = [
    Layer("engine", ["engine"], ["SDL", "plist", "SQLite", "zlib"],
          why="the engine knows nothing of the game or of what drives it, and its headers show "
              "none of its libraries"),
    Layer("game", ["engine", "game"],
          why="the game knows the engine's API and the Host interface: no SDL, no GL, no JNI, "
              "no SQLite"),
    Layer("backend/headless", ["engine", "backend/headless"],
          why="a backend implements the engine's interfaces and knows nothing above them"),
    Layer("backend/sdl", ["engine", "backend/sdl"], ["SDL", "SDL_mixer", "GL"],
          ["SDL", "SDL_mixer", "GL"],
          why="a backend implements the engine's interfaces and knows nothing above them"),
    Layer("harness", ["engine", "game", "backend", "harness"],
          why="the harness drives the game through the engine and the backends"),
    # The `yomika` program is also the harness's command line (--headless).
    Layer("platform/desktop", ["engine", "game", "backend", "platform/desktop", "harness"],
          ["SDL", "GL"], ["SDL", "GL"],
          why="the desktop entry knows the layers below it and not the phone's"),
    Layer("platform/android", ["engine", "game", "backend", "platform/android"], ["JNI", "GL"],
          ["JNI", "GL"], why="the Android entry knows the layers below it and not the desktop's"),
]

# Inside the game, its own layers from the top; each row includes only the rows below it, and
# the folders of one row do not include one another. A folder of game/ in no row is reported, so
# that a new one is given its place.
GAME_LAYERS = [
    ("game/GameEntry.cpp",),  # makes the application, the top of the scene flow
    ("game/scenes",),  # the scene flow: splash, opening, finish, restart
    ("game/main",),  # the hub: the main scene, its build, its flows, its event table
    ("game/missions", "game/story", "game/endings"),  # units that talk to the room
    ("game/room",),  # the Room interface and its standing units
    ("game/menus",),
    ("game/overlays",),
    ("game/kit",),  # the layer base, the slots, the node helpers and animations, next scenes
    ("game/model",),  # saved state and rules
    ("game/host",),  # the recording host, for the harness and the tests
    ("game/*",),  # files directly in game/: event names, texts, the Host interface, geometry
]
GAME_WHY = ("the game's folders stand in layers, " +
            " → ".join(", ".join(p.removeprefix("game/").replace("*", "the files in game/")
                                 for p in row) for row in GAME_LAYERS) +
            ", and each includes only those after it")

SOURCE_SUFFIXES = (".h", ".cpp", ".h.in")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.MULTILINE)
# Include lines, comments, string and character literals (raw strings first): they declare
# nothing.
NOT_CODE = re.compile(r'^[ \t]*#[ \t]*include[^\n]*|R"(\w*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|'
                      r'"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'', re.DOTALL | re.MULTILINE)


def layer_of(path):
    matches = [l for l in LAYERS if path == l.folder or path.startswith(l.folder + "/")]
    return max(matches, key=lambda l: len(l.folder)) if matches else None


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def game_place(path):
    """The row of GAME_LAYERS and the entry that hold a file of game/; None when none does."""
    found = None
    for rank, row in enumerate(GAME_LAYERS):
        for entry in row:
            if entry == "game/*":
                held = os.path.dirname(path) == "game"
            else:
                held = within(path, entry)
            if held and (found is None or len(entry) > len(found[1])):
                found = (rank, entry)
    return found


def game_include_problem(path, target):
    """What is wrong with a file of game/ including another; None when nothing is."""
    here, there = game_place(path), game_place(target)
    if here is None:
        return f"{os.path.dirname(path)} is in none of the game's layers (GAME_LAYERS)"
    if there is None:
        return f"{os.path.dirname(target)} is in none of the game's layers (GAME_LAYERS)"
    if here[1] == there[1] or here[0] < there[0]:
        return None
    return f"{here[1]} may not include {target}: {GAME_WHY}"


def library_of(name):
    for library, (include, _) in LIBRARIES.items():
        if re.fullmatch(include, name):
            return library
    return None


def code_only(text):
    # Keeps the line count, so that line numbers stay right.
    return NOT_CODE.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def check_file(root, path):
    """The violations of one file, `path` relative to `root` with "/" between folders."""
    layer = layer_of(path)
    if not layer:
        return []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    header = not path.endswith(".cpp")
    may_use = layer.headers_use if header else layer.sources_use
    kind = "header" if header else "source"
    found = []

    def line_at(offset):
        return text.count("\n", 0, offset) + 1

    for match in INCLUDE.finditer(text):
        quote, name = match.group(1), match.group(2).strip()
        where = f"{path}:{line_at(match.start())}"
        if ".." in name.split("/"):
            found.append(f"{where}: includes {name}: project headers are named from the "
                         f"repository root")
            continue
        target = name
        if quote == '"' and name.split("/")[0] not in PROJECT_FOLDERS:
            # A name beside the including file is that file's neighbour in the tree.
            beside = os.path.join(os.path.dirname(path), name)
            if os.path.exists(os.path.join(root, beside)):
                target = os.path.normpath(beside).replace(os.sep, "/")
        if target.split("/")[0] in PROJECT_FOLDERS:
            if not any(within(target, folder) for folder in layer.sees):
                found.append(f"{where}: {layer.folder} may not include {target}: {layer.why}")
            elif layer.folder == "game" and within(target, "game"):
                problem = game_include_problem(path, target)
                if problem:
                    found.append(f"{where}: {problem}")
            continue
        library = library_of(name)
        if library and library not in may_use:
            found.append(f"{where}: {layer.folder} {kind} may not include {name} ({library}): "
                         f"{layer.why}")

    code = code_only(text)
    for library, (_, names) in LIBRARIES.items():
        if library in may_use:
            continue
        for match in re.finditer(names, code):
            found.append(f"{path}:{code.count(chr(10), 0, match.start()) + 1}: "
                         f"{layer.folder} {kind} names {match.group(0)} ({library}): {layer.why}")
            break  # one line per library and file is enough to find the rest
    return found


def check_tree(root):
    found = []
    for layer in sorted({l.folder.split("/")[0] for l in LAYERS}):
        for folder, _, files in sorted(os.walk(os.path.join(root, layer))):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                    found.extend(check_file(root, path))
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = check_tree(argv[1])
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) across the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
