#!/usr/bin/env bash
# Builds the handheld program and runs it. Its screen is a window when there is a display;
# the keyboard stands in for the buttons (see README.md).
#
# Without a display it runs headless: unless SKARNFELD_SIM_BUTTONS names a script of its own,
# it plays the demo in game/demo_buttons.txt on the virtual clock (a few seconds) and saves
# some frames as pictures in build/game-frames/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-machine.sh"
cmake -S "$root" -B "$root/build/game" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNFELD_TESTS=OFF >/dev/null
cmake --build "$root/build/game" -j"$(nproc)" --target skarnfeld-gp2x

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
