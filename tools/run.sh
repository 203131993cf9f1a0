#!/usr/bin/env bash
# Builds the program and starts the simulation; arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja >/dev/null
cmake --build "$here/build/release" -j "$(nproc)" --target kesmoor
exec "$here/build/release/sim/kesmoor" "$@"
