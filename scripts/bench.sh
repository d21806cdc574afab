#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them. Extra arguments go to the benchmark programs,
# e.g. --benchmark_filter=Keyed. The 2D drawing's last table gives engine time / SDL time for
# each case; the pack extraction's gives lookup time / bare LZO plus write.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKARNFELD_BENCH_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARNFELD_BENCHMARKS=ON \
  -DSKARNFELD_TESTS=OFF >/dev/null
cmake --build "$build" --target surface_bench pack_bench -j4
SKARNFELD_SIM_DISPLAY=none "$build/bench/surface_bench" "$@"
"$build/bench/pack_bench" "$@"
