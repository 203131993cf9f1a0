#!/usr/bin/env bash
# The sound generator writes the same bytes on every run: a second run into a
# scratch folder matches the build's sounds file for file.
set -euo pipefail
wavgen="$1" sounds="$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$wavgen" "$scratch"
count=0
for f in "$sounds"/*.wav; do
    cmp "$f" "$scratch/$(basename "$f")"
    count=$((count + 1))
done
[ "$(ls "$scratch" | wc -l)" -eq "$count" ] || { echo "file count differs"; exit 1; }
[ "$count" -eq 30 ] || { echo "expected 30 sound files, found $count"; exit 1; }
