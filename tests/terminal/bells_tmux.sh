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
export LC_ALL=C.UTF-8
program=$(realpath "$1")
sounds=$(realpath "$2")
work=$(mktemp -d)
servers=()
cleanup() {
  for s in "${servers[@]}"; do tmux -L "$s" kill-server 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# until_true SECONDS COMMAND...: retries the command every tenth of a second.
until_true() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# start CASE FOLDER: the program in a fresh 80 x 30 pane, run in FOLDER,
# recording its sounds in $work/CASE.log.
start() {
  local s=kesmoor-bells-$$-$1
  servers+=("$s")
  tmux -L "$s" -f /dev/null new-session -d -s t -x 80 -y 30 \
    "cd '$2' && KESMOOR_SOUND_TEST=record:'$work/$1.log' '$program'; exec sleep 60"
}
on() { sock=kesmoor-bells-$$-$1; case=$1; }
title() { tmux -L "$sock" display -p -t t '#{pane_title}' 2>/dev/null; }
title_is() { [ "$(title)" = "$1" ]; }
capture() { tmux -L "$sock" capture-pane -t t -e -N -p; }
fail() {
  echo "$case: $*" >&2
  tmux -L "$sock" capture-pane -t t -p | cat -v >&2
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
until_true 30 title_is "Kesmoor Signalbox circa 1986" || fail "no title"
sleep 1
capture | sed -n '25,26p' > "$work/bells-before"

# Missing: the last screen captured before the opening code's title is the
# screen the box opens on.
on missing
until_true 30 title_is "Kesmoor Signalbox circa 1986" || fail "no title"
for _ in $(seq 1 300); do
  capture > "$work/now"
  title_is "Kesmoor Signalbox circa 1986" || break
  mv "$work/now" "$work/before-box"
  sleep 0.1
done
[ -s "$work/before-box" ] || fail "the opening came before the screen was captured"
until_true 10 eval 'tmux -L "$sock" capture-pane -t t -p | grep -q "Bell sound '"'dong-5-5-5.wav'"' does not exist"' ||
  fail "no box for the missing bell"
box=$(tmux -L "$sock" capture-pane -t t -p)
grep -q 'Kesmoor Signalbox' <<<"$box" || fail "the box has no caption"
grep -q '\bOK\b' <<<"$box" || fail "the box has no OK button"
! grep -q 'Cancel' <<<"$box" || fail "the box has more than one button"
sleep 1
title_is "$opening" || fail "the box did not hold the run"
tmux -L "$sock" send-keys -t t Escape
restored() { capture | cmp -s - "$work/before-box"; }
until_true 5 restored || { capture | diff "$work/before-box" - | cat -v >&2; fail "the screen did not come back"; }
echo "$case: box closed, screen restored"

# All: the opening code, no bell lit, its sound started and stopped.
on all
until_true 20 title_is "$opening" || fail "no opening code"
[ $((SECONDS - started)) -le 25 ] || fail "the opening code came after $((SECONDS - started)) s"
capture | sed -n '25,26p' | cmp -s - "$work/bells-before" || fail "a bell is lit for the opening code"
[ "$(head -1 "$work/all.log")" = "file dong-5-5-5.wav" ] || fail "the record: $(cat "$work/all.log")"
stopped() { [ "$(sed -n 2p "$work/all.log")" = stop ]; }
until_true 15 stopped || fail "the opening code's sound was not stopped: $(cat "$work/all.log")"
echo "$case: ok"

# Missing: the run has gone on past the opening's last wait, and Esc in a
# later wait ends it.
on missing
! grep -qs 'dong-5-5-5' "$work/missing.log" || fail "the missing file was played"
tmux -L "$sock" send-keys -t t Escape
cancelled() { tmux -L "$sock" capture-pane -t t -p | grep -q '^ \* Simulation Cancelled \*$'; }
until_true 10 cancelled || fail "Esc after the box did not end the run"
echo "$case: ok"
