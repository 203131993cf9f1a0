#!/usr/bin/env bash
# Builds and runs every test: a normal build, then one under AddressSanitizer
# and UndefinedBehaviorSanitizer. Installs the system packages it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)
for variant in release asan; do
  dir=build/$variant
  flags=()
  [ "$variant" = asan ] && flags=(-DKESMOOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests: $variant"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
done
