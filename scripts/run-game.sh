#!/usr/bin/env bash
# Builds the handheld program and runs it. Without a display it runs headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-machine.sh"
cmake -S "$root" -B "$root/build/game" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNFELD_TESTS=OFF >/dev/null
cmake --build "$root/build/game" -j"$(nproc)" --target skarnfeld-gp2x
exec "$root/build/game/game/skarnfeld-gp2x" "$@"
