#!/usr/bin/env bash
# Installs what the builds need from Debian's packages, and cross-builds the two libraries that
# have no mingw package (libpng, LZO) into a cache outside the source tree. Quick when everything
# is already there.
#   setup-machine.sh [game|tools|desktop|all]
# game: what the handheld game needs to build and run; tools: that and the test, benchmark and
# fuzz tools; desktop: the game and the desktop program with Wine to run it; all (the default):
# everything the test command uses, the ARM cross compiler, qemu-user and the armel sysroot
# among it.
#
# The desktop deliverable is a 32-bit Windows program and its tests run under 32-bit Wine.
# Where this machine cannot execute 32-bit programs at all, the same desktop code is also
# built for 64-bit Windows and tested under Wine's 64-bit loader, so that machine needs
# neither the i386 packages nor their install scripts (which fail there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/machine-kind.sh
source "$root/scripts/lib/machine-kind.sh"
# shellcheck source=lib/armel-sysroot.sh
source "$root/scripts/lib/armel-sysroot.sh"
mode=${1:-all}
jobs=${SKARNFELD_JOBS:-$(nproc)}

# The handheld game: its build, its data generator (libmp3lame-dev for the music) and its run.
GAME_PACKAGES=(g++ cmake pkg-config make libsdl1.2-dev libsdl-mixer1.2-dev libosmesa6-dev
  liblzo2-dev libpng-dev zlib1g-dev libmp3lame-dev)
# Tests, fuzzing (clang) and benchmarks (libbenchmark-dev, libsdl-gfx1.2-dev,
# libboost-graph-dev and valgrind); Xvfb gives the window tests and benchmarks a display.
TOOL_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang
  libclang-rt-14-dev libsdl-gfx1.2-dev libboost-graph-dev valgrind)
# dpkg-dev fetches the source packages of the cross-built libraries.
DESKTOP_PACKAGES=(g++-mingw-w64-i686 libz-mingw-w64-dev dpkg-dev xvfb xauth)
# Wine plays MP3 music through GStreamer, whose plugins must match Wine's architecture.
WINE32_PACKAGES=(wine wine32:i386 gstreamer1.0-plugins-good:i386
  libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 libx11-6:i386 libxext6:i386
  libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxxf86vm1:i386)
WINE64_PACKAGES=(wine wine64 gstreamer1.0-plugins-good g++-mingw-w64-x86-64 libgl1-mesa-dri
  libglx-mesa0)
# The ARM build: the armel cross compiler and the emulator that runs its programs here; its
# libraries come in a sysroot of their own (scripts/lib/armel-sysroot.sh).
ARM_PACKAGES=(g++-arm-linux-gnueabi qemu-user)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || echo "$pkg"
  done
}

ensure_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  $SUDO dpkg --add-architecture i386
  echo updated > /tmp/skarnfeld-apt-stale
}

# Source packages come from the same mirrors as the binary ones.
ensure_deb_src() {
  local src=/etc/apt/sources.list.d/skarnfeld-src.sources
  [ -f "$src" ] && return 0
  local base=/etc/apt/sources.list.d/debian.sources
  if [ -f "$base" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$base" | $SUDO tee "$src" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee "${src%.sources}.list" >/dev/null
    $SUDO touch "$src"
  fi
  echo updated > /tmp/skarnfeld-apt-stale
}

install_packages() {
  local missing
  missing=$(missing_packages "$@")
  if [ -n "$missing" ] || [ -f /tmp/skarnfeld-apt-stale ]; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    rm -f /tmp/skarnfeld-apt-stale
    # shellcheck disable=SC2086
    [ -z "$missing" ] || $SUDO apt-get install -y -q --no-install-recommends $missing
  fi
}

CACHE=${SKARNFELD_DEPS:-$HOME/.cache/skarnfeld-deps}

# cross_build <triplet> <prefix> <library file> <source package> [configure arguments...]
# Builds one library from Debian's source package, static, for a mingw-w64 target.
cross_build() {
  local cross=$1 prefix=$2 library=$3 package=$4
  shift 4
  [ -f "$prefix/lib/$library" ] && return 0
  local work="$CACHE/src/$cross/$package"
  rm -rf "$work" && mkdir -p "$work" && cd "$work"
  apt-get source -q "$package/bookworm" >/dev/null
  cd "${package}"-*/
  ./configure -q --host="$cross" --prefix="$prefix" --disable-shared --enable-static \
    CC="$cross-gcc-posix" "$@" >/dev/null
  make -s -j"$jobs" >/dev/null && make -s install >/dev/null
}

cross_build_libraries() {
  local cross=$1 prefix=$2
  (cross_build "$cross" "$prefix" liblzo2.a lzo2)
  (cross_build "$cross" "$prefix" libpng16.a libpng1.6 \
    CPPFLAGS="-I/usr/$cross/include" LDFLAGS="-L/usr/$cross/lib")
}

# install_desktop: the cross compilers, Wine of the kind this machine runs, and the cross-built
# libraries.
install_desktop() {
  ensure_deb_src
  if runs_32bit_programs; then
    ensure_i386
    install_packages "$@" "${DESKTOP_PACKAGES[@]}" "${WINE32_PACKAGES[@]}"
  else
    install_packages "$@" "${DESKTOP_PACKAGES[@]}" "${WINE64_PACKAGES[@]}"
  fi
  mkdir -p "$CACHE"
  cross_build_libraries i686-w64-mingw32 "$CACHE/mingw32"
  if ! runs_32bit_programs; then
    cross_build_libraries x86_64-w64-mingw32 "$CACHE/mingw64"
  fi
}

case $mode in
  game) install_packages "${GAME_PACKAGES[@]}" ;;
  tools) install_packages "${GAME_PACKAGES[@]}" "${TOOL_PACKAGES[@]}" ;;
  desktop) install_desktop "${GAME_PACKAGES[@]}" ;;
  all)
    install_desktop "${GAME_PACKAGES[@]}" "${TOOL_PACKAGES[@]}" "${ARM_PACKAGES[@]}"
    ensure_armel_sysroot "$CACHE"
    ;;
  *) echo "usage: setup-machine.sh [game|tools|desktop|all]" >&2; exit 2 ;;
esac
echo "setup ($mode): all dependencies present"
