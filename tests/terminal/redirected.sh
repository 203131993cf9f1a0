#!/usr/bin/env bash
# With standard output redirected, the console demo writes exactly the text
# bytes it writes (its text holds a lone Esc glyph), no escape sequence, and
# its model is 80 by 30.
set -euo pipefail
demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$demo" draw "$work/model" < /dev/null > "$work/out"
if grep -aq $'\e\[\|\e]' "$work/out"; then
  echo "an escape sequence reached redirected output:" >&2
  cat -v "$work/out" >&2
  exit 1
fi
want=$(printf 'Yellow on blueWhite on red \001\002\003\004\020\021\030\031\032\033\177\260\333\311\315\315\273\r\n\272  \272\r\n\310\315\315\274wrapped-line')
for c in 0 1 2 3 4 5 6 7 8 9 A B C D E F; do want+="$c$c$c$c"; done
want+=$(printf '!tab\tend\a')
[ "$(cat "$work/out")" = "$want" ] || { echo "output differs:"; cat -v "$work/out"; echo; } >&2
[ "$(cat "$work/out")" = "$want" ]
[ "$(sed -n 1p "$work/model")" = "80 30" ]
echo ok
