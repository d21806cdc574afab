# Sourced by scripts/test-all.sh: timing of its steps, ctest runs, and the Wine and Xvfb
# sessions around the desktop tests.

step_times=()

# The processor time the whole machine has spent working, in clock ticks: a step's difference
# counts what the step cost on every core, its daemons (Xvfb, wineserver) included.
machine_cpu_ticks() {
  local cpu user nice system idle iowait irq softirq steal rest
  read -r cpu user nice system idle iowait irq softirq steal rest </proc/stat
  echo $((user + nice + system + irq + softirq + steal))
}

# timed_step <name> command...: runs one step and keeps its wall and processor time for
# print_step_times.
timed_step() {
  local name=$1 start cpu_start status=0
  shift
  echo "== $name"
  start=$(date +%s)
  cpu_start=$(machine_cpu_ticks)
  "$@" || status=$?
  step_times+=("$(printf '%6d s %7d s CPU  %s%s' "$(( $(date +%s) - start ))" \
    "$(( ($(machine_cpu_ticks) - cpu_start) / $(getconf CLK_TCK) ))" "$name" \
    "$([ $status -eq 0 ] || echo '  (failed)')")")
  return $status
}

print_step_times() {
  echo "== time of each step (wall, and processor time on all cores)"
  printf '%s\n' "${step_times[@]}"
}

# native_asset_generator: the asset generator that the native handheld build made, or nothing
# when there is none; a cross build handed nothing builds one of its own
# (cmake/AssetGenerator.cmake).
native_asset_generator() {
  local generator="$root/build/handheld-tests/tools/asset_generator/skarnfeld_asset_generator"
  if [ -x "$generator" ]; then echo "$generator"; fi
}

# run_ctest <build folder> <label>: all tests of one build in parallel; the passing tests'
# lines are left out, failures keep their output, and ctest's summary ends the listing.
run_ctest() {
  local status=0
  run_ctest_quietly "$1" || status=$?
  echo "== ctest summary, $2: $(ctest_summary_of "$1/ctest.log")"
  return $status
}

# run_ctest_quietly <build folder>: run_ctest without its summary line; the log is ctest.log in
# the build folder.
run_ctest_quietly() {
  local build log status=0
  # Absolute, so that the log written from inside the folder is the one read afterwards.
  build=$(cd "$1" && pwd) || return 1
  log="$build/ctest.log"
  (cd "$build" && ctest --output-on-failure -j"$jobs" >"$log" 2>&1) || status=$?
  grep -v -E '^ *Start +[0-9]+:|^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$log" | sed '/^$/N;/^\n$/D'
  return $status
}

ctest_summary_of() {
  grep -E 'tests passed' "$1" || echo "no summary (see $1)"
}

# run_desktop_ctest <build folder> <label>: run_ctest, then the failed tests once more, one at a
# time. Under a heavily loaded machine Wine now and then fails to start a test program at all
# (no output, a fraction of a second); a test that fails again is a failure. The re-run tests
# are named, and the summary line counts those that passed only the second time, so that
# flakiness stays visible.
run_desktop_ctest() {
  local build=$1 label=$2 total failed_again rerun
  if run_ctest_quietly "$build"; then
    echo "== ctest summary, $label: $(ctest_summary_of "$build/ctest.log")"
    return 0
  fi
  total=$(sed -n -E 's/.* tests failed out of ([0-9]+).*/\1/p' "$build/ctest.log")
  echo "== re-running the failed tests of $label once, one at a time"
  (cd "$build" && ctest --rerun-failed --output-on-failure) >"$build/ctest-rerun.log" 2>&1
  local status=$?
  grep -E 'Test +#[0-9]+:' "$build/ctest-rerun.log"
  [ $status -eq 0 ] || cat "$build/ctest-rerun.log"
  rerun=$(grep -c -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+:' "$build/ctest-rerun.log")
  failed_again=$(sed -n -E 's/.* ([0-9]+) tests failed out of .*/\1/p' "$build/ctest-rerun.log")
  if [ -z "$total" ] || [ -z "$failed_again" ]; then
    echo "== ctest summary, $label: no summary (see $build/ctest.log and ctest-rerun.log)"
    return 1
  fi
  echo "== ctest summary, $label: $(( (total - failed_again) * 100 / total ))% tests passed," \
       "$failed_again tests failed out of $total, $(( rerun - failed_again )) passed on re-run"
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

# with_helper <name> <helper> [argument...] -- command...: runs the helper beside the command:
# waits for the helper's "ready" line, runs the command, then stops the helper.
with_helper() {
  local name=$1 fifo pid ready status=0
  local -a helper=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    helper+=("$1")
    shift
  done
  shift
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/skarnfeld-helper.XXXXXX")
  mkfifo "$fifo" || return
  "${helper[@]}" >"$fifo" &
  pid=$!
  read -r ready <"$fifo" || ready=""
  rm -f "$fifo"
  if [ "${ready%$'\r'}" != ready ]; then  # a Windows program ends its lines with CR LF
    echo "$name did not start"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  "$@" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return $status
}

# with_window_states <keeper> command...: the window-state keeper (tools/window_state_keeper)
# watches the display in DISPLAY while the command runs. The display has no window manager,
# and without one Wine waits two seconds for each window it shows again.
with_window_states() {
  local keeper=$1
  shift
  with_helper "the window-state keeper" "$keeper" -- "$@"
}

# with_desktop_held <win32|win64> <holder> command...: the desktop holder
# (tests/support/desktop) stays on the Wine session's desktop while the command runs. Wine ends
# the desktop's process when no program uses it and starts it again for the next program: test
# programs that ran one at a time each paid for a start, and starts racing one another kept
# test programs waiting for many seconds.
with_desktop_held() {
  local kind=$1 holder=$2
  shift 2
  with_helper "the desktop holder" "$root/cmake/wine-run.sh" "$kind" "$holder" -- "$@"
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
