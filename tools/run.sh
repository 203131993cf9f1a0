#!/usr/bin/env bash
# Builds the program and its sounds and starts the simulation in the sounds'
# folder, where the script looks for its WAV files; arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja >/dev/null
cmake --build "$here/build/release" -j "$(nproc)" --target kesmoor sounds
cd "$here/build/release/sounds"
exec "$here/build/release/sim/kesmoor" "$@"
