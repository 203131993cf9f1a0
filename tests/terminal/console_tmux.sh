#!/usr/bin/env bash
# Runs the console demo in a tmux pane: the terminal must show what the
# screen model holds (text, glyphs, colours, cursor, title), and after the
# program ends, by a key or by Ctrl+C, the terminal must be as before:
# attributes reset, cursor shown, canonical input with echo.
set -euo pipefail
demo=$1
work=$(mktemp -d)
sock=kesmoor-console-$$
cols=60
rows=20
# Waits are multiplied by KESMOOR_TIME_FACTOR (tests/terminal/tmux_session.sh).
time_factor=${KESMOOR_TIME_FACTOR:-1}
case $time_factor in '' | *[!0-9]* | 0) time_factor=1 ;; esac
cleanup() {
  for s in x C-c; do tmux -L "kesmoor-console-$$-$s" kill-server 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
  for _ in $(seq 1 $((300 * time_factor))); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  echo "timed out waiting for $1" >&2
  return 1
}

pane() { tmux -L "$sock" display -p -t t "$1"; }

# The pane shows the model: its cells, its cursor (a hidden cursor waits at
# the start of the last row) and its title.
shows_model() {
  tmux -L "$sock" capture-pane -t t -e -N -p > "$work/capture" && "$demo" check "$work/model" "$work/capture" || return 1
  local want_cursor want_title
  want_cursor=$(sed -n 2p "$work/model")
  [ "${want_cursor##* }" = 0 ] && want_cursor="0 $((rows - 1)) 0"
  want_title=$(sed -n 3p "$work/model")
  [ "$(pane '#{cursor_x} #{cursor_y} #{cursor_flag}')" = "$want_cursor" ] ||
    { echo "cursor: $(pane '#{cursor_x} #{cursor_y} #{cursor_flag}'), model: $want_cursor" >&2; return 1; }
  [ "$(pane '#{pane_title}')" = "$want_title" ] || { echo "title: $(pane '#{pane_title}')" >&2; return 1; }
}

run_case() {
  local how=$1 want_rc=$2
  rm -f "$work"/*
  tmux -L "$sock" kill-server 2>/dev/null || true
  # A fresh server for every case: a server just told to exit may still be
  # going away when the next one starts on the same socket.
  sock=kesmoor-console-$$-$how
  tmux -L "$sock" -f /dev/null new-session -d -s t -x $cols -y $rows \
    "bash -c 'trap true INT; \"$demo\" draw \"$work/model\" wait; echo \$? > \"$work/rc\"; stty -a > \"$work/stty\"; printf AFTER; exec sleep infinity'"
  wait_for "$work/model"
  # The terminal may take in the program's writes a little after the model
  # is written, the cursor's last: look again until the screen, the cursor
  # and the title are all the model's, for half a minute under load.
  local tries=0
  until shows_model > "$work/check" 2>&1; do
    tries=$((tries + 1))
    if [ $tries -ge $((300 * time_factor)) ]; then cat "$work/check" >&2; return 1; fi
    sleep 0.1
  done
  [ "$(sed -n 1p "$work/model")" = "$cols $rows" ] || { echo "window is not the terminal's size" >&2; return 1; }

  tmux -L "$sock" send-keys -t t "$how"
  wait_for "$work/stty"
  # The shell's AFTER comes once the program's last writes have reached the terminal.
  tries=0
  until tmux -L "$sock" capture-pane -t t -p | grep -q AFTER; do
    tries=$((tries + 1))
    if [ $tries -ge $((300 * time_factor)) ]; then echo "no AFTER from the shell" >&2; return 1; fi
    sleep 0.1
  done
  [ "$(cat "$work/rc")" = "$want_rc" ] || { echo "exit status $(cat "$work/rc"), wanted $want_rc" >&2; return 1; }
  grep -qw -- '-icanon' "$work/stty" && { echo "input left non-canonical" >&2; return 1; }
  grep -qw -- '-echo' "$work/stty" && { echo "echo left off" >&2; return 1; }
  [ "$(pane '#{cursor_flag}')" = 1 ] || { echo "cursor left hidden" >&2; return 1; }
  # What the shell prints afterwards is in the terminal's own colours.
  tmux -L "$sock" capture-pane -t t -e -N -p > "$work/after"
  grep -aq $'\e\[0mAFTER\|\e\[39m\e\[49mAFTER\|\e\[49m\e\[39mAFTER' "$work/after" ||
    { echo "attributes not reset:"; grep -a AFTER "$work/after" | cat -v; return 1; } >&2
  return 0
}

run_case x 0
echo "ended by a key: ok"
run_case C-c 130
echo "ended by Ctrl+C: ok"
