#!/usr/bin/env bash
# The demonstration train in a real terminal (tmux), with the sound requests
# recorded instead of played:
# - real: the program started with "/demo" in a folder of the generated
#   sounds, as tools/run.sh starts it: it titles its window with the train
#   count, then with the demonstration's title, neither sooner than the
#   program's own waits allow (3 s and 17 s), and plays its first lever
#   sounds in order, each stopped: the gate stops put back, both wicket
#   locks and lever 2 pulled (lever-normal), lever 3 (lever-reverse),
#   lever 1 (lever-normal);
# - virtual: the embedded script with "/demo" run by the test runner
#   sim_virtual on the virtual clock, held at chosen virtual times: the
#   train count comes at 5 s, the demonstration's title at 19.7 s, and by
#   then the record holds those lever sounds and no bell.
# What the real run writes to its terminal is kept from its start, so no
# title is missed however busy the machine; what comes at a given time is
# checked on the virtual clock, where the run waits for the check.
# Usage: demo_tmux.sh KESMOOR SIM_VIRTUAL SOUNDS
set -euo pipefail
program=$(realpath "$1")
virtual=$(realpath "$2")
sounds=$(realpath "$3")
source "$(dirname "$0")/tmux_session.sh" demo
source "$(dirname "$0")/sim_titles.sh"
export LC_ALL=C.UTF-8

on() { case=$1; }
fail() {
  echo "$case: $*" >&2
  tmux -L "$sock" capture-pane -t "$case" -p | cat -v >&2
  cat "$work/$case.log" >&2 || true
  exit 1
}
title() { tmux -L "$sock" display -p -t "$case" '#{pane_title}' 2>/dev/null; }
title_is() { [ "$(title)" = "$1" ]; }
record() { cat "$work/$case.log" 2>/dev/null || true; }
count_title="Kesmoor Signalbox (1 train)"
demo_title="Kesmoor Signalbox - Demo (down line train - Press ESC to exit)"
levers="file lever-normal.wav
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

# Real: the session waits at the FIFO "gate" until what reaches its
# terminal is kept in real.out.
mkfifo "$work/gate"
tmux -L "$sock" -f /dev/null new-session -d -s real -x 80 -y 30 \
  "read -r line < '$work/gate'; cd '$sounds' && KESMOOR_SOUND_TEST=record:'$work/real.log' '$program' /demo; exec sleep infinity"
tmux -L "$sock" pipe-pane -o -t real "cat > '$work/real.out'"
started=$SECONDS
echo go > "$work/gate"

# Virtual: a pause at each of these virtual times, Esc after the last.
times=(4900 5000 19600 19700)
mkfifo "$work/go"
args=(-seed 7 -sounds "$sounds")
for i in "${!times[@]}"; do args+=(-pause "${times[$i]}" "$work/held$i" "$work/go"); done
args+=(-key 19800=esc -- /demo)
{ printf 'KESMOOR_SOUND_TEST=record:%q exec' "$work/virtual.log"; printf ' %q' "$virtual" "${args[@]}"; } > "$work/virtual.cmd"
tmux -L "$sock" -f /dev/null new-session -d -s virtual -x 80 -y 30 -c "$work" \
  "bash '$work/virtual.cmd'; exec sleep infinity"

on virtual
# at N TITLE: at the Nth pause the pane has that title.
at() {
  wait_until test -e "$work/held$1" || fail "the run did not reach ${times[$1]} ms"
  wait_until title_is "$2" || fail "the title at ${times[$1]} ms is '$(title)', not '$2'"
}
at 0 "Kesmoor Signalbox circa 1986"
echo go > "$work/go"
at 1 "$count_title"
echo go > "$work/go"
at 2 "$count_title"
echo go > "$work/go"
at 3 "$demo_title"
all_levers() { [ "$(record)" = "$levers" ]; }
wait_until all_levers || fail "the record at the demonstration's title: $(record | tr '\n' ' ')"
echo go > "$work/go"
wait_until eval "tmux -L '$sock' capture-pane -t virtual -p | grep -q '^ \* Simulation Cancelled \*$'" ||
  fail "Esc did not end the run"
echo "$case: the train count at 5 s, the demonstration's title at 19.7 s, the lever sounds before it"

on real
titles() { sim_titles "$work/real.out"; }
# seen TITLE LEAST: the title has been written, not sooner than LEAST s in.
seen() {
  titled() { titles | grep -qxF -- "$1"; }
  wait_until titled "$1" || fail "no '$1'; the titles: $(titles | tr '\n' '|')"
  local at=$((SECONDS - started))
  [ "$at" -ge "$2" ] || fail "'$1' at $at s, before $2 s"
  echo "$case: '$1' by $at s"
}
seen "$count_title" 3
seen "$demo_title" 17
want=$(printf '%s\n' "Kesmoor Signalbox circa 1986" "$count_title" "$demo_title")
[ "$(titles | head -3)" = "$want" ] || fail "the titles in order: $(titles | tr '\n' '|')"
first_levers() { [ "$(head -12 "$work/real.log" 2>/dev/null)" = "$levers" ]; }
wait_until first_levers || fail "the first lever sounds: $(head -12 "$work/real.log" | tr '\n' ' ')"
echo "$case: ok"
