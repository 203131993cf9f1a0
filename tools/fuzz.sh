#!/usr/bin/env bash
# Long fuzzing runs, outside CI. Builds the libFuzzer targets with clang in
# build/fuzz and runs one of them on a working corpus in build/fuzz/work.
#
#   tools/fuzz.sh build               build every target
#   tools/fuzz.sh run TARGET SECONDS  fuzz TARGET (lists expr readers eval ...)
#                                     from the stored corpus and the seeds
#   tools/fuzz.sh seeds TARGET        write the seeds into build/fuzz/seeds/TARGET
#   tools/fuzz.sh merge TARGET        minimise the working corpus into
#                                     tests/fuzz/corpus/TARGET (-merge=1)
#
# Findings are written to build/fuzz/findings/TARGET. Keep each fixed one's
# minimised input in tests/fuzz/regress/TARGET. The scripts of the test tables
# (tests/scripts/*.oxt) and the simulation's script are the seeds of the
# script targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/fuzz
jobs=${FUZZ_JOBS:-4}
export ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=1024:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1

build_all() {
  bash tools/deps.sh fuzz
  CXX=clang++ cmake -S . -B "$build" -G Ninja -DKESMOOR_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
  targets=$(sed -n 's/^set(fuzz_targets \(.*\))$/\1/p' tests/fuzz/CMakeLists.txt | tr ' ' '\n' | grep -v '^[0-9]*$')
  cmake --build "$build" -j "$jobs" --target $(printf 'fuzz_%s ' $targets)
}

# The script part of every case of the test tables, one file per case.
table_scripts() {
  local out=$1
  mkdir -p "$out"
  awk -v out="$out" '
    /^=== / { if (f) close(f); n++; name = FILENAME; sub(/.*\//, "", name); f = sprintf("%s/%s-%04d", out, name, n); inscript = 1; printf "" > f; next }
    /^--- / { inscript = 0; next }
    inscript { print >> f }
  ' tests/scripts/*.oxt
  find "$out" -type f -empty -delete
}

# The simulation's script pieces, and the whole script joined, once they exist.
sim_scripts() {
  local out=$1
  mkdir -p "$out"
  for f in sim/*.ox; do [ -f "$f" ] && cp "$f" "$out/" && cat "$f" >> "$out/whole"; done
  return 0
}

seeds() {
  local target=$1
  local dir=$build/seeds/$target
  rm -rf "$dir"; mkdir -p "$dir"
  case $target in
    eval|lists) table_scripts "$dir/tables"; sim_scripts "$dir/sim" ;;
    mpp)
      # The first byte is the evaluate flag: on, as the program runs.
      table_scripts "$dir/plain"; sim_scripts "$dir/plain"
      mkdir -p "$dir/flagged"
      for f in "$dir"/plain/*; do { printf '\001'; cat "$f"; } > "$dir/flagged/${f##*/}"; done
      rm -rf "$dir/plain" ;;
  esac
}

run() {
  local target=$1 seconds=$2
  local bin=$build/tests/fuzz/fuzz_$target
  [ -x "$bin" ] || build_all
  seeds "$target"
  local work=$build/work/$target findings=$build/findings/$target/
  mkdir -p "$work" "$findings"
  local from=()
  for d in "$root/tests/fuzz/corpus/$target" "$root/tests/fuzz/regress/$target" "$build/seeds/$target"; do
    [ -d "$d" ] && from+=("$d")
  done
  # Absolute paths throughout: the harness changes into its scratch folder.
  "$bin" "$work" "${from[@]}" -dict="$root/tests/fuzz/oxlin.dict" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=5 -max_len=4096 \
    -artifact_prefix="$findings" -close_fd_mask=2 -print_final_stats=1
}

merge() {
  local target=$1
  local bin=$build/tests/fuzz/fuzz_$target
  local dest=$root/tests/fuzz/corpus/$target fresh=$build/merged/$target
  rm -rf "$fresh"; mkdir -p "$fresh"
  local from=("$build/work/$target")
  [ -d "$dest" ] && from+=("$dest")
  "$bin" -merge=1 "$fresh" "${from[@]}" -rss_limit_mb=2048 -timeout=5 -max_len=4096 -close_fd_mask=2
  rm -rf "$dest"; mkdir -p "$dest"; cp "$fresh"/* "$dest"/
}

case ${1:-} in
  build) build_all ;;
  seeds) seeds "$2"; echo "$build/seeds/$2" ;;
  run) run "$2" "$3" ;;
  merge) merge "$2" ;;
  *) sed -n '2,15p' "$0"; exit 2 ;;
esac
