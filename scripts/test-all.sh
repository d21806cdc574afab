#!/usr/bin/env bash
# Builds both deliverables and runs all their tests: the handheld build natively with
# AddressSanitizer and UndefinedBehaviorSanitizer, the desktop build cross-compiled and run
# under Wine. Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/scripts/setup-machine.sh"

status=0

echo "== handheld build: tests with sanitizers"
cmake -S "$root" -B "$root/build/handheld-tests" -DCMAKE_BUILD_TYPE=Debug \
  -DSKARNFELD_SANITIZE=ON -DSKARNFELD_BENCHMARKS=ON >/dev/null
cmake --build "$root/build/handheld-tests" -j"$jobs"
(cd "$root/build/handheld-tests" && \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$jobs") || status=1

echo "== desktop build: tests under Wine"
cmake -S "$root" -B "$root/build/desktop-tests" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686-toolchain.cmake" >/dev/null
cmake --build "$root/build/desktop-tests" -j"$jobs"
export WINEPREFIX=${SKARNFELD_WINEPREFIX:-$HOME/.cache/skarnfeld-wine} WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# A persistent server keeps each test from paying Wine's start-up; the warm-up keeps the
# first test from inheriting the pipes of Wine's own services.
mkdir -p "$WINEPREFIX"
wineserver -p 2>/dev/null || true  # already running is fine
wine wineboot >/dev/null 2>&1 </dev/null || true
(cd "$root/build/desktop-tests" && ctest --output-on-failure -j"$jobs") || status=1
wineserver -k || true

echo "== fuzz targets: clang build and a short run of each reader on its seeds"
mkdir -p "$root/build/fuzz"
for target in bmp_reader_fuzzer png_reader_fuzzer pack_archive_fuzzer; do
  if bash "$root/scripts/fuzz.sh" "$target" 20 >"$root/build/fuzz/$target.log" 2>&1; then
    grep '^stat::number_of_executed_units' "$root/build/fuzz/$target.log" | sed "s/^/$target /"
  else
    status=1
    tail -n 40 "$root/build/fuzz/$target.log"
  fi
done

exit $status
