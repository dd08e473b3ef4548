#!/usr/bin/env python3
"""Whole games, played end to end through the script harness the way a player plays them:
touches where the buttons are, the Back key, the phone put away and taken out again, and
days of the wall clock between sittings. Nothing is set or posted behind the game's back;
the dumps are read to find the buttons and to check the saved state, the scene and the
sounds at the key moments.

usage: playthroughs_test.py YOMIKA PLAYER [--render gl] [--window WxH] [--shots DIR]
PLAYER: devoted (ending 3), grown (ending 2), casual (ending 1), neglectful (game over)

With --shots, a PNG of the screen is written at each key moment (needs --render gl).
"""

import argparse
import os
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import (DOLL, LETTER_BUTTON, Game, GameEnded, Player, Stuck,  # noqa: E402
                         web_program)

# Monday 5 January 2026, half a minute past midnight (the harness runs in UTC here).
START = 1767571230
HOUR = 3600
# A sitting every nine hours keeps her gauge above empty (it empties after ten).
SITTING_GAP = 9 * HOUR
# The eighth day begins seven days after the first midnight.
DAY8 = START - 30 + 7 * 24 * HOUR


class Check:
    def __init__(self):
        self.failures = []

    def __call__(self, condition, message):
        if not condition:
            self.failures.append(message)
            print("FAIL:", message, file=sys.stderr)
        return condition


class Playthrough:
    """One player's game over its sittings, on a fresh data directory."""

    # Whose hands and eyes play each sitting.
    player = Player

    def __init__(self, args, name):
        self.args = args
        self.name = name
        self.check = Check()
        self.folder = tempfile.TemporaryDirectory(prefix=f"yomika-{name}-")
        self.data = os.path.join(self.folder.name, "data")
        os.makedirs(self.data)
        self.clock = START
        self.sitting = 0
        self.sounds = []
        self.shot = 0
        self.p = None

    # -- sittings -------------------------------------------------------------------------

    def launch(self, at):
        self.clock = at
        shots = (self.args.shots, f"{self.name}-") if self.args.shots else None
        game = Game(self.args.yomika, self.data, at, render=self.args.render,
                    window=self.args.window, shots=shots,
                    log=os.path.join(self.folder.name, f"sitting{self.sitting}.log"))
        self.sitting += 1
        self.p = self.player(game)
        return self.p

    def wait_room(self):
        """The room, once its fade-in is over (touches wait for it)."""
        self.p.wait_for(lambda: self.p.scene_class() == "MainGameScene", 10, why="the room")
        self.p.g.run(1.5)
        return self.p.look()

    def put_away(self):
        """Back (she is left as she is), then the game is closed."""
        g = self.p.g
        g.back()
        self.listen()
        self.clock = g.now()
        status, rest = g.close()
        self.check(status == 0, f"{self.name}: the sitting ended with status {status}")
        return rest

    def listen(self):
        """Takes what was played since the last time."""
        calls = self.p.g.audio()
        self.sounds += [c["file"] for c in calls]
        return calls

    def played(self, sound):
        self.listen()
        return sound in self.sounds

    def picture(self, moment, every_player=True):
        """A picture of the screen at a key moment (only when asked for). Moments that all
        players share (the opening, the tutorial) are pictured for the devoted one only."""
        if not every_player and self.name != "devoted":
            return
        self.shot += 1
        self.p.g.screenshot(f"{self.shot:02d}-{moment}")

    def state(self):
        return self.p.g.state()

    # -- the albums -------------------------------------------------------------------------

    def check_albums(self, moment, expect=None):
        """The three albums hold what the saved state says the player has unlocked, and,
        when given, the (doll, curse, letter) entries this player has earned."""
        p = self.p
        s = self.state()
        dolls = p.album_entries("doll", pages=4)
        curses = p.album_entries("curse")
        letters = p.album_entries("letter")
        p.close_records()
        want_dolls = set(range(1, min(s["level"], 15) + 1))
        if s.get("ending3clearFlag"):
            want_dolls.add(16)
        want_curses = {n - 1 for n in range(2, 13) if s[f"curse{n}"]}
        want_letters = {n - 1 for n in range(2, 13) if s[f"letter{n}"]}
        if s.get("ending3clearFlag"):
            want_letters.add(12)  # her last letter
        self.check(dolls == want_dolls, f"{moment}: doll album {sorted(dolls)}")
        self.check(curses == want_curses, f"{moment}: curse album {sorted(curses)}")
        self.check(letters == want_letters, f"{moment}: letter album {sorted(letters)}")
        if expect:
            self.check((dolls, curses, letters) == tuple(set(e) for e in expect),
                       f"{moment}: the albums hold {sorted(dolls)}, {sorted(curses)}, "
                       f"{sorted(letters)}")
        return dolls, curses, letters

    # -- the first sitting -----------------------------------------------------------------------

    def opening_and_tutorial(self, whole=True):
        """A new player: the logo, the opening and the tutorial's pages (all of them when
        `whole`, else only the two after the opening)."""
        p = self.launch(self.clock)
        p.wait_for(lambda: p.scene_class() == "OpeningScene", 3, why="the opening picture")
        self.picture("opening-picture", False)
        p.wait_overlay("OpeningLayer", 8)
        p.g.run(10)
        self.picture("opening-narration", False)
        s = self.state()
        self.check(s["member"] is True and s["level"] == 1 and s["dollState"] == 3,
                   f"a new player's first frame: {s}")
        page = p.wait_overlay("MenuGame4Sub1Layer", 20)
        self.check(page is not None, "the first tutorial page follows the opening")
        self.picture("tutorial-first-page", False)
        p.close_page()
        p.close_page()
        if not whole:
            return p
        # Light, offering, haircut, creatures: a page at each step.
        p.light_on()
        self.picture("first-light", False)
        p.close_page()
        self.check(p.care() == "offering", "her first wish is an offering")
        p.close_novel("MessageLayer", 20)
        p.close_page()
        p.light_on()
        p.close_page()
        self.check(p.care() == "haircut", "then her haircut")
        self.picture("haircut", False)
        p.close_novel("MessageLayer", 20)
        p.close_page()
        p.light_on()
        p.close_page()
        self.picture("creatures", False)
        p.drive_creatures_until_level_up()
        self.check(self.played("se_blackcreture.mp3") or self.played("se_hikagemono1.mp3"),
                   "driving a creature away sounds")
        self.picture("level-up", False)
        p.close_level_up()
        p.close_page()
        p.g.run(3)
        p.light_on()
        for _ in range(3):
            p.close_page()
        s = self.state()
        self.check(s["tutorialFlag"] is False and s["level"] == 2,
                   f"the tutorial ends at level 2: {s['tutorialFlag']}, {s['level']}")
        return p

    # -- levels, letters and curses -------------------------------------------------------

    def calendar_day(self):
        calendar = self.p.node(21)
        name = calendar.picture if calendar else ""
        return int("".join(ch for ch in name if ch.isdigit()) or 1)

    def break_curse(self, level):
        """Plays the curse of the level in the lit room, as its items show."""
        p, g = self.p, self.p.g
        p.look()

        def tap_tag(tag, times=1):
            for _ in range(times):
                item = p.wait_for(lambda: p.node(tag), 3, why=f"curse item {tag}")
                p.tap(item, 0.1)

        if level == 2:
            # Beside her: left, right, left.
            doll = p.node(DOLL)
            for dx in (-0.15, 0.15, -0.15):
                g.tap_at(doll.x + dx, doll.y)
            g.run(0.6)
            tap_tag(53)
        elif level == 3:
            tap_tag(55, 3)
        elif level == 4:
            tap_tag(57, 8)
        elif level == 5:
            tap_tag(59)
        elif level == 6:
            # Clockwise round the upside-down calendar from its top right, a corner a day.
            calendar = p.node(21)
            corners = [(0.07, 0.08), (0.07, -0.08), (-0.08, -0.08), (-0.08, 0.08)]
            for i in range(self.calendar_day()):
                dx, dy = corners[i % 4]
                g.tap_at(calendar.x + dx, calendar.y + dy)
            g.run(0.1)
        elif level == 7:
            tap_tag(61)
        elif level == 8:
            tap_tag(62)
        elif level == 9:
            item = p.wait_for(lambda: p.node(63), 3, why="the stain")
            g.drag(item.x - 0.03, item.y, item.x + 0.03, item.y, 7.5)
        elif level == 10:
            tap_tag(65, 10)
        elif level == 11:
            tap_tag(67, 3)
            g.run(0.6)
            tap_tag(68)
        elif level == 12:
            for tag in (70, 71, 72, 73):
                tap_tag(tag)

    def touch_cursed_letter(self):
        """After her seventh letter, one of her letters in the letter album carries a curse:
        the player leafs through the album, opens each letter and touches the curse."""
        p = self.p
        layer = p.first_album_page(p.open_album("letter"))
        found = None
        for _page in range(3):
            for entry in range(1, 13):
                slot = layer.first(cls="Menu", tag=8 + entry)
                if not slot:
                    continue
                p.tap(slot.first(cls="MenuItem"), 0.3)
                p.look()
                layer = p.album_layer()
                mark = layer.first(picture="cursemission7item1.png")
                if mark:
                    found = entry
                    self.picture("cursed-letter")
                    p.tap(mark, 0.2)
                    p.look()
                    layer = p.album_layer()
                    self.check(not layer.first(picture="cursemission7item1.png"),
                               "touching the curse takes it off the letter")
                p.tap(layer.find(cls="MenuItem", picture="button_ok.png")[-1], 0.2)
                p.look()
                layer = p.album_layer()
                if found:
                    break
            right = p.item(layer, "novel_arrowr.png")
            if found or not right:
                break
            p.tap(right, 0.2)
            p.look()
            layer = p.album_layer()
        self.check(found is not None, "one of her letters carries the curse")
        self.check(self.played("se_cursemissonse1.mp3"), "the curse sounds as it is touched")
        p.tap(p.item(layer, "button_return.png"), 0.2)
        p.look()
        p.close_records()
        return found

    def play_level(self, level, grow=True):
        """Her letter of the level, its curse broken, and (when `grow`) chants until she
        grows."""
        p = self.p
        popup = p.read_letter()
        self.check(popup is not None, f"level {level}: her letter")
        if level in (2, 7, 12):
            self.picture(f"letter-{level}")
        s = self.state()
        self.check(s[f"letter{level}"], f"level {level}: the letter is kept")
        # Mission 5 shows in the letter's second hour.
        p.darken_by_time(HOUR if level == 5 else 601)
        p.make_content()
        if level == 7:
            self.touch_cursed_letter()
        p.light_on()
        self.break_curse(level)
        if level in (2, 4, 9, 12):
            p.g.run(0.6)
            self.picture(f"curse-{level}")
        p.wait_clear_message()
        self.check(self.state()[f"curse{level}"], f"level {level}: its curse is broken")
        if grow:
            self.grow()
            self.check(self.state()["level"] == level + 1, f"level {level}: she grows")

    def letter_due(self):
        s = self.state()
        return s["level"] if 2 <= s["level"] <= 12 and not s[f"letter{s['level']}"] else 0

    def play_story(self, until_level):
        """Each level's letter and curse, growing by the sutra up to `until_level`."""
        while self.state()["level"] < until_level:
            # This player closes the game and opens it again a minute later between her
            # levels, so every level starts from a launch.
            self.reopen()
            level = self.letter_due()
            if level:
                self.play_level(level)
            else:
                self.grow()

    def grow(self, chants_a_sitting=5):
        """Chants until she reaches the next level, a few chants a sitting."""
        for chant in range(1, 21):
            if self.p.chant():
                return
            if chant % chants_a_sitting == 0:
                self.reopen()
        raise Stuck("she did not grow")

    def reopen(self, after=60):
        self.put_away()
        self.launch(self.clock + after)
        self.wait_room()

    def care_sitting(self, at):
        """A sitting of care: she wants something; the light on and her wish answered."""
        p = self.launch(at)
        self.wait_room()
        self.check(not p.content(), f"sitting {self.sitting}: she wants something")
        p.make_content()
        return p

    # -- the end ------------------------------------------------------------------------------

    def day8_light_on(self):
        p = self.launch(self.clock)
        self.wait_room()
        s = self.state()
        self.check(s["pastDay"] == 8, f"the eighth day: pastDay {s['pastDay']}")
        p.light_on()
        return p

    def back_to_logo(self, from_scene="FinishScene"):
        p = self.p
        p.wait_for(lambda: p.scene_class() == from_scene, 60, step=1, why=from_scene)
        p.g.run(2)
        self.picture("finish")
        nxt = "Splash2Scene" if from_scene == "FinishScene" and self.name == "neglectful" \
            else "SplashScene"
        p.wait_for(lambda: p.scene_class() == nxt, 40, why=nxt)
        self.picture("logo")
        return p


# -- the four players ------------------------------------------------------------------------


def devoted(t):
    """Every letter read and every curse broken, level 15 by the seventh day: ending 3."""
    t.opening_and_tutorial()
    t.play_story(6)
    t.check(t.played("se_cursemisson2se2.mp3"), "a broken curse sounds")
    t.put_away()
    # Sittings every nine hours over the week. Her letter is read as soon as she leaves
    # it; at some sittings she is also helped to grow.
    stages = {4: 9, 8: 11, 12: 13, 16: 15}
    at = t.clock
    for sitting in range(1, 19):
        at += SITTING_GAP
        t.care_sitting(at)
        if t.letter_due():
            t.play_level(t.letter_due(), grow=False)
        if sitting in stages:
            t.play_story(stages[sitting])
        if sitting == 16:
            s = t.state()
            t.check(s["level"] == 15 and all(s[f"curse{n}"] for n in range(2, 13)),
                    f"level 15 with every curse broken: {s['level']}")
            t.check_albums("level 15", (range(1, 16), range(1, 12), range(1, 12)))
        t.put_away()
    t.clock = max(t.clock, DAY8 + 3 * HOUR)
    p = t.day8_light_on()
    # Ending 3: the light flickers, her story is told, and her last letter lies in the room.
    p.g.run(9)
    t.picture("ending3-story")
    t.check(t.played("bgm_ending3.mp3"), "ending 3 has its music")
    letter = p.wait_for(lambda: p.button(88), 120, step=1, why="her last letter")
    t.picture("ending3-last-letter-button")
    p.tap(letter, 0.5)
    popup = p.wait_overlay("LetterPopUpLayer", 5)
    p.g.run(1)
    p.look()
    t.picture("ending3-last-letter")
    t.check(p.item(p.overlay("LetterPopUpLayer")) is None, "her last letter cannot be closed")
    t.check(t.played("se_letter.mp3"), "the last letter sounds")
    t.back_to_logo()
    t.check(t.state()["ending3clearFlag"] is True, "ending 3 is kept as cleared")
    # The logo leads a member back into the room; the albums hold her whole story.
    t.wait_room()
    s = t.state()
    t.check(s["dollState"] == 0, f"after the ending she wants nothing: {s['dollState']}")
    t.check_albums("after ending 3", (range(1, 17), range(1, 12), range(1, 13)))
    for album in ("doll", "curse", "letter"):
        t.p.open_album(album)
        t.picture(f"album-{album}")
        t.p.tap(t.p.item(t.p.album_layer(), "button_return.png"), 0.2)
        t.p.look()
    t.p.close_records()
    t.put_away()


def grown(t):
    """Grows to level 13 by chanting, leaves her letters unread: ending 2 on the eighth day."""
    t.opening_and_tutorial()
    while t.state()["level"] < 13:
        t.reopen()
        t.grow()
    t.check_albums("level 13", (range(1, 14), (), ()))
    # Two more visits that day, then she is left to herself until the eighth day: an ending
    # comes before any game over.
    t.put_away()
    at = t.clock
    for _ in range(2):
        at += SITTING_GAP
        t.care_sitting(at)
        t.put_away()
    t.clock = DAY8 + HOUR
    p = t.day8_light_on()
    t.check(t.state()["dollState"] == 4, "an ending is running")
    p.g.run(16)
    t.picture("ending2-doll-close")
    layer = p.wait_overlay("Ending2aLayer", 10)
    t.check(layer is not None, "ending 2's first overlay")
    p.g.run(4)
    t.picture("ending2a")
    p.wait_overlay("Ending2bLayer", 60, step=1)
    p.g.run(4)
    t.picture("ending2b")
    t.back_to_logo()
    t.check(t.played("se_gameover2.mp3") and t.played("bgm_ending1.mp3"),
            "ending 2 has its sounds")
    t.wait_room()
    t.check_albums("after ending 2", (range(1, 14), (), ()))
    t.put_away()


def casual(t):
    """Reads her first letter, cares now and then over three days and never grows past
    level 12: ending 1 on the eighth day."""
    t.opening_and_tutorial()
    t.play_level(2, grow=False)
    t.put_away()
    at = t.clock
    for _ in range(6):
        at += SITTING_GAP
        p = t.care_sitting(at)
        t.put_away()
    t.clock = DAY8 + 2 * HOUR
    p = t.day8_light_on()
    s = t.state()
    level = s["level"]
    t.check(1 < level < 13, f"she stayed below level 13: {level}")
    p.g.run(1)
    p.look()
    t.check(p.overlay("Ending1aLayer") is not None, "ending 1 begins at the light-on")
    t.picture("ending1a")
    # The calendar's last page goes, and she waits to be touched.
    p.wait_for(lambda: not p.overlay("Ending1aLayer"), 15, why="the calendar page to go")
    p.tap(p.node(DOLL), 0.5)
    p.wait_overlay("Ending1Layer", 5)
    p.g.run(5)
    t.picture("ending1")
    t.back_to_logo()
    t.check(t.played("se_ending1.mp3") and t.played("bgm_ending1.mp3"),
            "ending 1 has its sounds")
    t.wait_room()
    t.check_albums("after ending 1", (range(1, level + 1), {1}, {1}))
    t.put_away()


def neglectful(t):
    """Sees the opening, then leaves her alone for half a day: game over, and a new game."""
    t.opening_and_tutorial(whole=False)
    t.put_away()
    p = t.launch(t.clock + 11 * HOUR)
    t.wait_room()
    t.check(t.state()["dollGauge"] == 0, "half a day alone empties her gauge")
    p.light_on()
    p.g.run(1)
    over = p.wait_overlay("GameOverLayer", 5)
    t.check(over is not None, "the light shows game over")
    p.g.run(4)
    t.picture("game-over")
    t.check(t.played("se_gameover1.mp3"), "game over has its sound")
    t.back_to_logo()
    s = t.state()
    t.check(s["member"] is True and s["level"] == 1 and not s["letter2"],
            f"the restart begins a new game: {s}")
    t.wait_room()
    t.picture("new-game")
    p.g.run(2)
    p.look()
    t.check(not p.overlay("OpeningLayer"), "the new game skips the opening")
    t.check(p.button(LETTER_BUTTON) is None, "no letter in a new game")
    t.check_albums("new game", ({1}, (), ()))
    t.put_away()


PLAYERS = {"devoted": devoted, "grown": grown, "casual": casual, "neglectful": neglectful}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("yomika")
    parser.add_argument("player", choices=sorted(PLAYERS))
    parser.add_argument("--render", default="none")
    parser.add_argument("--window", default="540x960")
    parser.add_argument("--shots")
    parser.add_argument("--web", metavar="SITE",
                        help="play the browser build in SITE (build/web/site) instead")
    args = parser.parse_args()
    if args.web:
        args.yomika = web_program(args.web)
    args.window = tuple(int(v) for v in args.window.split("x"))
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    t = Playthrough(args, args.player)
    try:
        PLAYERS[args.player](t)
    except (Stuck, GameEnded, AssertionError, TimeoutError) as e:
        traceback.print_exc()
        t.check(False, f"{args.player}: stuck: {e}")
    finally:
        if t.p and t.p.g.proc.poll() is None:
            t.p.g.proc.kill()
            t.p.g.proc.wait()
    for failure in t.check.failures:
        print(failure)
    print(f"{args.player}: {'FAILED' if t.check.failures else 'passed'}")
    return 1 if t.check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
