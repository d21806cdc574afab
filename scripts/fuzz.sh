#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds:
#   scripts/fuzz.sh <target> <seconds> [options...]
# Builds with clang into build/fuzz (FUZZ_BUILD_DIR overrides), writes the seed files, and keeps
# the growing corpus in <build>/corpus/<target> and crashing inputs in <build>/artifacts/<target>.
# The exit status is libFuzzer's: 0 when no crash was found.
#   scripts/fuzz.sh --list
# names every target, one a line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(bmp_reader_fuzzer png_reader_fuzzer pack_archive_fuzzer ini_fuzzer line_reader_fuzzer
  channel_text_fuzzer pointercal_fuzzer net_datagram_fuzzer net_worker_fuzzer http_response_fuzzer
  ddd_binary_fuzzer ddd_text_fuzzer object_collection_fuzzer)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
target=${1:?usage: fuzz.sh <target> <seconds> [options...] (fuzz.sh --list names them)}
seconds=${2:?usage: fuzz.sh <target> <seconds> [options...]}
shift 2
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
if ! printf '%s\n' "${targets[@]}" | grep -qx "$target"; then
  echo "unknown fuzz target: $target" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKARNFELD_FUZZ=ON -DSKARNFELD_SANITIZE=ON -DSKARNFELD_TESTS=OFF >/dev/null
cmake --build "$build" --target "$target" image_seed_corpus files_seed_corpus net_seed_corpus \
  object_seed_corpus -j"${FUZZ_BUILD_JOBS:-4}" >/dev/null

seeds=$build/seeds
"$build/fuzz/image_seed_corpus" "$seeds"
"$build/fuzz/files_seed_corpus" "$seeds"
"$build/fuzz/net_seed_corpus" "$seeds"
"$build/fuzz/object_seed_corpus" "$seeds"
case $target in
  bmp_*) seed_dir=$seeds/bmp ;;
  png_*) seed_dir=$seeds/png ;;
  ddd_binary_*) seed_dir=$seeds/ddd_binary ;;
  ddd_text_*) seed_dir=$seeds/ddd_text ;;
  object_collection_*) seed_dir=$seeds/collection ;;
  *) seed_dir=$seeds/$target ;;
esac
mkdir -p "$seed_dir"
corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
exec "$build/fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$artifacts/" \
  -print_final_stats=1 "$@" "$corpus" "$seed_dir"
