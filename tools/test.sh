#!/usr/bin/env bash
# Builds and runs every test: a normal build, then one under AddressSanitizer
# and UndefinedBehaviorSanitizer that also checks every fast road of the
# interpreter against its text road (KESMOOR_CACHE_CHECK: a road that gives
# another outcome stops the test with a report naming the road and the
# command). Installs the system packages it needs.
# Ends with one summary line per build, naming each test that failed and
# whether it ran out of time; the exit code is 0 only when every build
# passed every test.
#
#   JOBS=N bash tools/test.sh     builds and runs N at a time (default: the cores)
#   KESMOOR_TIME_FACTOR=N ...     stretches the tests' bounds in seconds for a
#                                 slow or crowded machine (tests/CMakeLists.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=${JOBS:-$(nproc)}
case $jobs in '' | *[!0-9]* | 0) echo "JOBS must be a number of at least 1, not '$jobs'" >&2; exit 2 ;; esac

# The builds, in order, each with the settings of its build folder
# build/NAME. Another build is one more name and one more line.
variants=(release asan)
declare -A variant_flags=(
  [release]=""
  [asan]="-DKESMOOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DKESMOOR_CACHE_CHECK=ON"
)

# The failed tests of one run, from its ctest output ($1) and its test log
# ($2), as "name (failed)" or "name (time-out)", joined by commas. A test
# ran out of time when ctest stopped it, or when it said so itself with a
# line holding "time-out:" (the script cases and the fuzz replays count
# their CPU time).
failed_tests() {
  awk -v logfile="$2" '
    BEGIN {
      while ((getline line < logfile) > 0) {
        if (match(line, /^[0-9]+\/[0-9]+ Test: /)) name = substr(line, RLENGTH + 1)
        else if (line ~ /time-out:/ && name != "") timed[name] = 1
      }
    }
    /The following tests FAILED:/ { on = 1; next }
    on && /^[ \t]*[0-9]+ - / {
      sub(/^[ \t]*[0-9]+ - /, "")
      why = "failed"
      if (match($0, / \(Timeout\)/)) why = "time-out"
      n = $0; sub(/ \([^()]*\)$/, "", n)
      if (timed[n]) why = "time-out"
      out = out (out == "" ? "" : ", ") n " (" why ")"
      next
    }
    on && !/^[ \t]*[0-9]+ - / { on = 0 }
    END { print out }
  ' "$1"
}

summary=()
status=0
for variant in "${variants[@]}"; do
  dir=build/$variant
  read -r -a flags <<<"${variant_flags[$variant]}"
  if ! cmake -S . -B "$dir" -G Ninja -DKESMOOR_TESTS=ON "${flags[@]}" >/dev/null ||
     ! cmake --build "$dir" -j "$jobs"; then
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
    line="$variant: $total tests run, $failed failed"
    if [ "$failed" -ne 0 ]; then
      line+=": $(failed_tests "$log" "$dir/Testing/Temporary/LastTest.log")"
    fi
    summary+=("$line")
  else
    summary+=("$variant: no test ran (ctest exit code $code)")
  fi
  [ "$code" -ne 0 ] && status=1
done
echo
printf '%s\n' "${summary[@]}"
exit "$status"
