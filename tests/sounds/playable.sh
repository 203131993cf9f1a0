#!/usr/bin/env bash
# play_wav answers 1 for every generated sound; in record mode the sound layer
# reads and checks each file as it would before playing it.
set -euo pipefail
oxrun="$1" sounds="$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
script="$scratch/play.ox"
: >"$script"
for f in "$sounds"/*.wav; do
    printf 'puts "[play_wav {%s}] %s"\n' "$f" "$(basename "$f")" >>"$script"
done
out=$(cd "$scratch" && KESMOOR_SOUND_TEST=record:"$scratch/record.log" "$oxrun" "$script")
echo "$out"
bad=$(echo "$out" | grep -vc '^1 ' || true)
[ "$(echo "$out" | grep -c '^1 ')" -eq 30 ] && [ "$bad" -eq 0 ]
[ "$(grep -c '^file ' "$scratch/record.log")" -eq 30 ]
