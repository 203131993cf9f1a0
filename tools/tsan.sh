#!/usr/bin/env bash
# The terminal and sound tests under ThreadSanitizer: builds only what they
# run (in build/tsan) and runs them; every report of a program goes to a
# log file of its own (a program in a tmux pane has no standard error the
# test sees), and any such file fails the run.
# Usage: tools/tsan.sh [CTEST_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/tsan
jobs=${JOBS:-4}

cmake -S "$root" -B "$build" -G Ninja -DKESMOOR_TSAN=ON >/dev/null
cmake --build "$build" -j "$jobs" --target kesmoor oxrun oxswrite console_demo sim_virtual wavgen sounds

logs=$build/tsan-logs
rm -rf "$logs"
mkdir -p "$logs"
export TSAN_OPTIONS="log_path=$logs/report second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
status=0
(cd "$build" && ctest -j "$jobs" -R '^(terminal_|sounds_)' --output-on-failure "$@") || status=$?
if compgen -G "$logs/report*" >/dev/null; then
  echo "ThreadSanitizer reports:" >&2
  cat "$logs"/report* >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "tsan: the terminal and sound tests ran without a report"
exit "$status"
