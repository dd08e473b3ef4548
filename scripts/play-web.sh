#!/usr/bin/env bash
# Builds the browser version (the `web` preset: build/web/site) and serves that folder on
# 127.0.0.1, printing the address to open. PORT (default 8026, or the next free one) may be
# given. The folder is a plain static site: any web server can serve it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
port=${1:-8026}
exec python3 -B scripts/serve-site.py build/web/site --port "$port"
