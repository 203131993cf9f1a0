#!/usr/bin/env bash
# Line input in a real terminal (tmux): gets stdin shows what is typed and
# ends at Enter, while the run keeps the keyboard raw for single keys before
# and after the read.
#
#   lineinput_tmux.sh OXRUN
set -euo pipefail
oxrun=$1
source "$(dirname "$0")/tmux_session.sh" lineinput

cat > "$work/read.oxl" <<SCRIPT
puts ready
puts "key [getkey]"
puts -nonewline "Name: "
set n [gets stdin line]
puts "read <\$line> \$n"
puts "key [getkey]"
SCRIPT

pane() { tmux -L "$sock" capture-pane -t t -p; }
shows() { pane | grep -qF -- "$1"; }

tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 30 \
  "\"$oxrun\" \"$work/read.oxl\"; echo \$? > \"$work/rc\"; exec sleep infinity"
wait_until shows ready
# A single key is taken raw: no Enter needed.
tmux -L "$sock" send-keys -t t a
wait_until shows "Name:"
shows "key a" || { echo "the first key was not read raw" >&2; pane >&2; exit 1; }
# The typed text shows while the line is read, and the read waits for Enter.
tmux -L "$sock" send-keys -t t -l "signal box"
wait_until shows "Name: signal box"
sleep 0.3
if shows "read <"; then echo "the read ended before Enter" >&2; pane >&2; exit 1; fi
tmux -L "$sock" send-keys -t t Enter
wait_until shows "read <signal box> 10"
# Afterwards single keys are raw again.
tmux -L "$sock" send-keys -t t z
wait_until test -s "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || { echo "oxrun ended with $(cat "$work/rc")" >&2; exit 1; }
# (the status file is written once oxrun has ended, not once the terminal
# has taken in its last writes)
wait_until shows "key z" 2>/dev/null || { echo "the key after the line was not read raw" >&2; pane >&2; exit 1; }
# The echoed line is part of the screen: what follows starts on the next line.
[ "$(pane | sed -n 3p)" = "Name: signal box" ] || { echo "the echoed line is not in place" >&2; pane >&2; exit 1; }
[ "$(pane | sed -n 4p)" = "read <signal box> 10" ] || { echo "the output after the line is not below it" >&2; pane >&2; exit 1; }
echo ok
