#!/usr/bin/env python3
"""The harness answers standard input line by line: a driver writes one line, reads its
answer, and only then writes the next, and nothing waits for the end of the input. Every
read has a deadline, so a harness that holds its answers back fails here instead of hanging.

usage: line_by_line_test.py YOMIKA
"""

import json
import os
import select
import subprocess
import sys
import tempfile

DEADLINE = 20  # seconds for one answer; a held-back answer never comes
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def read_line(stream, what):
    ready, _, _ = select.select([stream], [], [], DEADLINE)
    if not ready:
        raise TimeoutError(f"no answer to {what} within {DEADLINE} s")
    return stream.readline()


def main():
    yomika = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="yomika-lines-") as folder:
        with open(os.path.join(folder, "log"), "wb") as log:
            proc = subprocess.Popen(
                [yomika, "--headless", "--script", "-", "--data-dir", folder, "--clock",
                 "1767571230"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                stderr=log, env=dict(os.environ, TZ="UTC"), bufsize=0)
            try:
                play(proc)
            except TimeoutError as e:
                check(False, str(e))
            finally:
                if proc.poll() is None:
                    proc.kill()
                proc.wait()
        # A bad line still ends the run with its line number.
        bad = subprocess.run([yomika, "--headless", "--script", "-", "--data-dir", folder],
                             input=b"dump clock\nrun 1\nfly away\n", capture_output=True,
                             timeout=60)
        check(bad.returncode == 2, f"a bad line: exit status {bad.returncode}")
        check(b"script:3:" in bad.stderr, f"a bad line is named: {bad.stderr[-200:]!r}")
        check(bad.stdout.count(b"\n") == 1, "only the lines before it answer")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def play(proc):
    def ask(line):
        proc.stdin.write(line.encode() + b"\n")
        answer = read_line(proc.stdout, line)
        check(answer.endswith(b"\n"), f"{line}: a whole line comes back")
        return json.loads(answer)

    first = ask("dump clock")["clock"]
    check(first["frames"] == 0, f"nothing ran before the first line: {first}")
    scene = ask("dump scene")["scene"]
    check(scene["children"][0]["class"] == "SplashScene", f"the logo: {scene['children'][0]}")
    # Lines that print nothing run at once too: the next dump sees what they did.
    proc.stdin.write(b"run 1\n")
    after = ask("dump clock")["clock"]
    check(after["frames"] == 60, f"a second of frames: {after}")
    check(after["now"] == first["now"] + 1, "the wall clock moved with them")
    proc.stdin.write(b"# a comment, and an empty line\n\n")
    scene = ask("dump scene")["scene"]
    check(scene["children"][0]["class"] == "OpeningScene", f"the opening: {scene['children'][0]}")
    # The driver decides from that answer, many times over.
    for _ in range(5):
        proc.stdin.write(b"run 1\n")
        clock = ask("dump clock")["clock"]
    check(clock["frames"] == 360, f"six seconds in all: {clock}")
    state = ask("dump state")["state"]
    check(state["member"] is True, "the opening was reached and the player became a member")
    proc.stdin.close()
    check(proc.stdout.read() == b"", "nothing more after the input ends")
    check(proc.wait(timeout=60) == 0, "the end of the input ends the run")


if __name__ == "__main__":
    sys.exit(main())
