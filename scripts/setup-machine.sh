#!/usr/bin/env bash
# Installs everything both builds need from Debian's packages, and cross-builds the two
# libraries that have no mingw package (libpng, LZO) into a cache outside the source tree.
# Quick when everything is already there.
set -euo pipefail

HOST_PACKAGES=(g++ cmake pkg-config make googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl1.2-dev libsdl-mixer1.2-dev libosmesa6-dev liblzo2-dev libpng-dev zlib1g-dev
  xvfb xauth clang libclang-rt-14-dev libsdl-gfx1.2-dev dpkg-dev libmp3lame-dev)
DESKTOP_PACKAGES=(g++-mingw-w64-i686 libz-mingw-w64-dev wine wine32:i386
  libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 libx11-6:i386 libxext6:i386
  libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxxf86vm1:i386)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || echo "$pkg"
  done
}

ensure_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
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
  missing=$(missing_packages "${HOST_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}")
  if [ -n "$missing" ] || [ -f /tmp/skarnfeld-apt-stale ]; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    rm -f /tmp/skarnfeld-apt-stale
    # shellcheck disable=SC2086
    [ -z "$missing" ] || $SUDO apt-get install -y -q --no-install-recommends $missing
  fi
}

CACHE=${SKARNFELD_DEPS:-$HOME/.cache/skarnfeld-deps}
MINGW_PREFIX="$CACHE/mingw32"
CROSS=i686-w64-mingw32

build_mingw_lzo() {
  [ -f "$MINGW_PREFIX/lib/liblzo2.a" ] && return 0
  local work="$CACHE/src/lzo"
  rm -rf "$work" && mkdir -p "$work" && cd "$work"
  apt-get source -q lzo2/bookworm >/dev/null
  cd lzo2-*/
  ./configure -q --host=$CROSS --prefix="$MINGW_PREFIX" --disable-shared --enable-static \
    CC=$CROSS-gcc-posix >/dev/null
  make -s -j"$(nproc)" >/dev/null && make -s install >/dev/null
}

build_mingw_png() {
  [ -f "$MINGW_PREFIX/lib/libpng16.a" ] && return 0
  local work="$CACHE/src/png"
  rm -rf "$work" && mkdir -p "$work" && cd "$work"
  apt-get source -q libpng1.6/bookworm >/dev/null
  cd libpng1.6-*/
  ./configure -q --host=$CROSS --prefix="$MINGW_PREFIX" --disable-shared --enable-static \
    CC=$CROSS-gcc-posix CPPFLAGS="-I/usr/$CROSS/include" LDFLAGS="-L/usr/$CROSS/lib" >/dev/null
  make -s -j"$(nproc)" >/dev/null && make -s install >/dev/null
}

ensure_i386
ensure_deb_src
install_packages
mkdir -p "$CACHE"
(build_mingw_lzo)
(build_mingw_png)
echo "setup: all dependencies present (cross libraries in $MINGW_PREFIX)"
