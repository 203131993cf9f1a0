#!/usr/bin/env bash
# Single-stepping in a real terminal (tmux): halt starts the step prompt,
# "v" lists the variables, "w" switches the watch lines off, "n" runs one
# command and "r" lets the rest run.
#
#   stepper_tmux.sh OXRUN
set -euo pipefail
oxrun=$1
source "$(dirname "$0")/tmux_session.sh" stepper

cat > "$work/step.oxl" <<'SCRIPT'
option breakpoint on
set count 41
watch add count
halt
set count 42
set other 7
puts "done $count $other"
SCRIPT

pane() { tmux -L "$sock" capture-pane -t t -p; }
shows() { pane | grep -qF -- "$1"; }
fail() { echo "$1" >&2; pane >&2; exit 1; }

tmux -L "$sock" -f /dev/null new-session -d -s t -x 100 -y 40 \
  "\"$oxrun\" \"$work/step.oxl\"; echo \$? > \"$work/rc\"; exec sleep infinity"
# (each check waits for the last of what it looks at: the terminal may have
# taken in only the start of the program's writes)
wait_until shows "Next [set]"
wait_until shows "Watch(ON)" 2>/dev/null || fail "watching is not shown as on"
shows "Watch: 'count'->'41'" || fail "the watched variable is not shown"

tmux -L "$sock" send-keys -t t v
wait_until shows "Defined variables at level 0"
listed() { pane | grep -q "^integer   count  *41"; }
wait_until listed 2>/dev/null || fail "vars does not list count"

tmux -L "$sock" send-keys -t t w
wait_until shows "Watch(OFF)"

# n runs "set count 42"; the prompt comes back for the next set.
tmux -L "$sock" send-keys -t t n
sleep 0.3
shows "done" && fail "more than one command ran after n"
tmux -L "$sock" send-keys -t t v
wait_until eval 'pane | grep -q "^integer   count  *42"'

tmux -L "$sock" send-keys -t t r
wait_until test -s "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "oxrun ended with $(cat "$work/rc")"
# (the status file is written once oxrun has ended, not once the terminal
# has taken in its last writes)
wait_until shows "done 42 7" 2>/dev/null || fail "the script did not run to its end"
echo ok
