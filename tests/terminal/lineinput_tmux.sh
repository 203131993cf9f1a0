#!/usr/bin/env bash
# Line input in a real terminal (tmux): gets stdin shows what is typed and
# ends at Enter, while the run keeps the keyboard raw for single keys before
# and after the read.
#
#   lineinput_tmux.sh OXRUN
set -euo pipefail
export LC_ALL=C
oxrun=$1
work=$(mktemp -d)
sock=kesmoor-lineinput-$$
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cat > "$work/read.oxl" <<SCRIPT
puts "key [getkey]"
puts -nonewline "Name: "
set n [gets stdin line]
puts "read <\$line> \$n"
puts "key [getkey]"
SCRIPT

# Waits (up to 30 s, for loaded machines) until the command succeeds.
wait_until() {
  for _ in $(seq 1 300); do
    "$@" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  pane >&2 || true
  return 1
}
pane() { tmux -L "$sock" capture-pane -t t -p; }
shows() { pane | grep -qF -- "$1"; }
# The program has started when it has drawn: the shell's screen moved away.
started() { [ -z "$(pane | tr -d ' \n')" ]; }

tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 30 \
  "sleep 0.5; \"$oxrun\" \"$work/read.oxl\"; echo \$? > \"$work/rc\"; exec sleep 60"
sleep 1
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
shows "key z" || { echo "the key after the line was not read raw" >&2; pane >&2; exit 1; }
# The echoed line is part of the screen: what follows starts on the next line.
[ "$(pane | sed -n 2p)" = "Name: signal box" ] || { echo "the echoed line is not in place" >&2; pane >&2; exit 1; }
[ "$(pane | sed -n 3p)" = "read <signal box> 10" ] || { echo "the output after the line is not below it" >&2; pane >&2; exit 1; }
echo ok
