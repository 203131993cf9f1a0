#!/usr/bin/env bash
# The bells in a real terminal (tmux), the program started in a folder of the
# generated sounds as tools/run.sh starts it, with the sound requests
# recorded instead of played. Both cases run side by side:
# - all sounds: about 12 s in, the opening code 5-5-5 shows in the title
#   with neither bell lit, and the record gets its file, then its stop;
# - dong-5-5-5.wav removed: the opening brings the box for it, Esc closes
#   it, the screen is as before cell for cell, and the run goes on (a later
#   Esc ends it).
# Usage: bells_tmux.sh KESMOOR SOUNDS
set -euo pipefail
program=$(realpath "$1")
sounds=$(realpath "$2")
source "$(dirname "$0")/tmux_session.sh" bells
export LC_ALL=C.UTF-8

# start CASE FOLDER: the program in a fresh 80 x 30 session CASE of the test's
# server, run in FOLDER, recording its sounds in $work/CASE.log.
start() {
  tmux -L "$sock" -f /dev/null new-session -d -s "$1" -x 80 -y 30 "cd '$2' && KESMOOR_SOUND_TEST=record:'$work/$1.log' '$program'; exec sleep 60"
}
on() { case=$1; }
title() { tmux -L "$sock" display -p -t "$case" '#{pane_title}' 2>/dev/null; }
title_is() { [ "$(title)" = "$1" ]; }
capture() { tmux -L "$sock" capture-pane -t "$case" -e -N -p; }
shown() { tmux -L "$sock" capture-pane -t "$case" -p | grep -q -- "$1"; }
fail() {
  echo "$case: $*" >&2
  tmux -L "$sock" capture-pane -t "$case" -p | cat -v >&2
  exit 1
}
opening="Kesmoor Signalbox - Ringcode: 5-5-5"

start all "$sounds"
mkdir "$work/missing"
cp "$sounds"/*.wav "$work/missing"
rm "$work/missing/dong-5-5-5.wav"
start missing "$work/missing"
started=$SECONDS

# The bells' rows before the opening code, once the program has drawn.
on all
wait_until title_is "Kesmoor Signalbox circa 1986" || fail "no title"
sleep 1
capture | sed -n '25,26p' > "$work/bells-before"

# Missing: the last screen captured before the opening code's title is the
# screen the box opens on.
on missing
wait_until title_is "Kesmoor Signalbox circa 1986" || fail "no title"
for _ in $(seq 1 $((300 * time_factor))); do
  capture > "$work/now"
  title_is "Kesmoor Signalbox circa 1986" || break
  mv "$work/now" "$work/before-box"
  sleep 0.1
done
[ -s "$work/before-box" ] || fail "the opening came before the screen was captured"
wait_until shown "Bell sound 'dong-5-5-5.wav' does not exist" || fail "no box for the missing bell"
box=$(tmux -L "$sock" capture-pane -t "$case" -p)
grep -q 'Kesmoor Signalbox' <<<"$box" || fail "the box has no caption"
grep -q '\bOK\b' <<<"$box" || fail "the box has no OK button"
! grep -q 'Cancel' <<<"$box" || fail "the box has more than one button"
sleep 1
title_is "$opening" || fail "the box did not hold the run"
tmux -L "$sock" send-keys -t "$case" Escape
restored() { capture | cmp -s - "$work/before-box"; }
wait_until restored || { capture | diff "$work/before-box" - | cat -v >&2; fail "the screen did not come back"; }
echo "$case: box closed, screen restored"

# All: the opening code, no bell lit, its sound started and stopped.
on all
wait_until title_is "$opening" || fail "no opening code"
[ $((SECONDS - started)) -le 25 ] || fail "the opening code came after $((SECONDS - started)) s"
capture | sed -n '25,26p' | cmp -s - "$work/bells-before" || fail "a bell is lit for the opening code"
[ "$(head -1 "$work/all.log")" = "file dong-5-5-5.wav" ] || fail "the record: $(cat "$work/all.log")"
stopped() { [ "$(sed -n 2p "$work/all.log")" = stop ]; }
wait_until stopped || fail "the opening code's sound was not stopped: $(cat "$work/all.log")"
echo "$case: ok"

# Missing: the run has gone on past the opening's last wait, and Esc in a
# later wait ends it.
on missing
! grep -qs 'dong-5-5-5' "$work/missing.log" || fail "the missing file was played"
tmux -L "$sock" send-keys -t "$case" Escape
wait_until shown '^ \* Simulation Cancelled \*$' || fail "Esc after the box did not end the run"
echo "$case: ok"
