#!/usr/bin/env bash
# Builds the handheld program and runs it. Its screen is a window when there is a display;
# the keyboard stands in for the buttons (see README.md).
#
# Without a display it runs headless: unless SKARNFELD_SIM_BUTTONS names a script of its own,
# it plays the demo in game/demo_buttons.txt on the virtual clock (a few seconds) and saves
# some frames as pictures in build/game-frames/.
#
# With --desktop it builds the desktop program instead (the 32-bit Windows one, and where this
# machine cannot execute 32-bit programs also the same program for 64-bit Windows) and runs it
# under Wine in build/game-desktop-<kind>/game/, next to the game's data files. Without a
# display it runs for a few seconds in a virtual one and is then asked to close.
#
# Installs what the chosen program needs, and only that. SKARNFELD_JOBS sets how many compile
# jobs run at once (every core without it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SKARNFELD_JOBS:-$(nproc)}
if [ "${1:-}" = "--desktop" ]; then
  bash "$root/scripts/setup-machine.sh" desktop
else
  bash "$root/scripts/setup-machine.sh" game
fi
cmake -S "$root" -B "$root/build/game" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNFELD_TESTS=OFF >/dev/null

run_desktop() {
  # shellcheck source=lib/machine-kind.sh
  source "$root/scripts/lib/machine-kind.sh"
  # shellcheck source=lib/test-steps.sh
  source "$root/scripts/lib/test-steps.sh"
  # The game's data files come from the generator, which runs on this machine.
  cmake --build "$root/build/game" -j"$jobs" --target skarnfeld_game_data
  local kind=win32 toolchain=mingw-i686-toolchain.cmake
  if ! runs_32bit_programs; then
    cmake -S "$root" -B "$root/build/game-desktop-win32" -DCMAKE_BUILD_TYPE=Release \
      -DSKARNFELD_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" >/dev/null
    cmake --build "$root/build/game-desktop-win32" -j"$jobs" --target skarnfeld-win32
    echo "run-game: this machine cannot execute 32-bit programs: the 32-bit skarnfeld-win32.exe" \
         "is built in build/game-desktop-win32/game/; the same program built for 64-bit Windows" \
         "runs under Wine's 64-bit loader"
    kind=win64 toolchain=mingw-x86_64-toolchain.cmake
  fi
  local build="$root/build/game-desktop-$kind"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARNFELD_TESTS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" >/dev/null
  cmake --build "$build" -j"$jobs" --target skarnfeld-win32
  local folder="$build/game" file
  for file in "$root"/build/game/game/*.bmp "$root"/build/game/game/*.wav \
              "$root"/build/game/game/*.mp3; do
    cp "$file" "$folder/"
  done
  # The highscore of earlier desktop runs stays.
  [ -f "$folder/hc.txt" ] || cp "$root/build/game/game/hc.txt" "$folder/"

  export SKARNFELD_WINEPREFIX="$build/wine"
  if [ -n "${DISPLAY:-}" ]; then
    with_wine "$kind" bash -c 'cd "$1" && "$2" "$3" ./skarnfeld-win32.exe' _ \
      "$folder" "$root/cmake/wine-run.sh" "$kind"
  else
    echo "run-game: no display; the desktop program runs for 5 seconds in a virtual one"
    with_xvfb with_wine "$kind" bash -c '
      cd "$1" && "$2" "$3" ./skarnfeld-win32.exe & program=$!
      sleep 5
      "$2" "$3" taskkill /im skarnfeld-win32.exe >/dev/null 2>&1
      wait "$program" && echo "run-game: the desktop program closed with status 0"' _ \
      "$folder" "$root/cmake/wine-run.sh" "$kind"
  fi
}

if [ "${1:-}" = "--desktop" ]; then
  shift
  run_desktop "$@"
  exit
fi

cmake --build "$root/build/game" -j"$jobs" --target skarnfeld-gp2x

if [ -z "${DISPLAY:-}" ] && [ -z "${SKARNFELD_SIM_BUTTONS:-}" ]; then
  frames="$root/build/game-frames"
  mkdir -p "$frames"
  export SKARNFELD_SIM_BUTTONS="$root/game/demo_buttons.txt"
  export SKARNFELD_SIM_CLOCK=${SKARNFELD_SIM_CLOCK:-1577836800}
  export SKARNFELD_SIM_DUMP_FRAMES=${SKARNFELD_SIM_DUMP_FRAMES:-93,590,700,900,1100,1270,1330}
  export SKARNFELD_SIM_DUMP_DIR=${SKARNFELD_SIM_DUMP_DIR:-$frames}
  echo "run-game: no display; playing game/demo_buttons.txt, frames go to $SKARNFELD_SIM_DUMP_DIR"
fi
exec "$root/build/game/game/skarnfeld-gp2x" "$@"
