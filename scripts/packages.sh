# Debian packages the build, the game and the tests need; sourced by ./play and ./run-tests.
# tests/install/package_list_test.py checks that every program they call comes from one of these.
YOMIKA_PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libplist-dev libsqlite3-dev zlib1g-dev
  libgl1-mesa-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  xvfb xauth
  fonts-ipafont-mincho fonts-noto-cjk fonts-kouzan-mouhitsu fontconfig
  librsvg2-bin sox libsox-fmt-mp3 lame espeak-ng
  python3-numpy python3-pil python3-fonttools
  desktop-file-utils dpkg-dev
  # The package step and its test: CPack's Debian generator runs file on what it packages;
  # lintian and appstreamcli check the package and its software-centre listing.
  file lintian appstream
  # The window test presses keys in the game's real window (F11) and reads its size back
  # (xdotool, xprop); under X it is the window manager that frames a window and makes it
  # fullscreen, so the test runs a small one (openbox) as a player's desktop would.
  xdotool x11-utils openbox
  # The browser build (emscripten; tclsh makes SQLite's amalgamation) and its tests (chromium).
  emscripten tcl chromium
)

# Installs whatever is missing, quietly; nothing happens when all is there.
yomika_install_packages() {
  local missing=() package
  for package in "${YOMIKA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  # Any JDK will do for the host bridge tests; install one only when there is none.
  command -v javac >/dev/null 2>&1 || missing+=(default-jdk-headless)
  # npm installs the browser tests' driver (playwright-core); any Node.js that has it will do.
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}
