#!/usr/bin/env bash
# Builds the program and its sounds and starts the simulation in the sounds'
# folder, where the script looks for its WAV files; arguments go to the program.
# Builds nothing else: no test, and no need of GoogleTest. JOBS=N builds N at a
# time (default: the cores).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh" run
jobs=${JOBS:-$(nproc)}
case $jobs in '' | *[!0-9]* | 0) echo "JOBS must be a number of at least 1, not '$jobs'" >&2; exit 2 ;; esac
dir=$here/build/release
# A build folder made by tools/test.sh keeps its tests (they are simply not
# built here); a new one is made without them.
if [ -f "$dir/CMakeCache.txt" ]; then
  cmake "$dir" >/dev/null
else
  cmake -S "$here" -B "$dir" -G Ninja -DKESMOOR_TESTS=OFF >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target kesmoor sounds
cd "$dir/sounds"
exec "$dir/sim/kesmoor" "$@"
