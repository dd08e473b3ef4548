#!/usr/bin/env python3
"""Every test's name, as CTest lists it, is made of words: no value's bytes after it (which once
held pointers, so names changed between two builds of the same code), no bare case number for a
parameterised case, nothing but letters, digits and . _ / : - and no more than 160 characters.

usage: names_test.py CTEST BUILD_DIR
"""

import json
import re
import subprocess
import sys

LONGEST = 160


def main():
    ctest, build = sys.argv[1:3]
    listed = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], check=True,
                            capture_output=True, text=True).stdout
    names = [test["name"] for test in json.loads(listed)["tests"]]
    failures = []
    for name in names:
        if not re.fullmatch(r"[A-Za-z0-9._/:-]+", name):
            failures.append(f"not only words: {name!r}")
        elif len(name) > LONGEST:
            failures.append(f"longer than {LONGEST}: {name}")
        elif "/" in name and re.fullmatch(r"\d+", name.rsplit("/", 1)[1]):
            failures.append(f"a case known only by its number: {name}")
    print(f"{len(names)} names")
    for message in failures:
        print("FAILED:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
