#!/usr/bin/env bash
# Runs one Windows program under Wine with a private prefix and no Wine chatter.
# scripts/test-all.sh starts a persistent wineserver for the prefix before the tests.
export WINEPREFIX=${SKARNFELD_WINEPREFIX:-${HOME}/.cache/skarnfeld-wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
