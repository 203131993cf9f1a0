#!/usr/bin/env bash
# The interactive command line in a real terminal (tmux), as a user meets it:
# the typed line is edited in place (Left, Home, Backspace, Delete), Up brings
# back the line typed before and Enter runs it, no escape sequence lands in
# the line, help, find and an example of the help file answer, and Ctrl+D at
# a script's read is the end of input.
#
#   lineedit_tmux.sh OXRUN HELPFILE
set -euo pipefail
oxrun=$(realpath "$1") helpfile=$2
source "$(dirname "$0")/tmux_session.sh" lineedit

cp "$helpfile" "$work/oxlin.man"
cat > "$work/cli.oxl" <<EOF2
cls
prompt {ok>}
cli
EOF2

pane() { tmux -L "$sock" capture-pane -t t -p; }
shows() { pane | grep -qF -- "$1"; }
# The number of lines that are exactly the text.
lines_of() { pane | sed 's/ *$//' | grep -cxF -- "$1" || true; }
at_least() { [ "$(lines_of "$1")" -ge "$2" ]; }
keys() { tmux -L "$sock" send-keys -t t "$@"; }

tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 30 -c "$work" \
  "\"$oxrun\" \"$work/cli.oxl\"; echo \$? > \"$work/rc\"; exec sleep infinity"
wait_until shows "ok>"
# Keys typed before the line editor has taken the terminal would be echoed
# by the terminal itself as well: wait until the editor reads key by key.
editing() { stty -F "$(tmux -L "$sock" display -p -t t '#{pane_tty}')" -a | grep -qw -- '-icanon'; }
wait_until editing
# A missing letter put in after moving left; a stray first letter taken out
# with Home and Delete.
keys -l "puts {hllo}"
keys Left Left Left Left
keys -l e
keys Enter
wait_until at_least hello 1
keys -l "Xputs {again}"
keys Home Delete Enter
wait_until at_least again 1
# Up brings back the last line; Enter runs it again.
keys Up
wait_until shows "ok> puts {again}"
keys Enter
wait_until at_least again 2
# Keys without a use in the line leave nothing in it.
keys F5 PageUp Insert
keys -l "puts {clean}"
keys Enter
wait_until at_least clean 1
if pane | grep -qF '^['; then echo "an escape sequence reached the line" >&2; pane >&2; exit 1; fi
shows "ok> puts {clean}" || { echo "the line holds more than was typed" >&2; pane >&2; exit 1; }

# The help file's answers.
keys -l "help set" 
keys Enter
wait_until shows "set NAME ?VALUE?"
keys -l "help lsort"
keys Enter
wait_until shows "lsort LIST"
keys -l "find dictionary"
keys Enter
wait_until shows "topic(s)"
found=$(pane | sed -n 's/^Found \([0-9]*\) topic(s).*/\1/p')
[ "${found:-0}" -gt 0 ] || { echo "find dictionary found nothing" >&2; pane >&2; exit 1; }
pane | grep -q '^dict ' || { echo "find dictionary does not list dict" >&2; pane >&2; exit 1; }
# The example of a language topic, typed at the command line.
keys -l 'set name Kesmoor; set n 3; puts "Box $name has [+ $n 1] levers"'
keys Enter
wait_until shows "Box Kesmoor has 4 levers"
# Ctrl+D at a line read by a script is the end of input, as eof then says;
# the next line typed is input again.
keys -l 'puts "got <[gets stdin]> at end [eof stdin]"'
keys Enter
keys C-d
wait_until shows "got <> at end 1"
keys -l 'puts "at end [eof stdin]"'
keys Enter
wait_until shows "at end 0"
keys -l "exit"
keys Enter
wait_until test -s "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || { echo "oxrun ended with $(cat "$work/rc")" >&2; exit 1; }
echo ok
