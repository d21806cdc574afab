#!/usr/bin/env bash
# Instructions of one pack extraction against bare LZO plus write, counted by callgrind: each
# side runs a few extractions and then ten more, and the difference over ten is the cost of
# one, so start-up and the first extraction's buffers count for neither. Prints a table of
# lookup / bare for entries of 4 KB, 64 KB and 1 MB.
#
# Usage: pack_instructions.sh <pack_bench program>
set -euo pipefail
bench=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/skarnfeld-pack-instructions.XXXXXX")
trap 'rm -rf "$work"' EXIT
warm=2
more=10

# instructions <lookup|bare> <entry bytes> <extractions>
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$bench" --instructions "$1" "$2" "$3" >/dev/null 2>"$work/valgrind.log" ||
    { tail -n 20 "$work/valgrind.log" >&2; return 1; }
  awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

# one <lookup|bare> <entry bytes>: instructions of one extraction
one() {
  local before after
  before=$(instructions "$1" "$2" $warm)
  after=$(instructions "$1" "$2" $((warm + more)))
  echo $(((after - before) / more))
}

printf "%11s %16s %16s   %s\n" "entry bytes" "lookup instr." "bare instr." \
  "ratio (lookup / bare LZO plus write)"
for size in 4096 65536 1048576; do
  lookup=$(one lookup $size)
  bare=$(one bare $size)
  awk -v size=$size -v lookup="$lookup" -v bare="$bare" \
    'BEGIN { printf "%11d %16d %16d %7.3f\n", size, lookup, bare, lookup / bare }'
done
