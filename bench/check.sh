#!/usr/bin/env bash
# Each workload still prints its line (the measuring is bench/run's, not CI's).
set -euo pipefail
oxrun="$1"
cd "$(dirname "$0")"
status=0
while read -r name want; do
    got=$("$oxrun" "$name.ox" | tr -d "\r")
    if [ "$got" != "$want" ]; then
        echo "$name: printed '$got', expected '$want'"
        status=1
    fi
done <expected.txt
exit $status
