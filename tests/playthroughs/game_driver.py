"""Drives the `yomika` harness line by line through pipes, the way a player would play: it
reads the scene, finds the buttons and taps where they are.

Only touches, Back, background/foreground and the passing of time reach the game; the dumps
are read to choose the next touch and to check what happened.
"""

import json
import os
import select
import subprocess

WINDOW = (540, 960)
# The longest a single answer may take (an hour of frames takes a few seconds); a harness
# that held its answers back would otherwise leave the driver waiting for ever.
ANSWER_DEADLINE = 120


class GameEnded(Exception):
    """The program stopped answering (the game ended its script, or it died)."""


class Node:
    """One node of a `dump scene`, with the visibility of its whole branch."""

    def __init__(self, raw, parent=None):
        self.raw = raw
        self.parent = parent
        self.cls = raw["class"]
        self.tag = raw["tag"]
        self.z = raw["z"]
        self.x = raw["x"]
        self.y = raw["y"]
        self.picture = raw.get("picture", "")
        self.text = raw.get("text", "")
        self.shown = raw["visible"] and (parent is None or parent.shown)
        self.children = [Node(child, self) for child in raw["children"]]

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find(self, tag=None, cls=None, picture=None, shown=True):
        """Every node below (and with) this one that matches."""
        return [
            n
            for n in self.walk()
            if (tag is None or n.tag == tag)
            and (cls is None or n.cls == cls)
            and (picture is None or n.picture == picture)
            and (not shown or n.shown)
        ]

    def first(self, **kw):
        found = self.find(**kw)
        return found[0] if found else None

    def child(self, tag):
        for c in self.children:
            if c.tag == tag:
                return c
        return None

    def __repr__(self):
        return f"<{self.cls} tag={self.tag} at ({self.x:.3f},{self.y:.3f}) {self.picture}>"


def web_program(site):
    """The browser build as the program: tests/web/bridge.js opens SITE's page in chromium with
    ?harness=1 and passes the lines to it, answering as the headless harness does; the data
    directory is the browser's profile, where the page keeps its saved data."""
    bridge = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "bridge.js")
    return ["node", os.path.normpath(bridge), "--site", str(site)]


class Game:
    """One launch of the program on a data directory; lines go in, JSON answers come out.
    `executable` is the yomika program, or a command (a list) that takes the same arguments,
    such as web_program(site)."""

    def __init__(self, executable, data_dir, clock, render="none", window=WINDOW, log=None,
                 shots=None, debug=False):
        self.window = window
        self.shots = shots  # (folder, prefix) for screenshots at key moments, or None
        env = dict(os.environ, TZ="UTC")
        program = list(executable) if isinstance(executable, (list, tuple)) else [executable]
        args = program + ["--headless", "--script", "-", "--data-dir", str(data_dir),
                "--clock", str(clock), "--render", render, "--window",
                f"{window[0]}x{window[1]}"] + (["--debug"] if debug else [])
        # The log goes to a file: an unread pipe of it could fill and stop the game.
        self.log = open(log or os.devnull, "ab")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.log, text=True, bufsize=1, env=env)
        self.ended = False
        # Whether anything but a dump has run since the last scene dump.
        self.moved = True

    # -- the pipe ------------------------------------------------------------------------------

    def send(self, line):
        if self.ended:
            raise GameEnded(line)
        if not line.startswith(("dump", "screenshot")):
            self.moved = True
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError as e:
            self.ended = True
            raise GameEnded(line) from e

    def ask(self, line):
        """Sends a dump line and gives its answer."""
        self.send(line)
        ready, _, _ = select.select([self.proc.stdout], [], [], ANSWER_DEADLINE)
        if not ready:
            raise TimeoutError(f"no answer to '{line}' within {ANSWER_DEADLINE} s")
        answer = self.proc.stdout.readline()
        if not answer:
            self.ended = True
            raise GameEnded(line)
        return json.loads(answer)

    def close(self):
        """Closes standard input (the end of the script) and waits for the program."""
        if self.proc.stdin and not self.proc.stdin.closed:
            try:
                self.proc.stdin.close()
            except BrokenPipeError:
                pass
        rest = self.proc.stdout.read()
        status = self.proc.wait(timeout=120)
        self.log.close()
        return status, rest

    # -- what a player does ------------------------------------------------------------------

    def run(self, seconds):
        while seconds > 0:
            step = min(seconds, 3600)
            self.send(f"run {step:g}")
            seconds -= step

    def tap_at(self, x, y):
        self.send(f"tap {x:.5f} {y:.5f}")

    def tap(self, node):
        assert node is not None, "nothing to tap"
        self.tap_at(node.x, node.y)

    def drag(self, x1, y1, x2, y2, seconds):
        self.send(f"drag {x1:.5f} {y1:.5f} {x2:.5f} {y2:.5f} {seconds:g}")

    def back(self):
        self.send("back")

    def away(self, seconds):
        self.send(f"away {int(seconds)}")

    # -- what the driver reads ------------------------------------------------------------------

    def scene(self):
        self.moved = False
        raw = self.ask("dump scene")["scene"]
        return Node(raw) if raw else None

    def state(self):
        return self.ask("dump state")["state"]

    def game(self):
        return self.ask("dump game")["game"]

    def audio(self):
        return self.ask("dump audio")["audio"]

    def now(self):
        return self.ask("dump clock")["clock"]["now"]

    def screenshot(self, name):
        if not self.shots:
            return
        folder, prefix = self.shots
        self.send(f"screenshot {os.path.join(folder, prefix + name + '.png')}")
        self.ask("dump clock")  # the picture is written once this answers


class Stuck(AssertionError):
    """What the player waited for did not come."""


# Menus of the room, by tag.
LIGHT_SWITCH = 35
CARE_MENU_BUTTON = 11
RECORDS_MENU_BUTTON = 12
HELP_MENU_BUTTON = 13
PRAY_BUTTON = 34
LETTER_BUTTON = 50
HAIR_TAGS = (7, 8, 9, 10)
DOLL = 5
# Overlays are the room's children from this z-order up (the event banner, 91, is not one).
OVERLAY_Z = 64
EVENT_BANNER = 91


class Player:
    """A player's hands and eyes over one Game: looks at the room, taps its buttons."""

    def __init__(self, game):
        self.g = game
        self.s = None

    # -- looking --------------------------------------------------------------------------------

    def look(self):
        """The scene as it is now (dumped again only when something ran since)."""
        if self.g.moved or self.s is None:
            self.s = self.g.scene()
        return self.s

    def room(self):
        main = self.s.first(cls="MainGameScene") if self.s else None
        return main

    def scene_class(self):
        return self.s.children[0].cls if self.s and self.s.children else None

    def overlays(self):
        room = self.room()
        if not room:
            return []
        return [c for c in room.children if c.shown and c.z >= OVERLAY_Z and c.tag != EVENT_BANNER]

    def overlay(self, cls_prefix):
        for layer in reversed(self.overlays()):
            if layer.cls.startswith(cls_prefix):
                return layer
        return None

    def button(self, menu_tag, picture=None):
        """The shown button of the room's menu with that tag."""
        room = self.room()
        if not room:
            return None
        for menu in room.children:
            if menu.tag != menu_tag or menu.cls != "Menu" or not menu.shown:
                continue
            item = menu.first(cls="MenuItem", picture=picture)
            if item:
                return item
        return None

    def item(self, layer, picture=None, tag=None):
        return layer.first(cls="MenuItem", picture=picture, tag=tag) if layer else None

    def node(self, tag, shown=True):
        """The room's own child with that tag (the room's nodes are its children)."""
        room = self.room()
        for child in room.children if room else []:
            if child.tag == tag and (child.shown or not shown):
                return child
        return None

    # -- waiting --------------------------------------------------------------------------------

    def wait_for(self, what, seconds, step=0.5, why=""):
        """Runs the game `step` at a time until what() (called after a look) gives something."""
        waited = 0.0
        while True:
            self.look()
            found = what()
            if found:
                return found
            if waited >= seconds:
                raise Stuck(f"waited {seconds}s for {why or what}; overlays {self.overlays()}")
            self.g.run(step)
            waited += step

    def wait_overlay(self, cls_prefix, seconds=30, step=0.5):
        return self.wait_for(lambda: self.overlay(cls_prefix), seconds, step, cls_prefix)

    # -- doing ------------------------------------------------------------------------------------

    def tap(self, node, settle=0.1):
        self.g.tap(node)
        if settle:
            self.g.run(settle)

    def close_page(self, cls_prefix="MenuGame4Sub1"):
        """Closes the open help (tutorial) page with its forward button."""
        page = self.wait_overlay(cls_prefix, 10)
        self.tap(self.item(page, tag=13))
        return page

    def close_novel(self, cls_prefix, seconds=30):
        """Taps the novel frame of a message or level-up overlay once it shows."""

        def frame():
            layer = self.overlay(cls_prefix)
            shown = layer.child(3) if layer else None
            return (layer, shown) if shown and shown.shown else None

        layer, at = self.wait_for(frame, seconds, why=cls_prefix + " frame")
        self.tap(at)
        return layer

    def light_on(self):
        switch = self.wait_for(lambda: self.button(LIGHT_SWITCH), 20, why="the light switch")
        self.tap(switch, 0.2)

    def lit(self):
        return self.node(3) is not None and self.node(2) is None

    def open_menu(self, menu_button_tag, menu_cls):
        button = self.wait_for(lambda: self.button(menu_button_tag), 10, why=menu_cls)
        self.tap(button, 0.2)
        return self.wait_overlay(menu_cls, 5)

    def pray(self):
        """Fifteen prayers on the pray button (it stays where it is)."""
        button = self.wait_for(lambda: self.button(PRAY_BUTTON), 5, why="the pray button")
        for _ in range(15):
            self.tap(button, 0.05)

    def cut_hair(self):
        """Strokes the scissors over her until the hair is gone, and once more to finish."""
        for _ in range(30):
            self.look()
            doll = self.node(DOLL)
            if not doll:
                raise Stuck("no doll to cut")
            done = not any(self.node(t) for t in HAIR_TAGS)
            self.g.drag(doll.x - 0.01, doll.y, doll.x + 0.01, doll.y, 1.1)
            if done:
                return
        raise Stuck("the hair would not go")

    def care(self):
        """Answers her need as a player finds it: the offering first, else the haircut."""
        if not self.lit():
            self.light_on()
        menu = self.open_menu(CARE_MENU_BUTTON, "MenuGame1Layer")
        self.tap(self.item(menu, "button_offering.png"), 0.2)
        self.look()
        if self.button(PRAY_BUTTON):
            self.pray()
            # The light goes off 5 s after the last prayer and her answer comes 1 s later.
            self.g.run(6)
            return "offering"
        # Not what she wants: her answer says so; the haircut then.
        self.close_novel("MessageLayer", 10)
        menu = self.open_menu(CARE_MENU_BUTTON, "MenuGame1Layer")
        self.tap(self.item(menu, "button_cuthair.png"), 0.2)
        self.cut_hair()
        self.g.run(6)  # as after the prayers
        return "haircut"

    # -- the doll's story ---------------------------------------------------------------------

    def creatures(self):
        room = self.room()
        return [c for c in room.children if 10000 <= c.tag < 40000 and c.shown] if room else []

    def drive_creatures_until_level_up(self, seconds=120):
        """Taps the creatures in the lit room until her level-up overlay opens."""
        waited = 0.0
        while True:
            self.look()
            if self.overlay("LvUpLayer"):
                return
            if waited > seconds:
                raise Stuck("no level-up from the creatures")
            creatures = self.creatures() if self.lit() else []
            if creatures:
                self.tap(creatures[0], 0.05)
                waited += 0.08
            else:
                self.g.run(0.5)
                waited += 0.5

    def close_level_up(self):
        return self.close_novel("LvUpLayer", 20)

    def chant(self):
        """Chants the sutra from the help-call menu; closes her answer. True when she grew."""
        menu = self.open_menu(HELP_MENU_BUTTON, "MenuGame3Layer")
        self.tap(self.item(menu, "button_sutra.png"), 0.2)
        self.look()
        menu = self.overlay("MenuGame3Layer")
        page = [c for c in menu.children if c.cls.startswith("MenuGame3Sub3") and c.shown][-1]
        self.tap(self.item(page, tag=9), 0.2)
        # The chant lasts 8 s; her answer comes 5 to 7 s later.
        self.g.run(12.5)
        self.close_novel("MessageLayer", 30)
        self.g.run(0.5)
        self.look()
        if self.overlay("LvUpLayer"):
            self.g.run(5)  # her new look takes its time before the frame shows
            self.close_level_up()
            return True
        return False

    def level(self):
        return self.g.state()["level"]

    def grow(self, limit=20):
        """Chants until she reaches the next level."""
        for _ in range(limit):
            if self.chant():
                return
        raise Stuck("she did not grow")

    def content(self):
        return self.g.state()["dollState"] == 0

    def make_content(self):
        """Cares for her until she wants nothing (a wish for both takes two visits)."""
        for _ in range(3):
            if self.content():
                return
            self.care()
            self.close_novel("MessageLayer", 30)
            self.g.run(0.5)
            self.look()
            if self.overlay("LvUpLayer"):
                self.close_level_up()
        if not self.content():
            raise Stuck("she still wants something")

    def read_letter(self):
        """Light on while she is content: her letter is on the floor; reads it and closes it."""
        self.make_content()
        if not self.lit():
            self.light_on()
        letter = self.wait_for(lambda: self.button(LETTER_BUTTON), 3, why="her letter")
        self.tap(letter, 0.3)
        popup = self.wait_overlay("LetterPopUpLayer", 5)
        self.g.run(1)
        self.look()
        self.tap(self.item(self.overlay("LetterPopUpLayer")), 0.3)
        return popup

    def darken_by_time(self, seconds=601):
        """Leaves the lit room alone (the phone in a pocket) until her next need darkens it."""
        self.g.away(seconds)
        self.g.run(2.5)
        self.wait_for(lambda: not self.lit(), 5, why="the dark")
        if self.overlay("MessageLayer"):
            self.close_novel("MessageLayer")

    def wait_clear_message(self):
        """A cleared curse darkens the room and she says so."""
        return self.close_novel("MessageLayer", 20)

    # -- the albums -----------------------------------------------------------------------------

    ALBUM_BUTTONS = {"doll": "button_dollrecord.png", "curse": "button_harmbroughtrecord.png",
                     "letter": "button_letteralbum.png"}

    def records_menu(self):
        return self.open_menu(RECORDS_MENU_BUTTON, "MenuGame2Layer")

    def open_album(self, album):
        """From the records menu, the album's index (a shown child layer of the menu)."""
        menu = self.overlay("MenuGame2Layer") or self.records_menu()
        self.tap(self.item(menu, self.ALBUM_BUTTONS[album]), 0.3)
        self.look()
        return self.album_layer()

    def album_layer(self):
        menu = self.overlay("MenuGame2Layer")
        layers = [c for c in menu.children if c.cls.startswith("MenuGame2Sub") and c.shown]
        return layers[-1] if layers else None

    def first_album_page(self, layer, pages=3):
        """Leafs the open album back to its first page; the layer that shows it."""
        for _ in range(pages):
            left = self.item(layer, "novel_arrowl.png")
            if not left:
                break
            self.tap(left, 0.2)
            self.look()
            layer = self.album_layer()
        return layer

    def each_album_entry(self, album, pages=3):
        """Leafs through the album from its first page, yielding the menu and item of every
        entry shown unlocked; the caller opens and closes the entry. The album stays open."""
        layer = self.first_album_page(self.open_album(album), pages)
        for _ in range(pages):
            for menu in [m for m in layer.find(cls="Menu") if m.tag > 8]:
                item = menu.first(cls="MenuItem")
                if not item or item.picture.startswith(("novel_", "button_")):
                    continue
                yield menu, item
                layer = self.album_layer()
            right = self.item(layer, "novel_arrowr.png")
            if not right:
                break
            self.tap(right, 0.3)
            self.look()
            layer = self.album_layer()

    def album_entry_view(self):
        """The open entry's view over the album, or None."""
        views = [c for c in self.album_layer().children
                 if c.shown and c.cls.startswith("MenuGame2Sub")]
        return views[-1] if views else None

    def album_entries(self, album, pages=3):
        """The entry numbers the album shows unlocked, page by page, and closes it again."""
        layer = self.first_album_page(self.open_album(album), pages)
        unlocked = set()
        for page in range(pages):
            for menu in layer.find(cls="Menu"):
                item = menu.first(cls="MenuItem")
                if menu.tag > 8 and item and not item.picture.startswith(("novel_", "button_")):
                    unlocked.add(menu.tag - 8)
            right = self.item(layer, "novel_arrowr.png")
            if page + 1 < pages and right:
                self.tap(right, 0.2)
                self.look()
                layer = self.album_layer()
        self.tap(self.item(layer, "button_return.png"), 0.2)
        self.look()
        return unlocked

    def close_records(self):
        menu = self.overlay("MenuGame2Layer")
        if menu:
            self.tap(self.item(menu, "button_return.png"), 0.3)
            self.look()
