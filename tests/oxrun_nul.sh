#!/usr/bin/env bash
# oxrun refuses a script that holds a NUL byte: it names the byte's offset on
# standard error, runs nothing of the script and exits 1.
#   oxrun_nul.sh OXRUN
set -uo pipefail
oxrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'puts before\n\0puts after\n' > "$work/nul.oxl"
fail=0
check() {  # how, exit code, stdout, stderr
  if [ "$2" != 1 ] || [ -n "$3" ] || [ "$4" != "oxrun: the script holds a NUL byte at offset 12" ]; then
    echo "$1: exit $2, stdout <$3>, stderr <$4>" >&2
    fail=1
  fi
}
out=$("$oxrun" "$work/nul.oxl" 2> "$work/err"); code=$?
check file "$code" "$out" "$(cat "$work/err")"
out=$("$oxrun" - < "$work/nul.oxl" 2> "$work/err"); code=$?
check stdin "$code" "$out" "$(cat "$work/err")"
exit $fail
