#!/usr/bin/env python3
"""Writes the site's service worker from its template: the list of every file of the site
(but the worker itself) and a version made from all their bytes, so that any change to the
site is a new version.

usage: offline_files.py --site DIR --template FILE
"""

import argparse
import hashlib
import json
import os
import sys

WORKER = "service-worker.js"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", required=True)
    ap.add_argument("--template", required=True)
    args = ap.parse_args()
    files = sorted(os.path.relpath(os.path.join(folder, name), args.site).replace(os.sep, "/")
                   for folder, _, names in os.walk(args.site) for name in names
                   if not name.endswith(".tmp"))
    files = [f for f in files if f != WORKER]
    version = hashlib.sha256()
    for name in files:
        version.update(name.encode("utf-8") + b"\0")
        with open(os.path.join(args.site, name), "rb") as f:
            version.update(hashlib.sha256(f.read()).digest())
    with open(args.template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@",
                                                                       json.dumps(files))
    target = os.path.join(args.site, WORKER)
    try:
        with open(target, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(target + ".tmp", target)
    print(f"offline_files: {len(files)} files, version {version.hexdigest()[:16]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
