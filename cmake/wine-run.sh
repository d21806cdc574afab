#!/usr/bin/env bash
# Runs one Windows program under Wine with a private prefix and no Wine chatter:
#   wine-run.sh <win32|win64> program [arguments...]
# SKARNFELD_DLL_OVERRIDES adds Wine DLL overrides for the run, e.g. "dinput,dsound=" to run a
# program on a system without those libraries.
# win32 goes through the wine launcher (the 32-bit loader); win64 starts Wine's 64-bit loader
# directly, since the launcher picks the 32-bit loader whenever that file exists, even on a
# machine that cannot run it. Each kind has its own prefix; scripts/test-all.sh starts a
# persistent wineserver for it before the tests.
set -euo pipefail
kind=${1:?usage: wine-run.sh <win32|win64> program [arguments...]}
shift
case $kind in
  win32) loader=wine ;;
  win64) loader=/usr/lib/wine/wine64 ;;
  *) echo "wine-run.sh: unknown kind $kind" >&2; exit 2 ;;
esac
export WINEPREFIX=${SKARNFELD_WINEPREFIX:-${HOME}/.cache/skarnfeld-wine-$kind}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=${SKARNFELD_DLL_OVERRIDES:+;$SKARNFELD_DLL_OVERRIDES}"
exec "$loader" "$@"
