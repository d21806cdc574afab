# shellcheck shell=bash
# Sourced by scripts/test-all.sh after test-steps.sh: the handheld program built for ARM
# (Debian's armel) and the handheld suite built for ARM and run here under qemu-arm. Uses the
# sourcing script's root and jobs.
# shellcheck disable=SC2154

# arm_build_and_tests: one armel build at -O2 of the program on the real handheld's hardware
# layer, which is checked, not run (only a handheld runs it), and of the handheld suite over
# the simulated handheld, run under qemu-arm with each test program one CTest test. The game's
# data files come from the native handheld build's generator when there is one (the generator
# is a tool of this machine: cmake/AssetGenerator.cmake).
arm_build_and_tests() {
  local build="$root/build/arm" status=0
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/armel-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DSKARNFELD_HANDHELD_HARDWARE=device \
    -DSKARNFELD_HOST_ASSET_GENERATOR="$(native_asset_generator)" >/dev/null &&
    cmake --build "$build" -j"$jobs" || return 1
  check_arm_program "$build/game/skarnfeld-gp2x" || status=1
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run_ctest "$build" "ARM handheld (qemu-arm)" ||
    status=1
  return $status
}

# check_arm_program <program>: fails unless the file is a 32-bit ARM EABI (version 5,
# soft-float) program for armel's loader that carries the C++ run-time, zlib, libpng and LZO
# itself; names the shared libraries it still needs.
check_arm_program() {
  local program=$1 header needed fact
  header=$(LC_ALL=C readelf --file-header --program-headers "$program") || return
  needed=$(LC_ALL=C readelf --dynamic "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p') ||
    return
  for fact in 'Class: *ELF32' 'Machine: *ARM' 'Flags: .*Version5 EABI, soft-float ABI' \
              'Type: *(EXEC|DYN)' 'Requesting program interpreter: /lib/ld-linux\.so\.3'; do
    if ! grep -q -E "$fact" <<<"$header"; then
      echo "$program is no ARM EABI soft-float program: no '$fact' in its header"
      return 1
    fi
  done
  if grep -E '^lib(stdc\+\+|gcc_s|z|png16|lzo2)\.so' <<<"$needed"; then
    echo "$program needs the libraries above, which it should carry"
    return 1
  fi
  echo "ARM program $program: ELF32 ARM, EABI version 5, soft-float; shared libraries:" \
       "$(tr '\n' ' ' <<<"$needed")"
}
