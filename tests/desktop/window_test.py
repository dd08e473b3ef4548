#!/usr/bin/env python3
"""The real game's window on a small laptop's screen: an Xvfb of 1366 x 768 with a window manager
(openbox: under X it is the window manager that frames windows and makes one fullscreen), the
program as a player starts it. The window opens whole, frame and all (nothing above or below
the screen), at the largest size of the game's shape, centred, with the launcher's icon; F11 fills the screen and F11
again gives the window back; Alt+Enter does the same; and the window's place and size are kept
in the desktop's own settings file (not with the saved game) for the next start.

usage: window_test.py PROGRAM
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN = (1366, 768)
SHAPE = (540, 960)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def start_xvfb():
    """An X server of the laptop's size on a display nobody holds; (process, ":N")."""
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
         "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        raise SystemExit("Xvfb named no display")
    return server, ":" + number


def start_window_manager(env):
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    # It has started once it owns the screen's manager selection (it names itself on the root).
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and manager.poll() is None:
        if frame_extents(env, None) is not None:
            return manager
        time.sleep(0.1)
    return manager


def frame_extents(env, window):
    """(left, right, top, bottom) of the window's frame; of the root: whether a window manager
    runs (its _NET_SUPPORTING_WM_CHECK)."""
    if window is None:
        shown = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, text=True).stdout
        return () if "window id" in shown else None
    shown = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=env,
                           capture_output=True, text=True).stdout
    numbers = re.findall(r"\d+", shown.split("=", 1)[-1]) if "=" in shown else []
    return tuple(int(n) for n in numbers) if len(numbers) == 4 else None


def has_icon(env, window):
    shown = subprocess.run(["xprop", "-id", window, "-notype", "_NET_WM_ICON"], env=env,
                           capture_output=True, text=True).stdout
    return "Icon (128 x 128)" in shown


def xdotool(env, *arguments, timeout=30):
    return subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True,
                          timeout=timeout)


def game_window(env, game):
    """The id of the game's visible window, once it is mapped (the sanitizer build is slow)."""
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        if game.poll() is not None:
            return None
        found = xdotool(env, "search", "--onlyvisible", "--classname", "yomika")
        if found.returncode == 0 and found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    return None


def geometry(env, window):
    shown = xdotool(env, "getwindowgeometry", "--shell", window).stdout
    values = dict(re.findall(r"^(\w+)=(-?\d+)$", shown, re.MULTILINE))
    return tuple(int(values.get(k, -1)) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def settle(env, window, wanted=None, seconds=20):
    """The window's geometry once it is `wanted` (or has stopped changing)."""
    deadline = time.monotonic() + seconds
    last, same = None, 0
    while time.monotonic() < deadline:
        now = geometry(env, window)
        if wanted is not None and now == wanted:
            return now
        same = same + 1 if now == last else 0
        if wanted is None and same >= 5:
            return now
        last = now
        time.sleep(0.1)
    return last


def press(env, window, *keys):
    # The pointer over the window gives it the keyboard (there is no window manager here).
    xdotool(env, "mousemove", "--window", window, "20", "20")
    xdotool(env, "key", "--clearmodifiers", *keys)


def play(program, env, data, name):
    game = subprocess.Popen([program, "--mute", "--data-dir", data], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    window = game_window(env, game)
    if not check(window is not None, f"{name}: no window appeared"):
        game.kill()
        return game, None, game.communicate()[1]
    return game, window, None


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]


def ask_to_close(display, window):
    """What a window manager sends when the player clicks the close button: WM_DELETE_WINDOW
    (xdotool's windowclose destroys the window under the program instead)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(Event)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    event = Event()
    event.message.type = 33  # ClientMessage
    event.message.window = int(window)
    event.message.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.message.format = 32
    event.message.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, int(window), 0, 0, ctypes.byref(event))
    x11.XCloseDisplay(connection)  # flushes


def close(game, env, window):
    ask_to_close(env["DISPLAY"], window)
    try:
        _, errors = game.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        game.send_signal(signal.SIGKILL)
        _, errors = game.communicate()
    return errors


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp(prefix="yomika-window-")
    server, display = start_xvfb()
    manager = None
    try:
        # SDL's X11 video starts D-Bus, which loses a block of its own on the way.
        suppressions = os.path.join(work, "leaks.supp")
        with open(suppressions, "w", encoding="utf-8") as f:
            f.write("leak:libdbus-1.so\n")
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="2",
                   LSAN_OPTIONS=f"suppressions={suppressions}")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        manager = start_window_manager(env)
        data = os.path.join(work, "data")
        settings = os.path.join(work, "config", "yomika", "window.conf")

        game, window, errors = play(program, env, data, "first start")
        if window is None:
            print(errors)
            return 1
        x, y, w, h = settle(env, window)
        left, right, top, bottom = frame_extents(env, window) or (0, 0, 0, 0)
        check(top > 0, "the window manager drew no frame, so the frame's fit goes untested")
        check(x - left >= 0 and y - top >= 0 and x + w + right <= SCREEN[0]
              and y + h + bottom <= SCREEN[1],
              f"the window {w}x{h}+{x}+{y} with its frame {left, right, top, bottom} is not "
              f"whole on the {SCREEN[0]}x{SCREEN[1]} screen")
        check(h + top + bottom == SCREEN[1] and abs(w - h * SHAPE[0] / SHAPE[1]) <= 1,
              f"the window is {w}x{h}, not the largest of the game's shape")
        check(abs((x + w / 2) - SCREEN[0] / 2) <= 1, f"the window at x={x} is not centred")
        check(has_icon(env, window), "the window has no 128 x 128 icon")
        windowed = (x, y, w, h)

        for keys in (["F11"], ["alt+Return"]):
            press(env, window, *keys)
            full = settle(env, window, (0, 0) + SCREEN)
            check(full == (0, 0) + SCREEN, f"{'+'.join(keys)} did not fill the screen: {full}")
            press(env, window, *keys)
            back = settle(env, window, windowed)
            check(back == windowed, f"{'+'.join(keys)} again gave {back}, not {windowed}")

        errors = close(game, env, window)
        check(game.returncode == 0, f"the game ended with {game.returncode}: {errors}")
        if not check(os.path.isfile(settings), "the window's place was not kept"):
            return report()
        check(not any("window" in n for n in os.listdir(data)),
              f"the window's place went into the saved game: {os.listdir(data)}")

        # The next start opens where the player left it: here, a smaller window moved left.
        with open(settings, "w", encoding="utf-8") as f:
            f.write("x=100\ny=50\nwidth=300\nheight=533\n")
        game, window, errors = play(program, env, data, "second start")
        if window is not None:
            again = settle(env, window, (100, 50, 300, 533))
            check(again == (100, 50, 300, 533), f"the second start opened at {again}")
            close(game, env, window)
    finally:
        if manager is not None:
            manager.terminate()
            manager.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    return report()


def report():
    for message in failures:
        print("FAILED:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
