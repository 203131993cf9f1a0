#!/usr/bin/env bash
# The simulation's starting screen in a real terminal (tmux): the program as
# a user starts it, and the script it prints with /echo run by oxrun, each
# must show the stored picture in its colours, cell for cell, at the top
# left of an 80 x 30 and of a 120 x 40 pane, with the track circuits in the
# terminal's red, green and bright yellow backgrounds.
#
#   screen_tmux.sh KESMOOR OXRUN CONSOLE_DEMO PICTURE COLOURS
set -euo pipefail
export LC_ALL=C.UTF-8
kesmoor=$1
oxrun=$2
demo=$3
picture=$4
colours=$5
work=$(mktemp -d)
sock=kesmoor-screen-$$  # one server a pane: $sock-1, $sock-2, ...
panes=0
cleanup() {
  for n in $(seq 1 "$panes"); do tmux -L "$sock-$n" kill-server 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# Waits are multiplied by KESMOOR_TIME_FACTOR (tests/terminal/tmux_session.sh).
time_factor=${KESMOOR_TIME_FACTOR:-1}
case $time_factor in '' | *[!0-9]* | 0) time_factor=1 ;; esac

source "$(dirname "$0")/stored_screen.sh"
model() { stored_screen_model "$picture" "$colours" "$1" "$2"; }

# Starts the command in a fresh pane of W x H and waits (up to 90 s, for
# loaded machines) until the pane shows the model. /wait holds the screen
# still for 13 s (10 s, then 3 s of the opening); the real clock does not
# wait for the test, though: once the opening has changed the screen (rows
# 23 and 24) or the title, the stored screen is gone before it was seen,
# and the command runs again in another fresh pane.
check_pane() {
  local what=$1 w=$2 h=$3
  shift 3
  model "$w" "$h" > "$work/model"
  local server="" tries=0
  while :; do
    if [ -z "$server" ]; then
      panes=$((panes + 1))
      server=$sock-$panes
      tmux -L "$server" -f /dev/null new-session -d -s t -x "$w" -y "$h" -c "$work/run" "$* /wait; exec sleep infinity"
    fi
    tmux -L "$server" capture-pane -t t -e -N -p > "$work/capture"
    "$demo" check "$work/model" "$work/capture" 2> "$work/check" && break
    tries=$((tries + 1))
    if [ "$tries" -ge $((450 * time_factor)) ]; then
      cat "$work/check" >&2
      echo "$what in $w x $h: the pane is not the stored screen" >&2
      exit 1
    fi
    if passed_by "$server"; then
      echo "$what in $w x $h: the opening came before the stored screen was seen; once more" >&2
      tmux -L "$server" kill-server
      server=""
    fi
    sleep 0.2
  done
  tmux -L "$server" kill-server
  # The console's bit order (blue 1, red 4) turned into the terminal's.
  sgr() { sed -n "$1p" "$work/capture" | grep -qE $'\x1b''\[([0-9]+;)*'"$2"'(;[0-9]+)*m'; }
  sgr 10 41 && sgr 10 42 && sgr 14 103 && ! sgr 10 44 && ! sgr 14 106 ||
    { echo "$what in $w x $h: the track circuits have the wrong colours" >&2; exit 1; }
}

# The run has gone past its stored screen: its title is no longer the first,
# or the last capture differs from the model only in the rows the opening
# changes.
passed_by() {
  local title rows
  title=$(tmux -L "$1" display -p -t t '#{pane_title}')
  [[ "$title" == "Kesmoor Signalbox"* && "$title" != "Kesmoor Signalbox circa 1986" ]] && return 0
  rows=$(sed -n 's/^row \([0-9]*\) differs$/\1/p' "$work/check" | tr '\n' ' ')
  [ "$rows" = "23 " ] || [ "$rows" = "24 " ] || [ "$rows" = "23 24 " ]
}

mkdir "$work/run"
"$kesmoor" /echo > "$work/echoed.ox"
check_pane kesmoor 80 30 "\"$kesmoor\""
check_pane kesmoor 120 40 "\"$kesmoor\""
check_pane "the echoed script" 80 30 "\"$oxrun\" \"$work/echoed.ox\""
echo ok
