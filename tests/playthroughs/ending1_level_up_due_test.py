#!/usr/bin/env python3
"""Ending 1 reached with a level-up still due: on the seventh day her care fills the
experience bar, and the game is killed while her answer is open (so the level-up never
came); on the eighth day the light-on starts ending 1, and touching her must still play the
ending through to the finish scene.

The player is made a returning one on the seventh day with the bar one point short; from
there everything is played: the need, the care, the kill, the relaunch, the touches.

usage: ending1_level_up_due_test.py YOMIKA
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import DOLL, Game, Player  # noqa: E402

# Monday 5 January 2026, half a minute past midnight (the harness runs in UTC here).
START = 1767571230
HOUR = 3600
DAY8 = START - 30 + 7 * 24 * HOUR
DAY7_EVENING = DAY8 - 3 * HOUR

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)
    return condition


def returning_player_one_point_short(yomika, data):
    """Writes the saved game of a level-5 player seen last an hour ago, her letters read and
    her curses broken, the bar at 499 of 500, her need due a minute after her last care."""
    g = Game(yomika, data, DAY7_EVENING - HOUR)
    saved = [("member", "true"), ("tutorialFlag", "false"), ("startTime", START),
             ("level", 5), ("exeContent", 499), ("exe", 99), ("dollState", 0),
             ("lastDollGaugeMaxTime", DAY7_EVENING - HOUR),
             ("lastLoginTime", DAY7_EVENING - HOUR), ("eventOutBreakTime", 60)]
    saved += [(f"{kind}{n}", "true") for kind in ("letter", "curse") for n in range(2, 6)]
    for key, value in saved:
        g.send(f"set {key} {value}")
    g.ask("dump clock")
    status, _ = g.close()
    check(status == 0, f"the set-up launch ended with status {status}")


def main():
    yomika = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="yomika-ending1-due-") as folder:
        data = os.path.join(folder, "data")
        os.makedirs(data)
        returning_player_one_point_short(yomika, data)

        # The seventh day: she wants something; her care fills the bar; her answer opens.
        g = Game(yomika, data, DAY7_EVENING, log=os.path.join(folder, "day7.log"))
        p = Player(g)
        p.wait_for(lambda: p.scene_class() == "MainGameScene", 10, why="the room")
        g.run(1.5)  # the fade-in, which touches wait for
        p.wait_for(lambda: g.state()["dollState"] != 0, 120, step=2, why="her need")
        check(g.state()["pastDay"] == 7, f"the seventh day: {g.state()['pastDay']}")
        p.care()
        if g.state()["dollState"] != 0:
            # She wanted both: her answer to the first, then the other.
            p.close_novel("MessageLayer", 30)
            g.run(0.5)
            p.care()
        p.wait_overlay("MessageLayer", 30)
        s = g.state()
        check(s["exe"] == 100, f"the bar is full with her answer open: exe {s['exe']}")
        # The process dies there, with the level-up still to come.
        g.proc.kill()
        g.proc.wait()
        g.log.close()

        # The eighth day.
        g = Game(yomika, data, DAY8 + HOUR, log=os.path.join(folder, "day8.log"))
        p = Player(g)
        p.wait_for(lambda: p.scene_class() == "MainGameScene", 10, why="the room")
        g.run(1.5)
        s = g.state()
        check(s["pastDay"] == 8 and s["exe"] == 100,
              f"the eighth day with the bar full: pastDay {s['pastDay']}, exe {s['exe']}")
        p.light_on()
        p.wait_overlay("Ending1aLayer", 5)
        p.wait_for(lambda: not p.overlay("Ending1aLayer"), 15, why="the calendar page to go")
        p.tap(p.node(DOLL), 0.5)
        p.wait_overlay("Ending1Layer", 5)
        p.wait_for(lambda: p.scene_class() == "FinishScene", 40, step=1, why="the finish scene")
        g.run(3)
        status, _ = g.close()
        check(status == 0, f"the eighth day ended with status {status}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as e:  # a Stuck player or a dead game is a failure, with its reason
        print("FAIL:", type(e).__name__, e)
        sys.exit(1)
