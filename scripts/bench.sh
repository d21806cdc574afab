#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, each ending with a table of ratios:
# - grid paths: the grid path command against Boost Graph's A* on 256 x 256 grids (time);
# - 2D drawing: the handheld's blits, rotation and collision against SDL 1.2 and SDL_gfx (time);
# - pack extraction: a lookup against bare LZO plus write (time, then instructions counted by
#   callgrind);
# - shadow edges: a 20,000-triangle part's first shadow edges against comparing every pair
#   (time);
# - the simulated display: instructions a frame shown in its 2x window against a budget
#   (callgrind, on a virtual X display).
# Extra arguments go to the timing programs, e.g. --benchmark_filter=Keyed; without any,
# each case runs five times in shuffled order and its median counts.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKARNFELD_BENCH_DIR:-$root/build-bench}"
bash "$root/scripts/setup-machine.sh" tools
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARNFELD_BENCHMARKS=ON \
  -DSKARNFELD_TESTS=OFF >/dev/null
cmake --build "$build" --target grid_path_bench surface_bench pack_bench shadow_edges_bench \
  skarnfeld-gp2x -j4

arguments=("$@")
if [ ${#arguments[@]} -eq 0 ]; then
  arguments=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
    --benchmark_report_aggregates_only=true)
fi
echo "== grid paths"
"$build/bench/grid_path_bench" "${arguments[@]}"
echo "== 2D drawing"
SKARNFELD_SIM_DISPLAY=none "$build/bench/surface_bench" "${arguments[@]}"
echo  # the simulated handheld's last line has no line end
echo "== pack extraction"
"$build/bench/pack_bench" "${arguments[@]}"
echo
bash "$root/bench/pack_instructions.sh" "$build/bench/pack_bench"
echo
echo "== shadow edges"
"$build/bench/shadow_edges_bench" "${arguments[@]}"
echo
echo "== the simulated display"
bash "$root/bench/window_frame_cost.sh" "$build/game/skarnfeld-gp2x"
