#!/usr/bin/env bash
# Builds every C library the browser build links (SDL2, SDL2_image with libwebp, SDL2_ttf with
# FreeType, SDL2_mixer, SQLite, libplist, zlib) with emcc, from the Debian 12 source packages of the very
# versions the desktop build links, into a cache outside the source tree:
#
#   ${YOMIKA_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/yomika/web-deps}/<key>/prefix
#
# The key is made of those source versions, emcc's version and this script's own hash, so a
# second run finds the prefix and does nothing; a change of any of them builds a new one.
# Prints the prefix on standard output (everything else goes to standard error).
#
# apt-get source needs deb-src entries, and the machines ship with deb entries only. Rather than
# change the system's apt configuration, the sources are fetched with a sources list of our own,
# in the cache, naming the same mirrors and suites as the system's deb entries, through apt-get's
# -o options: the system's package lists and sources are left as they were.
set -euo pipefail

script_dir=$(cd "$(dirname "$0")" && pwd)
cache_root=${YOMIKA_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/yomika/web-deps}
jobs=${YOMIKA_WEB_DEPS_JOBS:-4}
# emcc under a Node.js from outside Debian cannot find Debian's acorn without this.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# CMake's checks run their test programs under Node; emscripten 3.1.6's loader trips over the
# fetch of newer Node versions.
node_emulator="$(command -v node);--no-experimental-fetch"

say() { echo "web-deps: $*" >&2; }

# The Debian source package and version behind each library, from the installed -dev packages
# (the same versions the desktop build links). Source name, dev package.
libraries=(
  "libsdl2 libsdl2-dev"
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "freetype libfreetype-dev"
  "sqlite3 libsqlite3-dev"
  "libplist libplist-dev"
  "zlib zlib1g-dev"
  "libwebp libwebp-dev"
)

declare -A version
for entry in "${libraries[@]}"; do
  read -r source dev <<<"$entry"
  v=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)
  if [ -z "$v" ]; then
    say "$dev is not installed (scripts/packages.sh installs it)"
    exit 1
  fi
  version[$source]=$v
done

emcc_version=$(emcc --version 2>/dev/null | head -n 1)
key_text=$(
  for entry in "${libraries[@]}"; do
    read -r source _ <<<"$entry"
    echo "$source=${version[$source]}"
  done
  echo "emcc=$emcc_version"
  sha256sum "$script_dir/web-deps.sh" | cut -d' ' -f1
)
key=$(sha256sum <<<"$key_text" | cut -c1-16)
root=$cache_root/$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi
# One build of a key at a time: a second run (another build tree, another user of this home)
# waits for the first and then finds its prefix.
mkdir -p "$cache_root"
exec 9>"$cache_root/$key.lock"
flock 9
if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi

say "building the browser's libraries into $root (once; later builds reuse them)"
rm -rf "$root"
mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial" "$root/apt/parts" \
  "$root/src" "$root/build" "$root/logs" "$prefix/include" "$prefix/lib"

# The mirrors and suites of the system's own deb entries (one-line and deb822 forms), as
# deb-src lines; deb.debian.org when none is found.
system_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+(bookworm[^[:space:]]*)[[:space:]].*/\2 \3/p' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "" && enabled != "no")
          { n = split(uris, u, " "); m = split(suites, s, " ");
            for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
              if (s[j] ~ /^bookworm/) print u[i], s[j] }
        types = ""; uris = ""; suites = ""; enabled = "" }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
      /^Enabled:/ { sub(/^Enabled:[[:space:]]*/, ""); enabled = $0 }
      END { flush() }' "$file"
  done
}
{
  sources=$(system_sources | sort -u)
  [ -n "$sources" ] || sources="http://deb.debian.org/debian bookworm
http://deb.debian.org/debian bookworm-updates
http://deb.debian.org/debian-security bookworm-security"
  while read -r uri suite; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main"
  done <<<"$sources"
} >"$root/apt/sources.list"
say "fetching the sources with apt's own list $root/apt/sources.list:"
sed 's/^/  /' "$root/apt/sources.list" >&2

apt_options=(
  -o "Dir::Etc::SourceList=$root/apt/sources.list"
  -o "Dir::Etc::SourceParts=$root/apt/parts"
  -o "Dir::State::Lists=$root/apt/lists"
  -o "Dir::Cache=$root/apt/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)
apt-get "${apt_options[@]}" -qq update >"$root/logs/apt-update.log" 2>&1 || {
  cat "$root/logs/apt-update.log" >&2
  say "apt-get update with the sources list above failed"
  exit 1
}
(
  cd "$root/src"
  for entry in "${libraries[@]}"; do
    read -r source _ <<<"$entry"
    apt-get "${apt_options[@]}" -qq source "$source=${version[$source]}" \
      >"$root/logs/source-$source.log" 2>&1 || {
      cat "$root/logs/source-$source.log" >&2
      say "apt-get source $source=${version[$source]} failed"
      exit 1
    }
  done
)

# The unpacked tree of a source package.
tree() {
  local upstream=${version[$1]#*:}
  upstream=${upstream%-*}
  upstream=${upstream%+dfsg*}
  upstream=${upstream%.dfsg*}
  local found
  found=$(find "$root/src" -mindepth 1 -maxdepth 1 -type d -name "$1-${upstream}*" | head -n 1)
  [ -n "$found" ] || { say "no unpacked source of $1"; return 1; }
  echo "$found"
}

emscripten_toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$emscripten_toolchain" ] || emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# emcmake cmake for a CMake project: configure, build, install into the prefix.
cmake_build() {
  local name=$1 src=$2
  shift 2
  local build=$root/build/$name
  emcmake cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$node_emulator" \
    -DBUILD_SHARED_LIBS=OFF \
    "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

build_sdl2() {
  cmake_build sdl2 "$(tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_zlib() {
  local src
  src=$(tree zlib)
  cp -a "$src" "$root/build/zlib"
  cd "$root/build/zlib"
  emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$jobs" libz.a
  cp libz.a "$prefix/lib/"
  cp zlib.h zconf.h "$prefix/include/"
}

# With zlib off FreeType compiles in a copy of its own, whose symbols clash with zlib's at the
# link: it takes the zlib built here instead.
build_freetype() {
  cmake_build freetype "$(tree freetype)" \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sqlite() {
  local src
  src=$(tree sqlite3)
  cp -a "$src" "$root/build/sqlite"
  cd "$root/build/sqlite"
  # The amalgamation is generated by a native build (it needs tclsh).
  ./configure >/dev/null
  make sqlite3.c
  emcc -O2 -c sqlite3.c -o sqlite3.o \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MMAP_SIZE=0 \
    -DSQLITE_MAX_MMAP_SIZE=0
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
}

build_libplist() {
  local src
  src=$(tree libplist)
  mkdir -p "$root/build/libplist"
  cd "$root/build/libplist"
  local objects=() file
  for file in "$src"/src/*.c "$src"/libcnary/*.c; do
    emcc -O2 -c "$file" -o "$(basename "${file%.c}").o" \
      -I"$src/include" -I"$src/src" -I"$src/libcnary/include" -D_GNU_SOURCE \
      -D__LITTLE_ENDIAN__=1 -DHAVE_STRNDUP -DHAVE_STPCPY -DHAVE_ASPRINTF -DHAVE_VASPRINTF \
      -DHAVE_GMTIME_R -DHAVE_LOCALTIME_R -DHAVE_TIMEGM -DHAVE_STRPTIME -DHAVE_MEMMEM \
      -DHAVE_TM_TM_GMTOFF -DHAVE_TM_TM_ZONE
    objects+=("$(basename "${file%.c}").o")
  done
  emar rcs "$prefix/lib/libplist-2.0.a" "${objects[@]}"
  mkdir -p "$prefix/include/plist"
  cp "$src"/include/plist/*.h "$prefix/include/plist/"
}

# The decoder only: the game's full-screen pictures are lossy WebP (resources/packing.py).
build_libwebp() {
  cmake_build libwebp "$(tree libwebp)" -DWEBP_ENABLE_SIMD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
    -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_WEBP_JS=OFF
}

build_sdl2_image() {
  cmake_build sdl2-image "$(tree libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
}

build_sdl2_ttf() {
  cmake_build sdl2-ttf "$(tree libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_mixer() {
  cmake_build sdl2-mixer "$(tree libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF
}

# Runs build_<name> in the background with its own log; wait_for collects them.
declare -A running
start() {
  local name=$1
  say "building $name (log: $root/logs/$name.log)"
  ("build_$name") >"$root/logs/$name.log" 2>&1 &
  running[$name]=$!
}
wait_for() {
  local name failed=0
  for name in "$@"; do
    if ! wait "${running[$name]}"; then
      tail -n 40 "$root/logs/$name.log" >&2
      say "building $name failed; its whole log is $root/logs/$name.log"
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] || exit 1
}

started=$SECONDS
start sdl2
start zlib
start sqlite
start libplist
start libwebp
wait_for zlib
start freetype
wait_for sdl2 freetype libwebp
start sdl2_image
start sdl2_ttf
start sdl2_mixer
wait_for sqlite libplist sdl2_image sdl2_ttf sdl2_mixer

# The sources and the build trees are not needed again; the prefix and the logs stay.
rm -rf "$root/src" "$root/build" "$root/apt"
echo "$key_text" >"$root/done"
say "built in $((SECONDS - started)) s: $prefix"
echo "$prefix"
