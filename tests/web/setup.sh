#!/usr/bin/env bash
# Makes what the browser tests need: the browser build (the `web` preset, whose libraries
# scripts/web-deps.sh builds once into its cache) and the test driver, playwright-core from
# npm, installed from the committed lock file into DRIVER (not into the source tree).
#   setup.sh SOURCE_DIR DRIVER_DIR JOBS
set -euo pipefail
source_dir=$1
driver=$2
jobs=${3:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cd "$source_dir"
cmake --preset web
cmake --build --preset web -j "$jobs"

mkdir -p "$driver"
here=$source_dir/tests/web
if ! cmp -s "$here/package-lock.json" "$driver/package-lock.json" || [ ! -d "$driver/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$driver/"
  (cd "$driver" && npm ci --no-audit --no-fund --loglevel=error)
fi
