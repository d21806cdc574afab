#!/usr/bin/env bash
# What a frame of the simulated handheld costs when it is shown in its 2x window, in
# instructions counted by callgrind: the game plays its demo (game/demo_buttons.txt, title,
# one game, game over) on the virtual clock, in a window on a virtual X display of its own
# (24-bit, as desktops are). Prints the display's cost a frame (taking the frame and drawing
# it into the window, SDL's flip included) against the budget of 1,000,000 instructions, and
# the whole process's cost a frame, averaged over the run with its start-up.
#
# Usage: window_frame_cost.sh <skarnfeld-gp2x program>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "$1")
budget=1000000
# shellcheck source=../scripts/lib/test-steps.sh
source "$root/scripts/lib/test-steps.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/skarnfeld-frame-cost.XXXXXX")
trap 'rm -rf "$work"' EXIT

play_demo() {
  SKARNFELD_SIM_DISPLAY=window SKARNFELD_SIM_BUTTONS="$root/game/demo_buttons.txt" \
    SKARNFELD_SIM_CLOCK=1577836800 SDL_AUDIODRIVER=dummy \
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$game" \
    >"$work/game.log" 2>&1
}
with_xvfb play_demo || { tail -n 20 "$work/game.log"; exit 1; }

# Calls of the functions whose names match the pattern: callgrind names a function once in
# full, then by its number.
calls_of() {
  awk -v pattern="$1" '
    /^c?fn=\(/ {
      lp = index($0, "("); rp = index($0, ")")
      id = substr($0, lp + 1, rp - lp - 1); name = substr($0, rp + 2)
      if (name != "") names[id] = name
      if ($0 ~ /^cfn=/) callee = id
      next
    }
    /^calls=/ { split(substr($0, 7), n, " "); if (names[callee] ~ pattern) total += n[1] }
    END { print total + 0 }' "$work/callgrind.out"
}

# Inclusive instructions of the function matching the pattern, or the whole run's.
instructions_of() {
  callgrind_annotate --inclusive=yes "$work/callgrind.out" 2>/dev/null |
    grep -E "$1" | head -n 1 | awk '{ gsub(",", "", $1); print $1 }'
}

frames=$(calls_of '^gp2x::sim::PresentFrame\(')
display=$(instructions_of 'gp2x::sim::PresentFrame\(')
whole=$(instructions_of 'PROGRAM TOTALS')
[ "$frames" -gt 0 ] || { echo "no frame was presented"; exit 1; }
awk -v frames="$frames" -v display="$display" -v whole="$whole" -v budget="$budget" 'BEGIN {
  printf "frames presented: %d\n", frames
  printf "%-40s %14s %14s %8s\n", "case", "instructions", "budget", "ratio"
  printf "%-40s %14.0f %14.0f %8.2f\n", "frame shown in the 2x window", display / frames,
         budget, display / frames / budget
  printf "%-40s %14.0f\n", "whole process a frame (with start-up)", whole / frames
}'
