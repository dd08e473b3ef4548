#!/usr/bin/env python3
"""Every text the game shows lies inside the picture it is written on, with a margin, at every
phone shape from 3:4 to 9:21, and the missions' touch zones keep their places on the pictures
they lie on (a tap just inside a corner of the upside-down calendar finds its zone); at two
shapes the help pages and the curse stories are also looked at in real pixels, each text on
the paper of its frame: the tutorial's pages, the help pages, the album entries, the
help-call pages and their notices, the restart question, her replies, the level-up, the
opening's and the endings' narration. The game is played through the script harness at each
shape and every scene it shows on the way is looked at; each text's box comes from the scene
dump (its laid-out lines, however much of them a reveal shows yet).

Which picture a text is on: a title (a 30-point label) is on its menu panel; any other text is
on the text frame beside it in its layer (a message frame, an information board, a pop-up
panel, the novel frame); a text with none of these beside it is on the window itself.

usage: text_in_frames_test.py YOMIKA
"""

import argparse
import os
import struct
import zlib
import sys
import tempfile
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "playthroughs"))
from game_driver import DOLL, Game, Player  # noqa: E402
from playthroughs_test import Playthrough  # noqa: E402

START = 1767571230
HOUR = 3600
DAY = 24 * HOUR
WIDTH = 540
# 3:4, 2:3, 9:16, 9:19.5 and 9:21.
SHAPES = [(WIDTH, WIDTH * 4 // 3), (WIDTH, WIDTH * 3 // 2), (WIDTH, WIDTH * 16 // 9),
          (WIDTH, WIDTH * 195 // 90), (WIDTH, WIDTH * 21 // 9)]
TEXT_FRAMES = ("messagebackground1.png", "messagebackground2.png", "space_twitter.png",
               "popupbackground.png", "novelFrame.png")
PANEL_PREFIX = "menubackground"
TITLE_POINTS = 30
# The margin a text keeps inside its picture, in window pixels.
MARGIN = 2

failures = []
seen = set()


def fail(message):
    if message not in failures:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def box_pixels(box, window):
    w, h = window
    return box[0] * w, box[1] * h, box[2] * w, box[3] * h


def frame_of(label, window):
    """The picture the label is written on, and its name; None for the window."""
    parent = label.parent
    siblings = [c for c in parent.children if c.shown and c.cls == "Sprite"] if parent else []
    title = abs(label.raw["fontSize"] - TITLE_POINTS * window[0] / 480) < 0.01
    if title:
        panels = [c for c in siblings if c.picture.startswith(PANEL_PREFIX)]
        if panels:
            return panels[-1]
    frames = [c for c in siblings if c.picture in TEXT_FRAMES]
    if not frames:
        return None
    # The frame nearest the text's anchor (a page holds one; a pop-up's panel is its own).
    x, y = label.x, label.y
    return min(frames, key=lambda f: (f.x - x) ** 2 + (f.y - y) ** 2)


def buttons_on_panel(layer, window, where):
    """Every button of a page lies whole on the page's panel (a pixel's slack)."""
    panels = [c for c in layer.children if c.shown and c.picture.startswith(PANEL_PREFIX)]
    if not panels:
        fail(f"{window[0]}x{window[1]} {where}: no panel")
        return
    left, bottom, right, top = box_pixels(panels[-1].raw["box"], window)
    for item in layer.walk():
        if item.cls != "MenuItem" or not item.shown:
            continue
        l, b, r, t = box_pixels(item.raw["box"], window)
        if l < left - 1 or b < bottom - 1 or r > right + 1 or t > top + 1:
            fail(f"{window[0]}x{window[1]} {where}: {item.picture} leaves the panel "
                 f"({l:.0f}, {b:.0f}, {r:.0f}, {t:.0f} against {left:.0f}, {bottom:.0f}, "
                 f"{right:.0f}, {top:.0f})")


def check_scene(scene, window, where):
    """Every shown text of the scene against its picture."""
    if scene is None:
        return
    for node in scene.walk():
        if node.cls != "Label" or not node.shown or not node.text.strip():
            continue
        if node.raw.get("opacity", 255) == 0:
            continue
        left, bottom, right, top = box_pixels(node.raw["textBox"], window)
        if right <= left:
            continue
        frame = frame_of(node, window)
        if frame is None:
            name, box = "the window", (0, 0, window[0], window[1])
        else:
            name, box = frame.picture, box_pixels(frame.raw["box"], window)
        out = []
        if left < box[0] + MARGIN:
            out.append(f"left {left - box[0]:.1f}")
        if bottom < box[1] + MARGIN:
            out.append(f"bottom {bottom - box[1]:.1f}")
        if right > box[2] - MARGIN:
            out.append(f"right {box[2] - right:.1f}")
        if top > box[3] - MARGIN:
            out.append(f"top {box[3] - top:.1f}")
        seen.add((window, where, name, node.text))
        if out:
            fail(f"{window[0]}x{window[1]} {where}: {node.text[:24]!r} leaves {name} "
                 f"({', '.join(out)} px inside)")


class LookingPlayer(Player):
    """A player who reads every text on every screen shown to them."""

    where = ""

    def look(self):
        moved = self.g.moved or self.s is None
        scene = super().look()
        if moved:
            check_scene(scene, self.g.window, self.where)
        return scene


def launch(yomika, data, clock, window, folder, name):
    g = Game(yomika, data, clock, window=window, log=os.path.join(folder, name + ".log"))
    p = LookingPlayer(g)
    p.where = name
    return p


def into_room(p):
    p.wait_for(lambda: p.scene_class() == "MainGameScene", 10, why="the room")
    p.g.run(1.5)
    p.look()


def returning_player(yomika, data, clock, window, folder, saved):
    g = Game(yomika, data, clock, window=window, log=os.path.join(folder, "setup.log"))
    for key, value in [("member", "true"), ("tutorialFlag", "false"), ("startTime", START),
                       ("lastDollGaugeMaxTime", clock), ("lastLoginTime", clock),
                       ("eventOutBreakTime", 600), ("dollState", 0)] + saved:
        g.send(f"set {key} {value}")
    g.ask("dump clock")
    g.close()


def everything_unlocked():
    keys = [("level", 15), ("exeContent", 10), ("exe", 0), ("ending3clearFlag", "true")]
    for n in range(2, 13):
        keys += [(f"letter{n}", "true"), (f"curse{n}", "true")]
    return keys


class LookingPlaythrough(Playthrough):
    player = LookingPlayer

    def launch(self, at):
        p = super().launch(at)
        p.where = self.name
        return p


def new_player(yomika, window, folder):
    """The opening and the whole tutorial, as a new player meets them."""
    args = argparse.Namespace(yomika=yomika, render="none", window=window, shots=None)
    t = LookingPlaythrough(args, "tutorial")
    try:
        t.opening_and_tutorial()
        t.p.g.close()
    finally:
        t.folder.cleanup()
    for failure in t.check.failures:
        fail(f"{window[0]}x{window[1]} tutorial: {failure}")


def menus(yomika, window, folder):
    """The help pages, the restart question, every album entry and the help-call pages."""
    data = os.path.join(folder, "menus")
    os.makedirs(data)
    clock = START + 2 * DAY
    returning_player(yomika, data, clock, window, folder, everything_unlocked())
    p = launch(yomika, data, clock + 60, window, folder, "menus")
    into_room(p)

    # The others menu: the eleven help pages, then the restart question.
    menu = p.open_menu(14, "MenuGame4Layer")
    p.tap(p.item(menu, "button_help.png"), 0.3)
    for page in range(11):
        p.look()
        pages = [c for c in p.overlay("MenuGame4Layer").children
                 if c.cls.startswith("MenuGame4Sub1") and c.shown]
        if pages:
            buttons_on_panel(pages[-1], p.g.window, f"help page {page + 1}")
        right = p.item(pages[-1], "novel_arrowr.png") if pages else None
        if not right:
            break
        p.tap(right, 0.3)
    p.tap(p.item(pages[-1], "button_return.png"), 0.3)
    p.look()
    p.tap(p.item(p.overlay("MenuGame4Layer"), "button_restart.png"), 0.3)
    p.look()
    restart = [c for c in p.overlay("MenuGame4Layer").children
               if c.cls == "MenuGame4Sub2Layer" and c.shown][-1]
    p.tap(p.item(restart, "button_no2.png"), 0.3)
    p.look()
    p.tap(p.item(p.overlay("MenuGame4Layer"), "button_return.png"), 0.3)

    # Every album entry.
    for album, pages in (("doll", 4), ("curse", 3), ("letter", 3)):
        for _, item in p.each_album_entry(album, pages):
            p.tap(item, 0.3)
            p.look()
            view = p.album_entry_view()
            if view:
                p.tap(p.item(view, "button_return.png") or p.item(view, "button_ok.png"), 0.3)
                p.look()
        p.tap(p.item(p.album_layer(), "button_return.png"), 0.3)
        p.look()
    p.close_records()

    # The help-call pages, a post refused (a notice), and the sutra.
    for button in ("button_helptwitter.png", "button_helpfacebook.png", "button_sutra.png"):
        menu = p.overlay("MenuGame3Layer") or p.open_menu(13, "MenuGame3Layer")
        p.tap(p.item(menu, button), 0.3)
        p.look()
        page = [c for c in p.overlay("MenuGame3Layer").children
                if c.cls.startswith("MenuGame3Sub") and c.shown][-1]
        if button != "button_sutra.png":
            p.tap(p.item(page, "button_post.png"), 0.5)
            p.look()
            page = [c for c in p.overlay("MenuGame3Layer").children
                    if c.cls.startswith("MenuGame3Sub") and c.shown][-1]
            notices = [c for c in page.children if c.cls == "PopUpLayer" and c.shown]
            if notices:
                ok = notices[-1].first(picture="button_ok.png")
                p.tap(ok, 0.3)
                p.look()
        p.tap(p.item(page, "button_return.png"), 0.3)
        p.look()
    p.g.close()


def ending(yomika, window, folder, name, level):
    """A player on the eighth day at `level`: the light on, and her ending to its end."""
    data = os.path.join(folder, name)
    os.makedirs(data)
    clock = START + 7 * DAY + HOUR
    saved = everything_unlocked() if level == 15 else [("level", level)]
    if level != 15:
        saved += [(f"{k}{n}", "true") for k in ("letter", "curse") for n in range(2, level + 1)]
    saved = [kv for kv in saved if kv[0] != "ending3clearFlag"]
    returning_player(yomika, data, clock - 60, window, folder, saved)
    p = launch(yomika, data, clock, window, folder, name)
    into_room(p)
    p.light_on()
    for second in range(70):
        p.look()
        if p.scene_class() == "FinishScene":
            break
        if level < 13 and p.room() and not p.overlay("Ending1") and second > 3:
            doll = p.node(DOLL)
            if doll:
                p.tap(doll, 0.1)
        letter = p.button(88) if p.room() else None
        if letter:
            p.tap(letter, 0.5)
        p.g.run(1)
    p.g.close()


def touch_zones(yomika, window, folder):
    """The missions' invisible touch zones at a shape: for each, its centre from the centre of
    the picture it lies on, in window widths; and the calendar's box with its corner zones."""
    found = {}
    for level in (2, 6, 10, 11):
        data = os.path.join(folder, f"zones{level}")
        os.makedirs(data)
        clock = START + DAY
        saved = [("level", level)] + [(f"letter{n}", "true") for n in range(2, level + 1)]
        saved += [(f"curse{n}", "true") for n in range(2, level)]
        returning_player(yomika, data, clock - 60, window, folder, saved)
        p = launch(yomika, data, clock, window, folder, f"zones{level}")
        into_room(p)
        p.light_on()
        p.g.tap_at(0.5, 0.3)
        p.g.run(0.5)
        room = p.look().first(cls="MainGameScene")
        zones = [n for n in room.walk() if "decision" in n.picture]
        if not zones:
            fail(f"{window[0]}x{window[1]}: no touch zone at level {level}")
        calendar = p.node(21)
        for zone in zones:
            on = calendar if level == 6 else None
            cx, cy = (on.x, on.y) if on else (0.5, 0.5)
            found.setdefault((level, zone.picture), []).append(
                ((zone.x - cx), (zone.y - cy) * window[1] / window[0]))
        if level == 6:
            found["calendar"] = (calendar.raw["box"], [z.raw["box"] for z in zones])
        p.g.close()
    return found


def read_png(path):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6) or body[12] != 0:
                raise ValueError(f"{path}: not a plain 8-bit RGB(A) picture")
        elif name == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if kind == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + a) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + b) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        previous = line
    return width, height, rows


def lies_on_paper(picture, box, window):
    """Whether the pixels behind a black text's lines are mostly the light paper of its
    frame (black text on the dark panel has almost none)."""
    width, height, rows = picture
    left, bottom, right, top = box_pixels(box, window)
    bright = total = 0
    for y in range(max(0, int(height - top)), min(height, int(height - bottom)), 2):
        for x in range(max(0, int(left)), min(width, int(right)), 2):
            r, g, b = rows[y][x]
            total += 1
            bright += 0.299 * r + 0.587 * g + 0.114 * b > 110
    return total > 0 and bright / total > 0.5


def pixel_check(yomika, window, folder):
    """The help pages and the curse stories drawn in real pixels: each text on paper."""
    data = os.path.join(folder, "pixels")
    os.makedirs(data)
    clock = START + 2 * DAY
    returning_player(yomika, data, clock, window, folder, everything_unlocked())
    g = Game(yomika, data, clock + 60, render="gl", window=window, shots=(folder, "shot-"),
             log=os.path.join(folder, "pixels.log"))
    p = Player(g)
    into_room(p)
    looked = [0]

    def texts_on_paper(where):
        scene = p.look()
        g.screenshot("now")
        picture = read_png(os.path.join(folder, "shot-now.png"))
        for node in scene.walk():
            if node.cls != "Label" or not node.shown or not node.text.strip():
                continue
            frame = frame_of(node, window)
            if not frame or not frame.picture.startswith("messagebackground"):
                continue
            looked[0] += 1
            if not lies_on_paper(picture, node.raw["textBox"], window):
                fail(f"{window[0]}x{window[1]} {where}: {node.text[:24]!r} is not on its paper "
                     "in the picture")

    menu = p.open_menu(14, "MenuGame4Layer")
    p.tap(p.item(menu, "button_help.png"), 0.3)
    for page in range(11):
        texts_on_paper(f"help page {page + 1}")
        pages = [c for c in p.overlay("MenuGame4Layer").children
                 if c.cls.startswith("MenuGame4Sub1") and c.shown]
        right = p.item(pages[-1], "novel_arrowr.png")
        if not right:
            break
        p.tap(right, 0.3)
    p.tap(p.item(pages[-1], "button_return.png"), 0.3)
    p.look()
    p.tap(p.item(p.overlay("MenuGame4Layer"), "button_return.png"), 0.3)
    for menu, item in p.each_album_entry("curse", 3):
        p.tap(item, 0.5)
        texts_on_paper(f"curse story {menu.tag - 8}")
        p.tap(p.item(p.album_entry_view(), "button_return.png"), 0.3)
        p.look()
    g.close()
    if looked[0] < 15:
        fail(f"{window[0]}x{window[1]}: only {looked[0]} texts on paper looked at in pixels")


def check_zones(by_shape):
    """Each zone keeps its place on its picture at every shape, and a tap just inside each of
    the calendar's corners finds its zone."""
    reference = by_shape[SHAPES[1]]  # 2:3, where the art is laid out
    for window, found in by_shape.items():
        w, h = window
        for key, places in found.items():
            if key == "calendar":
                continue
            for (dx, dy), (rx, ry) in zip(places, reference.get(key, [])):
                if abs(dx - rx) * w > 1.5 or abs(dy - ry) * w > 1.5:
                    fail(f"{w}x{h}: the zone {key} moved on its picture by "
                         f"({(dx - rx) * w:.1f}, {(dy - ry) * w:.1f}) px")
        box, zones = found["calendar"]
        left, bottom, right, top = box_pixels(box, window)
        inset = 4
        for x, y in ((left + inset, top - inset), (right - inset, top - inset),
                     (left + inset, bottom + inset), (right - inset, bottom + inset)):
            hit = any(z[0] * w <= x <= z[2] * w and z[1] * h <= y <= z[3] * h for z in zones)
            if not hit:
                fail(f"{w}x{h}: a tap {inset} px inside the calendar's corner at "
                     f"({x:.0f}, {y:.0f}) misses its zone")


def main():
    yomika = sys.argv[1]
    zones = {}
    for window in SHAPES:
        with tempfile.TemporaryDirectory(prefix="yomika-frames-") as folder:
            for play in (lambda: new_player(yomika, window, folder),
                         lambda: menus(yomika, window, folder),
                         lambda: ending(yomika, window, folder, "ending1", 5),
                         lambda: ending(yomika, window, folder, "ending2", 13),
                         lambda: ending(yomika, window, folder, "ending3", 15)):
                try:
                    play()
                except Exception as e:  # a stuck player fails the test with its reason
                    fail(f"{window[0]}x{window[1]}: {type(e).__name__}: {e}")
                    traceback.print_exc()
            try:
                zones[window] = touch_zones(yomika, window, folder)
            except Exception as e:
                fail(f"{window[0]}x{window[1]} zones: {type(e).__name__}: {e}")
                traceback.print_exc()
    if len(zones) == len(SHAPES):
        check_zones(zones)
    # In real pixels at two shapes: the common phone and the tall one.
    for window in (SHAPES[2], SHAPES[3]):
        with tempfile.TemporaryDirectory(prefix="yomika-pixels-") as folder:
            try:
                pixel_check(yomika, window, folder)
            except Exception as e:
                fail(f"{window[0]}x{window[1]} pixels: {type(e).__name__}: {e}")
                traceback.print_exc()
    if os.environ.get("YOMIKA_FRAMES_LIST"):
        for entry in sorted(seen):
            print(*entry[:3], entry[3][:30].replace("\n", " "))
    texts = len(seen)
    if texts < 100:
        fail(f"only {texts} texts were seen")
    print(f"{texts} texts looked at")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
