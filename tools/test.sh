#!/usr/bin/env bash
# Builds and runs every test: a normal build, then one under AddressSanitizer
# and UndefinedBehaviorSanitizer. Installs the system packages it needs.
# Ends with one summary line per build; the exit code is 0 only when both
# builds passed every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)
summary=()
status=0
for variant in release asan; do
  dir=build/$variant
  flags=()
  [ "$variant" = asan ] && flags=(-DKESMOOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  if ! cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null || ! cmake --build "$dir" -j "$jobs"; then
    summary+=("$variant: the build failed")
    status=1
    continue
  fi
  echo "== tests: $variant"
  log=$dir/ctest-summary.log
  set +e
  # Under the sanitizers the first undefined-behaviour report ends the
  # program, with its stack, so it fails the test that met it.
  (cd "$dir" && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j "$jobs") |
    tee "$log"
  code=${PIPESTATUS[0]}
  set -e
  # ctest's own count: "NN% tests passed, F tests failed out of T".
  counts=$(sed -n 's/.* \([0-9][0-9]*\) tests\{0,1\} failed out of \([0-9][0-9]*\).*/\2 \1/p' "$log" | tail -n 1)
  if [ -n "$counts" ]; then
    read -r total failed <<<"$counts"
    summary+=("$variant: $total tests run, $failed failed")
  else
    summary+=("$variant: no test ran (ctest exit code $code)")
  fi
  [ "$code" -ne 0 ] && status=1
done
echo
printf '%s\n' "${summary[@]}"
exit "$status"
