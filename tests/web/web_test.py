"""The browser build played through tests/playthroughs' driver, over tests/web/bridge.js: the
page in Debian's chromium, each answer the one the headless harness gives.

    web_test.py CASE --site build/web/site --yomika NATIVE_PROGRAM [--out FOLDER]

CASE: startup (the logo, the opening and the room in order, the room as the native GL
renderer draws it), touch (the tutorial's first pages by real touch events, a second finger
ignored), reload (a reload keeps the saved game), crash (a renderer killed right after a care
action keeps it), background (a hidden tab is a trip to the background).
"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "playthroughs"))
from game_driver import Game, Player, web_program  # noqa: E402
from playthroughs_test import Check  # noqa: E402

START = 1767571230
FRAME = 0.25
# The first tutorial page's forward button.
FORWARD = 13


def top_class(scene):
    return scene.children[0].cls if scene and scene.children else None


class Case:
    def __init__(self, args):
        self.args = args
        self.check = Check()
        self.folder = tempfile.TemporaryDirectory(prefix="yomika-web-")
        self.profile = os.path.join(self.folder.name, "profile")
        os.makedirs(self.profile)
        self.out = args.out or self.folder.name
        os.makedirs(self.out, exist_ok=True)
        self.sitting = 0

    def launch(self, clock=START, render="none", program=None, data=None):
        self.sitting += 1
        game = Game(program or web_program(self.args.site), data or self.profile, clock,
                    render=render,
                    log=os.path.join(self.out, f"sitting{self.sitting}.log"))
        return Player(game)

    def bridge(self, game, line):
        """A bridge command that answers (kept, compare)."""
        return game.ask("bridge " + line)

    def drawn_as_natively(self, game, native_png, what):
        """The canvas is near the native renderer's picture: little mean difference, and
        hardly a pixel far off (glyph edges may differ a little)."""
        answer = self.bridge(game, f"compare {native_png}")
        if not self.check("compare" in answer, f"{what} could be compared: {answer}"):
            return
        c = answer["compare"]
        print(f"{what} against the native one: {c}")
        self.check(c["meanDifference"] < 4 and c["farPixels"] < 0.02,
                   f"{what} is drawn as natively: {c}")

    def close(self, game):
        status, _ = game.close()
        self.check(status == 0, f"the sitting ended with status {status}")

    # -- what a new player sees first ------------------------------------------------------

    def opening_to_first_page(self, p):
        """From the launch to the first tutorial page; its forward button."""
        page = p.wait_overlay("MenuGame4Sub1Layer", 60)
        return page, p.item(page, tag=FORWARD)


def startup(t):
    """The logo, the opening and the room come in that order, a picture of the first frame of
    each; the room's first frame and the settled room match the native GL renderer's."""
    web = t.launch(render="gl")
    order = []
    steps = 0
    while steps < 160:
        cls = top_class(web.g.scene())
        if not order or order[-1] != cls:
            order.append(cls)
            web.g.send(f"bridge screenshot {os.path.join(t.out, f'{len(order)}-{cls}.png')}")
            if cls == "MainGameScene":
                break
        web.g.run(FRAME)
        steps += 1
    t.check(order == ["SplashScene", "OpeningScene", "MainGameScene"],
            f"the logo, the opening and the room come in order: {order}")
    if order[-1:] != ["MainGameScene"]:
        t.close(web.g)
        return
    settle = 1.5
    web.g.run(settle)

    # The same frames natively, with the same steps, for the same two pictures.
    native_data = os.path.join(t.folder.name, "native")
    os.makedirs(native_data)
    native = t.launch(render="gl", program=t.args.yomika, data=native_data)
    for _ in range(steps):
        native.g.run(FRAME)
    first = os.path.join(t.out, "native-room-first.png")
    native.g.send(f"screenshot {first}")
    native.g.run(settle)
    # Then the first tutorial page, with its text, reached by the same waits on both.
    t.opening_to_first_page(native)
    page = os.path.join(t.out, "native-first-page.png")
    native.g.send(f"screenshot {page}")
    native_clock = native.g.ask("dump clock")["clock"]
    t.close(native.g)

    t.opening_to_first_page(web)
    web_clock = web.g.ask("dump clock")["clock"]
    t.check(web_clock["frames"] == native_clock["frames"],
            f"the first page comes at the same frame: {web_clock} {native_clock}")
    web.g.send(f"bridge screenshot {os.path.join(t.out, 'first-page.png')}")
    t.drawn_as_natively(web.g, page, "the first tutorial page")
    t.close(web.g)

    # The first frame, again from a fresh profile with the same steps.
    again = os.path.join(t.folder.name, "again")
    os.makedirs(again)
    web = t.launch(render="gl", data=again)
    for _ in range(steps):
        web.g.run(FRAME)
    cls = top_class(web.g.scene())
    t.check(cls == "MainGameScene", f"the same steps reach the room again: {cls}")
    t.drawn_as_natively(web.g, first, "the room's first frame")
    t.close(web.g)


def touch(t):
    """The tutorial's first two pages, closed by real touch events on the canvas; a second
    finger on the button while the first is down does nothing."""
    p = t.launch()
    page, forward = t.opening_to_first_page(p)
    t.check(forward is not None, "the first page has its forward button")
    if forward is None:
        t.close(p.g)
        return
    # The first finger on an empty corner, the second on the button: only the first counts.
    p.g.send(f"bridge second-finger 0.02 0.02 {forward.x:.5f} {forward.y:.5f}")
    p.g.run(1)
    p.look()
    t.check(p.overlay("MenuGame4Sub1Layer") is not None,
            "a second finger on the forward button does not turn the page")
    closed = []
    for _ in range(2):
        page = p.wait_overlay("MenuGame4Sub1", 20)
        button = p.item(page, tag=FORWARD)
        if not t.check(button is not None, f"page {len(closed) + 1} has its forward button"):
            break
        before = page.cls
        p.g.send(f"bridge touch {button.x:.5f} {button.y:.5f}")
        p.g.run(1.5)
        p.look()
        closed.append(before)
    p.look()
    left = [o.cls for o in p.overlays() if o.cls.startswith("MenuGame4Sub1")]
    t.check(len(closed) == 2 and not left,
            f"two pages turned by touches leave no page open: turned {closed}, open {left}")
    state = p.g.state()
    t.check(state["tutorialFlag"] is True and state["member"] is True,
            f"the tutorial goes on after its first pages: {state['tutorialFlag']}")
    t.close(p.g)


def changed_keys(before, after):
    return sorted(k for k in after if before.get(k) != after[k])


def reload(t):
    """The tutorial's first pages turned, then the page reloaded: the game comes back as the
    native game comes back when launched again on its saved data at that moment."""

    def first_pages(p):
        t.opening_to_first_page(p)
        p.close_page()
        p.close_page()
        p.g.run(1)
        return p.g.state(), p.g.now()

    native_data = os.path.join(t.folder.name, "native")
    os.makedirs(native_data)
    native = t.launch(program=t.args.yomika, data=native_data)
    native_saved, now = first_pages(native)
    # Leaving a page is a trip to the background (pagehide), where the game saves.
    native.g.send("background")
    t.close(native.g)
    native = t.launch(clock=now, program=t.args.yomika, data=native_data)
    native_back = native.g.state()
    t.close(native.g)

    p = t.launch()
    saved, web_now = first_pages(p)
    t.check(saved == native_saved and web_now == now,
            f"the web game saved what the native one did: {changed_keys(native_saved, saved)}")
    t.check(t.bridge(p.g, "kept") == {"kept": True}, "the page says everything is kept")
    p.g.send("bridge reload")
    back = p.g.state()
    t.check(back == native_back,
            f"the reload gives back the saved game as a native relaunch does: "
            f"{ {k: (native_back.get(k), back.get(k)) for k in changed_keys(native_back, back)} }")
    t.close(p.g)


def crash(t):
    """The first care (the offering) made, and the renderer killed at once: the next launch
    has everything the care saved."""
    p = t.launch()
    t.opening_to_first_page(p)
    p.close_page()
    p.close_page()
    p.light_on()
    p.close_page()
    before = p.g.state()
    made = p.care()
    t.check(made == "offering", f"her first wish is an offering: {made}")
    after = p.g.state()
    now = p.g.now()
    care = changed_keys(before, after)
    t.check(care, "the care changed saved values")
    p.g.send("bridge crash")
    status, _ = p.g.close()
    t.check(status == 0, f"the bridge ends after the crash: {status}")
    q = t.launch(clock=now)
    back = q.g.state()
    differing = {k: (after[k], back.get(k)) for k in care if back.get(k) != after[k]}
    t.check(not differing, f"every value the care saved is back after the crash: {differing}")
    t.close(q.g)


def background(t):
    """A hidden tab is a trip to the background: no frames run there while the clock moves,
    the music stops, and it all comes back when the tab is shown again."""
    p = t.launch()
    t.opening_to_first_page(p)
    p.g.audio()  # what played so far
    hidden = p.g.ask("dump clock")["clock"]
    p.g.send("bridge hide")
    p.g.run(3)
    away = p.g.ask("dump clock")["clock"]
    t.check(away["frames"] == hidden["frames"], f"no frame runs in a hidden tab: {hidden} {away}")
    t.check(away["now"] == hidden["now"] + 3, f"the clock still moves: {hidden} {away}")
    sounds = p.g.audio()
    t.check(any(c["op"] in ("pauseMusic", "stopMusic") for c in sounds),
            f"the music stops in the background: {sounds}")
    p.g.send("tap 0.5 0.5")
    t.check(p.g.ask("dump clock")["clock"]["frames"] == hidden["frames"],
            "a touch in a hidden tab runs nothing")
    p.g.send("bridge show")
    p.g.run(1)
    shown = p.g.ask("dump clock")["clock"]
    t.check(shown["frames"] > hidden["frames"], f"frames run again once shown: {shown}")
    sounds = p.g.audio()
    t.check(any(c["op"] in ("resumeMusic", "music") for c in sounds),
            f"the music comes back with the tab: {sounds}")
    t.close(p.g)


CASES = {"startup": startup, "touch": touch, "reload": reload, "crash": crash,
         "background": background}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--site", required=True)
    parser.add_argument("--yomika", required=True, help="the native program, for comparison")
    parser.add_argument("--out")
    args = parser.parse_args()
    t = Case(args)
    try:
        CASES[args.case](t)
    except Exception as e:  # a stuck or dead game is this case failing, with its reason
        import traceback
        traceback.print_exc()
        t.check(False, f"{args.case}: {type(e).__name__}: {e}")
    print(f"{args.case}: {'FAILED' if t.check.failures else 'passed'}")
    return 1 if t.check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
