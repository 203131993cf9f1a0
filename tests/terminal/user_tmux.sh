#!/usr/bin/env bash
# The whole simulation in a real terminal (tmux), as a new user meets it.
# Three panes side by side, each with its sound requests recorded instead
# of played:
# - user: the program started in a folder of the generated sounds, as
#   tools/run.sh starts it: the opening code's file is played, no sooner
#   than 9 s in (the program's own waits come to 12 s), then stopped; Esc
#   leaves the cancel lines above the shell's prompt, with the count line
#   that the trains titled so far call for, exit status 0, the terminal and
#   cursor as before.
# - noexit: "/noexit" ignores Esc; Ctrl+C ends it, the terminal restored.
# - virtual: the embedded script run by the test runner sim_virtual on the
#   virtual clock: held at its first wait, the pane shows the stored picture
#   and colours; then a "3-1" down_main, then up_main (code 2-3), forced;
#   its record holds their bells in their tables' order, each stopped, with
#   only lever and box sounds between; held at the next cycle boundary the
#   pane is the idle screen; then Esc ends it with the count of two trains.
# What the screen shows at a given time is checked on the virtual clock,
# where the run waits for the check (the bells test checks the opening's
# time there). Each session starts its program once what reaches its
# terminal is kept, so no title of a real run is missed. About 25 s.
# Usage: user_tmux.sh KESMOOR SIM_VIRTUAL CONSOLE_DEMO SOUNDS PICTURE COLOURS
set -euo pipefail
program=$(realpath "$1")
virtual=$(realpath "$2")
demo=$(realpath "$3")
sounds=$(realpath "$4")
picture=$(realpath "$5")
colours=$(realpath "$6")
source "$(dirname "$0")/tmux_session.sh" user
source "$(dirname "$0")/stored_screen.sh"
source "$(dirname "$0")/sim_titles.sh"
export LC_ALL=C.UTF-8

# start CASE PROGRAM ARGS...: the program in a fresh 80 x 30 session CASE,
# run in the sounds' folder with its requests recorded in $work/CASE.log,
# what reaches the terminal kept in $work/CASE.out; when it ends its status
# and the terminal's modes are kept and AFTER printed.
start() {
  local name=$1
  shift
  { printf 'exec'; printf ' %q' "$@"; } > "$work/$name.cmd"
  mkfifo "$work/$name.gate"
  tmux -L "$sock" -f /dev/null new-session -d -s "$name" -x 80 -y 30 \
    "bash -c 'read -r line < $work/$name.gate; cd \"$sounds\"; trap true INT; KESMOOR_SOUND_TEST=record:$work/$name.log bash $work/$name.cmd 2> $work/$name.err;
              echo \$? > $work/$name.rc; stty -a > $work/$name.stty; printf AFTER; exec sleep infinity'"
  tmux -L "$sock" pipe-pane -o -t "$name" "cat > '$work/$name.out'"
  echo go > "$work/$name.gate"
}
on() { case=$1; }
pane() { tmux -L "$sock" display -p -t "$case" "$1"; }
screen() { tmux -L "$sock" capture-pane -t "$case" -p; }
title_is() { [ "$(pane '#{pane_title}')" = "$1" ]; }
# Any title of the run: the first stays for 12 s only, but every one begins so.
running_sim() { [[ "$(pane '#{pane_title}')" == "Kesmoor Signalbox"* ]]; }
record() { cat "$work/$case.log" 2>/dev/null || true; }
fail() {
  echo "$case: $*" >&2
  screen | cat -v >&2
  cat "$work/$case.err" >&2 2>/dev/null || true
  exit 1
}
ended() { [ -s "$work/$case.stty" ] && screen | grep -q AFTER; }
# The status, canonical input with echo, the cursor shown, and the shell's
# text in the terminal's own colours.
check_restored() {
  wait_until ended || fail "the program did not end"
  [ "$(cat "$work/$case.rc")" = "$1" ] || fail "exit status $(cat "$work/$case.rc"), wanted $1"
  ! grep -qw -- '-icanon' "$work/$case.stty" || fail "input left non-canonical"
  ! grep -qw -- '-echo' "$work/$case.stty" || fail "echo left off"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
  local plain=$'\e\[0mAFTER\|\e\[39m\e\[49mAFTER\|\e\[49m\e\[39mAFTER\|^AFTER'
  tmux -L "$sock" capture-pane -t "$case" -e -N -p | grep -aq "$plain" || fail "attributes not reset"
}
# The pane shows the model file.
shows() { tmux -L "$sock" capture-pane -t "$case" -e -N -p > "$work/$case.capture" && "$demo" check "$1" "$work/$case.capture"; }
cancel_lines() {
  [ "$(screen | sed -n 2p)" = " * Simulation Cancelled *" ] || fail "the cancel line is not on row 2"
  [ "$(screen | sed -n 4p)" = "$1" ] || fail "row 4 is '$(screen | sed -n 4p)', wanted '$1'"
  [ "$(screen | grep -n AFTER | cut -d: -f1)" -gt 2 ] || fail "the shell's line is not below the cancel line"
}

stored_screen_model "$picture" "$colours" 80 30 > "$work/start.model"
stored_screen_model "$picture" "$colours" 80 30 idle > "$work/idle.model"
mkfifo "$work/go"
force=()
for f in "rnd 0 19=1" "rnd 0 4=1" "rnd 0 1=0" "rnd 0 1=0" "lrand=3-1" \
  "rnd 0 19=1" "rnd 0 4=1" "rnd 0 1=0" "rnd 0 1=1" "lrand=2-3"; do
  force+=(-force "$f")
done

started=$SECONDS
start user "$program"

start noexit "$program" /noexit
start virtual "$virtual" -seed 7 -sounds "$sounds" "${force[@]}" -pause 0 "$work/start-held" "$work/go" \
  -hold 3 "$work/held" "$work/go" 500

# user: running, its title set.
on user
wait_until running_sim || fail "no title"

# noexit: running, Esc passed over, Ctrl+C ends it.
on noexit
wait_until running_sim || fail "no title"
tmux -L "$sock" send-keys -t noexit Escape
sleep 1
[ ! -e "$work/noexit.rc" ] || fail "Esc ended a /noexit run"
tmux -L "$sock" send-keys -t noexit C-c
check_restored 130
echo "$case: ok"

# virtual: the stored screen at the first wait, the two trains' bells, then
# the idle screen at the hold.
on virtual
wait_until test -e "$work/start-held" || fail "not held at the first wait"
wait_until shows "$work/start.model" 2>/dev/null || { shows "$work/start.model"; fail "the pane is not the stored screen"; }
echo "$case: the stored screen"
echo go > "$work/go"
wait_until test -e "$work/held" || fail "not held at the third boundary"
bells="dong-5-5-5
ding-1 ding-3-1 ding-2 dong-1 dong-3-1 dong-2 ding-1 ding-2-1 dong-1 dong-2-1
dong-1 dong-2-3 dong-2 ding-1 ding-2-3 ding-2 dong-1 dong-2-1 ding-1 ding-2-1"
[ "$(record | sed -n 's/^file \(d[io]ng-.*\)\.wav$/\1/p' | tr '\n' ' ')" = "$(echo $bells) " ] ||
  fail "the bells: $(record | grep -c 'd[io]ng-') of them: $(record | tr '\n' ' ')"
record | paste - - | grep -qv $'^file [^\t]*\tstop$' && fail "a sound not stopped before the next: $(record | tr '\n' ' ')"
record | grep '^file' | grep -qv 'file \(d[io]ng-[0-9-]*\|lever-normal\|lever-reverse\|annunciator\|circuit-holmcliff-jc\|circuit-kesmoor\)\.wav$' &&
  fail "another sound: $(record | grep '^file' | sort -u | tr '\n' ' ')"
record | grep -q 'file lever-' || fail "no lever sounds"
shows "$work/idle.model" || fail "the pane at the boundary is not the idle screen"
echo go > "$work/go"
check_restored 0
cancel_lines " 2 trains were signalled during this session"
echo "$case: ok"

# user: the opening code, no sooner than the program's waits allow (on a
# busy machine it can only come later), then its stop; Esc.
on user
opening_played() { [ "$(head -1 "$work/user.log" 2>/dev/null)" = "file dong-5-5-5.wav" ]; }
wait_until opening_played || fail "the first record line: $(record | head -1)"
at=$((SECONDS - started))
[ "$at" -ge 9 ] || fail "the opening code was played $at s in"
echo "$case: opening code by $at s"
opening_stopped() { [ "$(sed -n 2p "$work/user.log")" = stop ]; }
wait_until opening_stopped || fail "the opening code was not stopped: $(record | tr '\n' ' ')"
tmux -L "$sock" send-keys -t user Escape
check_restored 0
# (a busy machine may have let trains start before Esc came: the count line
# is the one the trains counted in the titles call for)
trains=$(sim_trains_titled "$work/$case.out")
if [ "$trains" -gt 1 ]; then cancel_lines " $trains trains were signalled during this session"; else cancel_lines ""; fi
echo "$case: ok"
