#!/usr/bin/env bash
# Draws a scene with the console commands (cls, textcolor, gotoxy, box, clreol,
# console scroll) in a real terminal (tmux) and checks that the terminal shows
# what the script reads back from the screen model with console get_text and
# get_attributes, cell by cell, text and colours.
#
#   concmds_tmux.sh OXRUN CONSOLE_DEMO
set -euo pipefail
oxrun=$1
demo=$2
source "$(dirname "$0")/tmux_session.sh" concmds

cat > "$work/scene.oxl" <<EOF
cls
textcolor white blue
gotoxy 3 2
puts -nonewline {Signal box}
box 2 4 30 6 yellow darkblue
box 40 4 1 5 red -single
box 42 4 20 1 green -solid
box 2 12 20 4 cyan -nofill
box 60 12 12 3 white darkred -single
textcolor black grey
gotoxy 5 20
puts -nonewline {mind the gap}
textcolor 14
gotoxy 30 20
clreol
console scroll 60 12 12 3
textcolor
console hidecursor
puts [open $work/text wb] [console get_text]
puts [open $work/attrs wb] [console get_attributes]
console set_title drawn
getkey
EOF

titled() { [ "$(tmux -L "$sock" display -p -t t '#{pane_title}')" = drawn ]; }

tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 30 \
  "\"$oxrun\" \"$work/scene.oxl\"; echo \$? > \"$work/rc\"; exec sleep infinity"
wait_until titled
# The title is set after the last drawing: the terminal has all of it.
tmux -L "$sock" capture-pane -t t -e -N -p > "$work/capture"
tmux -L "$sock" send-keys -t t x
wait_until test -s "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || { echo "oxrun ended with $(cat "$work/rc")" >&2; exit 1; }

# The model in the demo's file form: size, cursor, title, then each row's
# attributes in hex and its text as UTF-8.
{
  echo "80 30"
  echo "-"
  echo "drawn"
  tr -d '\r' < "$work/attrs" | base64 -d | od -An -v -tx1 | tr -s ' \n' '\n' | sed '/^$/d' |
    awk 'NR % 2 == 1 { printf "%s", $0; if (++n % 80 == 0) printf "\n" }' > "$work/attr_rows"
  # get_text: rows of 80 characters split by CR LF, trailing blanks cut at the end.
  head -c -2 "$work/text" | sed 's/\r$//' > "$work/text_rows"
  for row in $(seq 1 30); do
    a=$(sed -n "${row}p" "$work/attr_rows")
    t=$(sed -n "${row}p" "$work/text_rows" | iconv -f CP437 -t UTF-8)
    printf '%s %s%*s\n' "$a" "$t" $((80 - $(printf '%s' "$t" | LC_ALL=C.UTF-8 wc -m))) ''
  done
} > "$work/model"
[ "$(wc -l < "$work/attr_rows")" = 30 ] || { echo "the attribute image is not 80 by 30" >&2; exit 1; }
grep -q $'\xDB' "$work/text" || { echo "the scene has no solid line" >&2; exit 1; }
"$demo" check "$work/model" "$work/capture"
echo ok
