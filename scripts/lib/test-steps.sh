# Sourced by scripts/test-all.sh: timing of its steps, ctest runs, and the Wine and Xvfb
# sessions around the desktop tests.

step_times=()

# timed_step <name> command...: runs one step and keeps its time for print_step_times.
timed_step() {
  local name=$1 start status=0
  shift
  echo "== $name"
  start=$(date +%s)
  "$@" || status=$?
  step_times+=("$(printf '%6d s  %s%s' "$(( $(date +%s) - start ))" "$name" \
    "$([ $status -eq 0 ] || echo '  (failed)')")")
  return $status
}

print_step_times() {
  echo "== time of each step"
  printf '%s\n' "${step_times[@]}"
}

# run_ctest <build folder> <label>: all tests of one build in parallel; the passing tests'
# lines are left out, failures keep their output, and ctest's summary ends the listing.
run_ctest() {
  local build label=$2 log status=0
  # Absolute, so that the log written from inside the folder is the one read afterwards.
  build=$(cd "$1" && pwd) || return 1
  log="$build/ctest.log"
  (cd "$build" && ctest --output-on-failure -j"$jobs" >"$log" 2>&1) || status=$?
  grep -v -E '^ *Start +[0-9]+:|^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$log" | sed '/^$/N;/^\n$/D'
  echo "== ctest summary, $label: $(grep -E 'tests passed' "$log" || echo 'no summary (see $log)')"
  return $status
}

# run_desktop_ctest <build folder> <label>: run_ctest, then the failed tests once more, one at a
# time. Under a heavily loaded machine Wine now and then fails to start a test program at all
# (no output, a fraction of a second); a test that fails again is a failure. The re-run tests
# are named, so that a test that only passes the second time is seen.
run_desktop_ctest() {
  local build=$1 label=$2
  run_ctest "$build" "$label" && return 0
  echo "== re-running the failed tests of $label once, one at a time"
  (cd "$build" && ctest --rerun-failed --output-on-failure) >"$build/ctest-rerun.log" 2>&1
  local status=$?
  grep -E 'Test +#[0-9]+:' "$build/ctest-rerun.log"
  echo "== ctest summary, $label, re-run: $(grep -E 'tests passed' "$build/ctest-rerun.log" || echo 'no summary')"
  [ $status -eq 0 ] || cat "$build/ctest-rerun.log"
  return $status
}

# with_wine <win32|win64> command...: a persistent wineserver for the prefix in
# SKARNFELD_WINEPREFIX keeps each test from paying Wine's start-up; the warm-up creates the
# prefix and keeps the first test from inheriting the pipes of Wine's own services.
with_wine() {
  local kind=$1 status=0
  shift
  export WINEPREFIX=$SKARNFELD_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine's sound, music and movies play into an output that needs no sound card.
  export ALSA_CONFIG_PATH="$root/scripts/lib/alsa-null.conf"
  mkdir -p "$WINEPREFIX" || return
  wineserver -p 2>/dev/null || true  # already running is fine
  "$root/cmake/wine-run.sh" "$kind" wineboot >/dev/null 2>&1 </dev/null || true
  "$@" || status=$?
  wineserver -k 2>/dev/null || true
  return $status
}

# with_xvfb command...: a virtual X display of its own for the command, stopped afterwards.
with_xvfb() {
  local fifo display pid status=0
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/skarnfeld-xvfb.XXXXXX")
  mkfifo "$fifo" || return
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pid=$!
  read -r display <"$fifo" || display=""
  rm -f "$fifo"
  if [ -z "$display" ]; then
    echo "Xvfb did not start"
    return 1
  fi
  DISPLAY=":$display" "$@" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return $status
}

# run_fuzz_targets <root>: builds every libFuzzer target with clang and runs each briefly on
# its seeds: long enough to show that it builds, starts and gets through its seeds, short
# enough that many targets keep the run quick (the long runs are fuzz.sh's own).
run_fuzz_targets() {
  local root=$1 target status=0
  mkdir -p "$root/build/fuzz" || return
  for target in $(bash "$root/scripts/fuzz.sh" --list); do
    if bash "$root/scripts/fuzz.sh" "$target" 10 >"$root/build/fuzz/$target.log" 2>&1; then
      grep '^stat::number_of_executed_units' "$root/build/fuzz/$target.log" | sed "s/^/$target /"
    else
      status=1
      tail -n 40 "$root/build/fuzz/$target.log"
    fi
  done
  return $status
}
