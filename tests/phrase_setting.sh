#!/usr/bin/env bash
# The pass phrase of encrypted scripts is a setting: KESMOOR_SCRIPT_PHRASE,
# when set and not empty, stands in for the built-in one, for the writer and
# the reader alike.
#
#   phrase_setting.sh OXRUN OXSWRITE
set -euo pipefail
oxrun=$1
writer=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'puts {the secret line}\n' > s.txt
printf 'autoexec off\ncatch {source s.oxs}\n' > read.oxl

KESMOOR_SCRIPT_PHRASE=other "$writer" s.txt s.oxs 1
[ "$(KESMOOR_SCRIPT_PHRASE=other "$oxrun" read.oxl | tr -d '\r')" = "the secret line" ] ||
  { echo "the same phrase does not read the file" >&2; exit 1; }
! "$oxrun" read.oxl | grep -q "the secret line" ||
  { echo "the built-in phrase reads a file written with another" >&2; exit 1; }

"$writer" s.txt s.oxs 1
[ "$(KESMOOR_SCRIPT_PHRASE= "$oxrun" read.oxl | tr -d '\r')" = "the secret line" ] ||
  { echo "an empty setting does not stand for the built-in phrase" >&2; exit 1; }
echo ok
