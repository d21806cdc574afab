#!/usr/bin/env bash
# Builds both deliverables and runs all their tests: the handheld build natively with
# AddressSanitizer and UndefinedBehaviorSanitizer, the desktop build cross-compiled and run
# under Wine (on a machine that cannot execute 32-bit programs, the same desktop code built for
# 64-bit Windows under Wine's 64-bit loader), the handheld program and suite built for ARM (the
# suite optimised, without sanitizers, run under qemu-arm), then a short run of each fuzz target.
# Installs what is missing first. Prints the time of each step at the end. SKARNFELD_JOBS sets
# how many compile jobs and tests run at once (every core without it).
#
# The steps run as functions under `||`, where bash ignores `set -e`: every step chains its
# commands with && so that a failed build never goes on to test stale binaries.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/machine-kind.sh
source "$root/scripts/lib/machine-kind.sh"
# shellcheck source=lib/test-steps.sh
source "$root/scripts/lib/test-steps.sh"
# shellcheck source=lib/arm-steps.sh
source "$root/scripts/lib/arm-steps.sh"
jobs=${SKARNFELD_JOBS:-$(nproc)}
status=0

timed_step "set-up" bash "$root/scripts/setup-machine.sh" all

handheld_tests() {
  local build="$root/build/handheld-tests"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DSKARNFELD_SANITIZE=ON -DSKARNFELD_BENCHMARKS=ON >/dev/null &&
    cmake --build "$build" -j"$jobs" &&
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run_ctest "$build" handheld
}

# desktop_build <kind> <toolchain> [target...]: configures and builds the desktop code for one
# Windows kind, every target or only those named; the whole game's desktop run takes its data
# files from the handheld build's game folder, and the build runs that build's asset generator.
desktop_build() {
  local kind=$1 toolchain=$2
  shift 2
  cmake -S "$root" -B "$root/build/desktop-tests-$kind" -DCMAKE_BUILD_TYPE=Release \
    -DSKARNFELD_DESKTOP_GAME_DATA_DIR="$root/build/handheld-tests/game" \
    -DSKARNFELD_HOST_ASSET_GENERATOR="$(native_asset_generator)" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" >/dev/null &&
    cmake --build "$root/build/desktop-tests-$kind" -j"$jobs" ${1:+--target "$@"}
}

# desktop_tests <kind>: runs one desktop build's tests under Wine, in a prefix of its own and
# under an Xvfb of its own for the tests that open windows, with the handheld build's
# window-state keeper standing in for a window manager and the desktop held up between tests.
# The display comes first: Wine's desktop process, started by the prefix's warm-up, keeps the
# display it was started with, and without one no test program can open a window.
desktop_tests() {
  local kind=$1
  local build="$root/build/desktop-tests-$kind"
  export SKARNFELD_WINEPREFIX="$root/build/wine-$kind"
  with_xvfb with_window_states \
    "$root/build/handheld-tests/tools/window_state_keeper/skarnfeld_window_state_keeper" \
    with_wine "$kind" \
    with_desktop_held "$kind" "$build/tests/support/desktop/desktop_session_holder.exe" \
    run_desktop_ctest "$build" "desktop ($kind)"
}

timed_step "handheld build and tests" handheld_tests || status=1

# The 32-bit program is the deliverable: it is always built, so its compile errors fail the run.
# Its tests are built only where they can run; elsewhere the 64-bit build of the same code is
# tested, and building the 32-bit tests too would only double the compile time.
if runs_32bit_programs; then
  echo "== desktop tests: 32-bit Windows build under 32-bit Wine (this machine runs 32-bit programs)"
  timed_step "desktop build (32-bit Windows)" desktop_build win32 mingw-i686-toolchain.cmake || status=1
  timed_step "desktop tests (32-bit Wine)" desktop_tests win32 || status=1
else
  echo "== desktop tests: 64-bit Windows build under Wine's 64-bit loader" \
       "(this machine cannot execute 32-bit programs; the 32-bit program is compiled, not run)"
  timed_step "desktop program (32-bit Windows)" \
    desktop_build win32 mingw-i686-toolchain.cmake skarnfeld-win32 || status=1
  timed_step "desktop build (64-bit Windows)" desktop_build win64 mingw-x86_64-toolchain.cmake || status=1
  timed_step "desktop tests (64-bit Wine)" desktop_tests win64 || status=1
fi

# The handheld program for ARM, and the handheld suite built for ARM over the simulated
# handheld, optimised and without sanitizers, run under qemu-arm (scripts/lib/arm-steps.sh). A
# test must also hold without the sanitizers: their run-time changes timing, memory contents
# and the order of exit handlers, so a fault can hide under them. Here it must also hold on
# another processor: plain char is unsigned there, long and pointers are 32 bits, and floating
# point is done in software.
timed_step "ARM build and tests (armel, under qemu-arm)" arm_build_and_tests || status=1
timed_step "fuzz targets" run_fuzz_targets "$root" || status=1

print_step_times
exit $status
