#!/usr/bin/env python3
"""The long game, timed: the devoted player of the playthroughs (every letter read, every curse
broken, her level up to 15 and ending 3 on the eighth day), then a sitting every nine hours
up to the sixteenth day, all headless through the script harness, one launch a sitting
as the player plays it. Prints, when the wall clock of the game reaches days 1, 4, 8 and 16,
the seconds (wall and CPU of every launch so far), her level, the letters and curses so far,
the launches and the nodes of the scene then running.

usage: long_game_bench.py YOMIKA      (YOMIKA: build/release/platform/desktop/yomika)
"""

import argparse
import os
import resource
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "playthroughs"))
import playthroughs_test as plays  # noqa: E402
from game_driver import GameEnded, Stuck  # noqa: E402

DAY = 24 * 3600
CHECKPOINTS = (1, 4, 8, 16)


def process_cpu(pid):
    """CPU seconds (user and system) of a running process, from /proc."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return 0.0


class TimedPlaythrough(plays.Playthrough):
    """A playthrough that notes the figures each time the game's clock passes a checkpoint."""

    def __init__(self, args):
        super().__init__(args, "devoted")
        self.started = time.monotonic()
        self.launches = 0
        self.rows = []

    def launch(self, at):
        self.launches += 1
        return super().launch(at)

    def put_away(self):
        # A checkpoint is taken at the end of the first sitting on or after its day.
        while len(self.rows) < len(CHECKPOINTS) and \
                self.clock >= plays.START + CHECKPOINTS[len(self.rows)] * DAY:
            self.rows.append(self.figures(CHECKPOINTS[len(self.rows)]))
        super().put_away()

    def figures(self, day):
        live = self.p.g.proc if self.p and self.p.g.proc.poll() is None else None
        done = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = done.ru_utime + done.ru_stime + (process_cpu(live.pid) if live else 0.0)
        nodes = level = letters = curses = None
        if live:
            nodes = sum(1 for _ in self.p.look().walk())
            s = self.state()
            level = s.get("level")
            letters = sum(1 for n in range(2, 13) if s.get(f"letter{n}"))
            curses = sum(1 for n in range(2, 13) if s.get(f"curse{n}"))
        return (day, time.monotonic() - self.started, cpu, level, letters, curses,
                self.launches, nodes)


def after_the_ending(t):
    """Sittings every nine hours from the day after the ending to the sixteenth. Her story is
    over: each launch shows its last room (Ending3bLayer) again, so a sitting is a look at
    it for a few seconds."""
    at = max(t.clock, plays.DAY8 + DAY) - plays.SITTING_GAP
    while at < plays.START + CHECKPOINTS[-1] * DAY + plays.SITTING_GAP:
        at += plays.SITTING_GAP
        p = t.launch(at)
        p.g.run(5)
        p.look()
        t.put_away()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("yomika")
    args = parser.parse_args()
    args.render, args.window, args.shots = "none", (540, 960), None
    t = TimedPlaythrough(args)
    failure = None
    try:
        plays.devoted(t)
        after_the_ending(t)
    except (Stuck, GameEnded, AssertionError, TimeoutError) as e:
        failure = f"stuck at day {(t.clock - plays.START) / DAY:.1f}: {e}"
    finally:
        if t.p and t.p.g.proc.poll() is None:
            t.p.g.proc.kill()
            t.p.g.proc.wait()
    print("the long game (headless; the devoted player to ending 3, then a sitting every nine "
          "hours):")
    print("  day   wall s    CPU s  level  letters  curses  launches  nodes")
    for day, wall, cpu, level, letters, curses, launches, nodes in t.rows:
        print(f"  {day:3d} {wall:8.2f} {cpu:8.2f}  {level!s:>5}  {letters!s:>7}  {curses!s:>6}"
              f"  {launches:8d}  {nodes!s:>5}")
    if failure or len(t.rows) < len(CHECKPOINTS):
        print(f"  the game did not reach day {CHECKPOINTS[-1]}: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
