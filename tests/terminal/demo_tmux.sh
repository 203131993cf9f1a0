#!/usr/bin/env bash
# The demonstration train in a real terminal (tmux), started with "/demo" in
# a folder of the generated sounds as tools/run.sh starts the program, with
# the sound requests recorded instead of played: the train count in the
# title about 5 s in, the demonstration's title by about 20 s, and its first
# lever sounds in order, each stopped: the gate stops put back, both wicket
# locks and lever 2 pulled (lever-normal), lever 3 (lever-reverse), lever 1
# (lever-normal). About 21 s.
# Usage: demo_tmux.sh KESMOOR SOUNDS
set -euo pipefail
program=$(realpath "$1")
sounds=$(realpath "$2")
source "$(dirname "$0")/tmux_session.sh" demo
export LC_ALL=C.UTF-8

fail() {
  echo "demo: $*" >&2
  tmux -L "$sock" capture-pane -t t -p | cat -v >&2
  cat "$work/record.log" >&2 || true
  exit 1
}
title() { tmux -L "$sock" display -p -t t '#{pane_title}' 2>/dev/null; }
# waits_for TITLE FROM TO: the title comes between FROM and TO seconds after the start.
waits_for() {
  for _ in $(seq 1 $(($3 * 10 * time_factor))); do
    if [ "$(title)" = "$1" ]; then
      local at=$((SECONDS - started))
      [ "$at" -ge "$2" ] || fail "'$1' at $at s, before $2 s"
      echo "demo: '$1' at about $at s"
      return 0
    fi
    sleep 0.1
  done
  fail "no '$1' by $3 s"
}

tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 30 \
  "cd '$sounds' && KESMOOR_SOUND_TEST=record:'$work/record.log' '$program' /demo; exec sleep 60"
started=$SECONDS
waits_for "Kesmoor Signalbox (1 train)" 3 10
waits_for "Kesmoor Signalbox - Demo (down line train - Press ESC to exit)" 17 25
want="file lever-normal.wav
stop
file lever-normal.wav
stop
file lever-normal.wav
stop
file lever-normal.wav
stop
file lever-reverse.wav
stop
file lever-normal.wav
stop"
first_levers() { [ "$(head -12 "$work/record.log")" = "$want" ]; }
wait_until first_levers || fail "the first lever sounds: $(head -12 "$work/record.log")"
! grep -q 'ding-\|dong-' "$work/record.log" || fail "a bell rang before the train left"
echo "demo: ok"
