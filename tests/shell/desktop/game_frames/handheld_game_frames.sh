#!/usr/bin/env bash
# The handheld's part of the desktop frames test: plays the handheld build's game on its virtual
# clock with the buttons of handheld_buttons.txt and keeps the frames asked for as PNG pictures.
#   handheld_game_frames.sh <handheld game folder> <frames folder> <clock seconds> <frames> <highscore>
# The game runs from a copy of its folder with a highscore of its own, so that its title shows
# the same highscore as the desktop's run and the handheld build's own file is left alone.
set -euo pipefail
game=$1 frames=$2 clock=$3 list=$4 highscore=$5
here=$(cd "$(dirname "$0")" && pwd)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp "$game"/*.bmp "$game"/*.wav "$game"/*.mp3 "$game/skarnfeld-gp2x" "$run/"
printf '%s\r\n' "$highscore" >"$run/hc.txt"
rm -rf "$frames"
mkdir -p "$frames"
# Without "_" the game takes its own folder from /proc, not from the shell's variable.
env -u _ SKARNFELD_SIM_DISPLAY=none SDL_AUDIODRIVER=dummy SKARNFELD_SIM_SD_DIR="$run" \
  SKARNFELD_SIM_CLOCK="$clock" SKARNFELD_SIM_BUTTONS="$here/handheld_buttons.txt" \
  SKARNFELD_SIM_DUMP_FRAMES="$list" SKARNFELD_SIM_DUMP_DIR="$frames" \
  "$run/skarnfeld-gp2x" >"$run/output.txt" 2>&1 || { cat "$run/output.txt"; exit 1; }
for frame in ${list//,/ }; do
  picture=$(printf '%s/frame_%06d.png' "$frames" "$frame")
  [ -f "$picture" ] || { echo "the handheld's run did not reach frame $frame"; exit 1; }
done
echo "handheld frames $list in $frames"
