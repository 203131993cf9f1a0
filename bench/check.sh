#!/usr/bin/env bash
# Each workload still prints its line (the measuring is bench/run's, not CI's).
# A workload NAME@SIZE runs NAME.ox with SIZE as its argument; one named in
# quick.txt ("NAME SIZE LINE", NAME as in expected.txt) runs at that smaller
# size instead.
set -euo pipefail
oxrun="$1"
cd "$(dirname "$0")"
status=0
while read -r name want; do
    script=${name%@*}
    args=()
    [ "$script" != "$name" ] && args=("${name#*@}")
    if quick=$(grep "^$name " quick.txt); then
        read -r _ size want <<<"$quick"
        args=("$size")
    fi
    got=$("$oxrun" "$script.ox" "${args[@]}" | tr -d "\r")
    if [ "$got" != "$want" ]; then
        echo "$name: printed '$got', expected '$want'"
        status=1
    fi
done <expected.txt
exit $status
