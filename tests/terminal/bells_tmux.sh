#!/usr/bin/env bash
# The bells in a real terminal (tmux), with the sound requests recorded
# instead of played. Four cases run side by side:
# - all: the program started in a folder of the generated sounds, as
#   tools/run.sh starts it: the opening code's file is played, no sooner
#   than 9 s in, then stopped;
# - missing (dong-5-5-5.wav removed): the opening brings the box for it,
#   which holds the run with the opening code in the title; Esc closes it,
#   the run goes on without the file, and a later Esc ends it;
# - virtual: the embedded script run by the test runner sim_virtual on the
#   virtual clock, all sounds there, held at chosen virtual times: at
#   11.9 s the opening's changes made, no code yet; at 12 s the code 5-5-5
#   in the title, its file played, neither bell lit; at 22.5 s its stop;
# - virtual missing: the same without dong-5-5-5.wav: the box is drawn at
#   12 s, and once Esc has closed it (12.5 s) the screen is as before, cell
#   for cell.
# The real runs show what the program does as a user starts it; what comes
# at a given time is checked on the virtual clock, where the run waits for
# the check and no busy machine can hurry past it.
# Usage: bells_tmux.sh KESMOOR SIM_VIRTUAL CONSOLE_DEMO SOUNDS PICTURE COLOURS
set -euo pipefail
program=$(realpath "$1")
virtual=$(realpath "$2")
demo=$(realpath "$3")
sounds=$(realpath "$4")
picture=$(realpath "$5")
colours=$(realpath "$6")
source "$(dirname "$0")/tmux_session.sh" bells
source "$(dirname "$0")/stored_screen.sh"
export LC_ALL=C.UTF-8

# start CASE FOLDER COMMAND...: the command in a fresh 80 x 30 session CASE
# of the test's server, run in FOLDER, recording its sounds in
# $work/CASE.log; the pane stays once it has ended.
start() {
  local name=$1 folder=$2
  shift 2
  { printf 'cd %q && KESMOOR_SOUND_TEST=record:%q exec' "$folder" "$work/$name.log"; printf ' %q' "$@"; } > "$work/$name.cmd"
  tmux -L "$sock" -f /dev/null new-session -d -s "$name" -x 80 -y 30 \
    "bash '$work/$name.cmd'; exec sleep infinity"
}
on() { case=$1; }
title() { tmux -L "$sock" display -p -t "$case" '#{pane_title}' 2>/dev/null; }
title_is() { [ "$(title)" = "$1" ]; }
shown() { tmux -L "$sock" capture-pane -t "$case" -p | grep -q -- "$1"; }
record() { cat "$work/$case.log" 2>/dev/null || true; }
record_is() { [ "$(record)" = "$1" ]; }
fail() {
  echo "$case: $*" >&2
  tmux -L "$sock" capture-pane -t "$case" -p | cat -v >&2
  exit 1
}
sim_title="Kesmoor Signalbox circa 1986"
opening="Kesmoor Signalbox - Ringcode: 5-5-5"

# The screen the opening comes to: the stored picture with the box manned
# and the half-barrier repeaters raised, no bell lit.
stored_screen_model "$picture" "$colours" 80 30 idle > "$work/idle.model"
mkdir "$work/missing"
cp "$sounds"/*.wav "$work/missing"
rm "$work/missing/dong-5-5-5.wav"

# pause_args NAME MS...: a pause at each virtual time, holding file
# $work/NAME-held-I for the Ith, each released through the FIFO NAME-go.
pause_args() {
  local name=$1 i=0
  shift
  mkfifo "$work/$name-go"
  for ms in "$@"; do
    printf '%s\n' -pause "$ms" "$work/$name-held-$i" "$work/$name-go"
    i=$((i + 1))
  done
}
# held I: waits until the virtual run has reached its Ith pause.
held() { wait_until test -e "$work/$case-held-$1" || fail "the run did not reach its pause $1"; }
go_on() { echo go > "$work/$case-go"; }
# The pane shows the model file.
shows() { tmux -L "$sock" capture-pane -t "$case" -e -N -p > "$work/$case.capture" && "$demo" check "$1" "$work/$case.capture"; }
shows_idle() { wait_until shows "$work/idle.model" 2>/dev/null || { shows "$work/idle.model"; fail "$1"; }; }

started=$SECONDS
start all "$sounds" "$program"
start missing "$work/missing" "$program"
mapfile -t pauses < <(pause_args virtual 11900 12000 22500)
start virtual "$work" "$virtual" -seed 7 -sounds "$sounds" "${pauses[@]}" -key 22600=esc
mapfile -t pauses < <(pause_args vmissing 11900 12500)
start vmissing "$work" "$virtual" -seed 7 -sounds "$work/missing" "${pauses[@]}" -key 12500=esc -key 12600=esc

# Virtual: just before 12 s the opening's changes are on the screen and no
# code has come; at 12 s the code, no bell lit; its sound stopped at 22.5 s.
on virtual
held 0
wait_until title_is "$sim_title" || fail "the title before the opening code is '$(title)'"
shows_idle "the screen before the opening code is not the stored screen with the opening's changes"
[ -z "$(record)" ] || fail "a sound before the opening code: $(record)"
go_on
held 1
wait_until title_is "$opening" || fail "the title at 12 s is '$(title)'"
shows_idle "a bell is lit for the opening code, or the screen is not as before it"
wait_until record_is "file dong-5-5-5.wav" || fail "the record at 12 s: $(record)"
go_on
held 2
wait_until record_is $'file dong-5-5-5.wav\nstop' || fail "the opening code's sound was not stopped at 22.5 s: $(record)"
shows_idle "the screen after the opening code is not as before it"
go_on
wait_until shown '^ \* Simulation Cancelled \*$' || fail "Esc did not end the run"
echo "$case: the opening code at 12 s, its sound stopped at 22.5 s"

# Virtual missing: from the first pause on, what reaches the terminal is
# kept; the box is drawn, and once it is closed the screen is as before.
on vmissing
held 0
shows_idle "the screen before the opening code is not the stored screen with the opening's changes"
tmux -L "$sock" pipe-pane -o -t "$case" "cat > '$work/$case.out'"
go_on
held 1
# (the terminal is given a cursor move in place of each run of blanks)
boxed() { sed 's/\x1b\[[0-9;]*[A-Za-z]/ /g' "$work/$case.out" | grep -aq "Bell sound 'dong-5-5-5.wav' does not exist"; }
wait_until boxed || fail "the box was not drawn"
shows_idle "the screen did not come back after the box"
wait_until title_is "$opening" || fail "the title after the box is '$(title)'"
[ -z "$(record)" ] || fail "a sound for the missing file: $(record)"
go_on
wait_until shown '^ \* Simulation Cancelled \*$' || fail "Esc after the box did not end the run"
echo "$case: box drawn and closed, screen restored"

# Missing: the box holds the run, with the opening code in the title.
on missing
wait_until shown "Bell sound 'dong-5-5-5.wav' does not exist" || fail "no box for the missing bell"
# (its button is drawn after its text)
wait_until shown '\bOK\b' || fail "the box has no OK button"
box=$(tmux -L "$sock" capture-pane -t "$case" -p)
grep -q 'Kesmoor Signalbox' <<<"$box" || fail "the box has no caption"
! grep -q 'Cancel' <<<"$box" || fail "the box has more than one button"
title_is "$opening" || fail "the title under the box is '$(title)'"
sleep 1
title_is "$opening" || fail "the box did not hold the run"
tmux -L "$sock" send-keys -t "$case" Escape
# Once the box is closed the run goes on: the opening code's title gives
# way to the next one's, and it is never set again.
went_on() { local t; t=$(title) && [ "$t" != "$opening" ] && [ "$t" != "$sim_title" ] && [[ "$t" == "Kesmoor Signalbox"* ]]; }
wait_until went_on || fail "the run did not go on after the box: the title is '$(title)'"
echo "$case: box closed, the run goes on"

# All: the opening code's file, then its stop.
on all
opening_played() { [ "$(head -1 "$work/all.log" 2>/dev/null)" = "file dong-5-5-5.wav" ]; }
wait_until opening_played || fail "the record: $(record)"
# The program's own waits come to 12 s before the code: on a busy machine it
# can only come later, never sooner.
at=$((SECONDS - started))
[ "$at" -ge 9 ] || fail "the opening code came $at s in"
stopped() { [ "$(sed -n 2p "$work/all.log")" = stop ]; }
wait_until stopped || fail "the opening code's sound was not stopped: $(record)"
echo "$case: ok"

# Missing: the run has gone on past the opening's last wait, and Esc in a
# later wait ends it.
on missing
! grep -qs 'dong-5-5-5' "$work/missing.log" || fail "the missing file was played"
tmux -L "$sock" send-keys -t "$case" Escape
wait_until shown '^ \* Simulation Cancelled \*$' || fail "Esc after the box did not end the run"
echo "$case: ok"
