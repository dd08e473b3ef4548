#!/usr/bin/env python3
"""Reads Debian's hardening back from the program, as lintian's hardening check does: a
position-independent executable, its relocations read-only after load and every symbol bound
at load (relro, now), the stack protector's failure routine, and in an optimised build the
checked functions of _FORTIFY_SOURCE (glibc's __*_chk).

usage: hardening_test.py PROGRAM debug|optimised
"""

import re
import subprocess
import sys


def readelf(*arguments):
    return subprocess.run(["readelf", "--wide", *arguments], check=True, capture_output=True,
                          text=True).stdout


def main():
    program, optimisation = sys.argv[1:3]
    header, segments, dynamic = readelf("-h", program), readelf("-l", program), readelf("-d", program)
    imported = set(re.findall(r"\bUND\s+(\w+)", readelf("--dyn-syms", program)))
    failures = []
    if not re.search(r"Type:\s+DYN", header):
        failures.append("not a position-independent executable (ELF type is not DYN)")
    if "GNU_RELRO" not in segments:
        failures.append("no GNU_RELRO segment (-z relro)")
    if not re.search(r"\(BIND_NOW\)|\(FLAGS\).*\bNOW\b|\(FLAGS_1\).*\bNOW\b", dynamic):
        failures.append("symbols are bound lazily (-z now)")
    if "__stack_chk_fail" not in imported:
        failures.append("no stack protector (__stack_chk_fail is not called)")
    checked = sorted(s for s in imported if re.fullmatch(r"__\w+_chk", s) and s != "__stack_chk_fail")
    if optimisation == "optimised" and not checked:
        failures.append("no _FORTIFY_SOURCE (no __*_chk function is called)")
    print("checked functions:", ", ".join(checked) or "none")
    for message in failures:
        print("FAILED:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
