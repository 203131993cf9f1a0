#!/usr/bin/env bash
# The simulation in a real terminal (tmux), as a user meets it: the cursor
# hidden while it runs, arrows and function keys passed over, Esc ending it
# with the cancel lines left on the terminal above the shell's next line, the
# height message in a short pane, and under /noexit Esc ignored and Ctrl+C
# ending it; after every ending the terminal is as before.
# Usage: sim_tmux.sh KESMOOR
set -euo pipefail
program=$1
work=$(mktemp -d)
servers=()
cleanup() {
  for s in "${servers[@]}"; do tmux -L "$s" kill-server 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# Waits are multiplied by KESMOOR_TIME_FACTOR (tests/terminal/tmux_session.sh).
time_factor=${KESMOOR_TIME_FACTOR:-1}
case $time_factor in '' | *[!0-9]* | 0) time_factor=1 ;; esac
cp "$program" "$work/kesmoor"
source "$(dirname "$0")/sim_titles.sh"

# until SECONDS COMMAND...: retries the command every tenth of a second (a
# guard against a hang: as long as the other tmux tests wait, for loaded
# machines).
until_true() {
  local tries=$(($1 * 10 * time_factor))
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# start NAME ROWS ARGS...: the program in a fresh pane of 80 columns, once
# what reaches the terminal is kept in "out"; when it ends, its exit status
# and the terminal's modes are kept and AFTER printed.
start() {
  sock=kesmoor-sim-$$-$1
  servers+=("$sock")
  rm -f "$work/rc" "$work/stty" "$work/out" "$work/gate"
  mkfifo "$work/gate"
  tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y "$2" \
    "bash -c 'cd \"$work\"; read -r line < gate; trap true INT; ./kesmoor ${*:3}; echo \$? > rc; stty -a > stty; printf AFTER;
              exec sleep infinity'"
  tmux -L "$sock" pipe-pane -o -t t "cat > '$work/out'"
  echo go > "$work/gate"
}
pane() { tmux -L "$sock" display -p -t t "$1"; }
screen() { tmux -L "$sock" capture-pane -t t -p; }
running() { [ ! -e "$work/rc" ]; }
title_is() { [ "$(pane '#{pane_title}')" = "$1" ]; }
# Any title of the run: the first stays for 12 s only, but every one begins so.
running_sim() { [[ "$(pane '#{pane_title}')" == "Kesmoor Signalbox"* ]]; }
# The shell's AFTER, joined should it wrap.
ended() { [ -s "$work/stty" ] && tmux -L "$sock" capture-pane -t t -p -J | grep -q AFTER; }
fail() {
  echo "$case: $*" >&2
  screen | cat -v >&2
  exit 1
}

# The terminal after the end: the status, canonical input with echo, the
# cursor shown, and the shell's text in the terminal's own colours.
check_restored() {
  until_true 90 ended || fail "the program did not end"
  [ "$(cat "$work/rc")" = "$1" ] || fail "exit status $(cat "$work/rc"), wanted $1"
  ! grep -qw -- '-icanon' "$work/stty" || fail "input left non-canonical"
  ! grep -qw -- '-echo' "$work/stty" || fail "echo left off"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
  local plain=$'\e\[0mAFTER\|\e\[39m\e\[49mAFTER\|\e\[49m\e\[39mAFTER\|^AFTER'
  tmux -L "$sock" capture-pane -t t -e -N -p -J | grep -aq "$plain" || fail "attributes not reset"
}

case="Esc"
start esc 30
until_true 90 running_sim || fail "no title"
[ "$(pane '#{cursor_flag}')" = 0 ] || fail "the cursor shows during the run"
for key in Up Left F1 F5 Home PageDown; do
  tmux -L "$sock" send-keys -t t "$key"
  sleep 0.2
done
sleep 0.3
running || fail "a key that is not Esc ended the run"
tmux -L "$sock" send-keys -t t Escape
check_restored 0
cancelled=$(screen | grep -n '^ \* Simulation Cancelled \*$' | cut -d: -f1)
after=$(screen | grep -n 'AFTER' | cut -d: -f1)
[ "$cancelled" = 2 ] || fail "the cancel line is not on row 2"
[ "$after" -gt "$cancelled" ] || fail "the shell's line is not below the cancel line"
# (a busy machine may have let trains start before Esc came: a count line
# shows once the titles have counted two, and only then)
trains=$(sim_trains_titled "$work/out")
if [ "$trains" -lt 2 ]; then
  ! screen | grep -q 'trains were signalled' || fail "a count line without trains"
else
  screen | grep -qx " $trains trains were signalled during this session" || fail "no count line for $trains trains"
fi
echo "$case: ok"

case="24 rows"
start short 24
until_true 90 ended || fail "the program did not end"
screen | head -3 | diff - <(printf '%s\n' "Error: Console height of 80 x 24 is insufficient" \
  "Requires 30 or more lines to run" "Change your console settings to 80 x 30 and re-run") >/dev/null ||
  fail "not the height message"
check_restored 0
echo "$case: ok"

case="/noexit"
start noexit 30 /noexit
until_true 90 running_sim || fail "no title"
tmux -L "$sock" send-keys -t t Escape
sleep 1
running || fail "Esc ended a /noexit run"
tmux -L "$sock" send-keys -t t C-c
check_restored 130
echo "$case: ok"

# The program's own id: the one child of the pane's shell.
program_pid() { ps -o pid= --ppid "$(pane '#{pane_pid}')" | tr -d ' '; }
# interrupt NAME HOW READY ARGS...: the run ended by Ctrl+C or a signal once
# READY holds, the terminal then restored.
interrupt() {
  case="$1 ($2)"
  start "$1-$2" 30 "${@:4}"
  until_true 90 "$3" || fail "not started"
  local want=130
  case $2 in
  C-c) tmux -L "$sock" send-keys -t t C-c ;;
  TERM) want=143 ;;&
  HUP) want=129 ;;&
  TERM | HUP)
    local pid
    pid=$(program_pid)
    [ -n "$pid" ] || fail "no program to signal"
    kill -s "$2" "$pid"
    ;;
  esac
  check_restored "$want"
  echo "$case: ok"
}
interrupt sim TERM running_sim
interrupt sim HUP running_sim

case="/?"
more_shown() { screen | grep -q '^-- More (PgUp, PgDn, Home, End, Esc quits) --$'; }
start usage 30 "'/?'"
until_true 90 more_shown || fail "no More prompt"
[ "$(screen | sed -n 29p)" = "-- More (PgUp, PgDn, Home, End, Esc quits) --" ] || fail "the More prompt is not on row 29"
[ "$(screen | sed -n 28p)" = " This may leave the cursor disabled in the current console session" ] ||
  fail "the first page does not end with line 28"
header=$(tmux -L "$sock" capture-pane -t t -e -N -p | head -1)
[[ "$header" == *$'\e['*'44m'*'Kesmoor Signalbox Simulation'* ]] || fail "the header is not on blue: $(cat -v <<<"$header")"
[[ "$header" == *$'\e['*'97'*'Kesmoor'* || "$header" == *$'\e[1;37'*'Kesmoor'* ]] || fail "the header is not white"
tmux -L "$sock" send-keys -t t End
end_shown() { screen | grep -q '^-- End - ESC to Close --'; }
until_true 90 end_shown || fail "no End prompt"
[ "$(screen | sed -n 1p)" = " /WAIT       Wait 10 seconds before executing (for screen recording)" ] || fail "End is not at line 57"
[ "$(screen | grep -n '^-- End - ESC to Close --' | cut -d: -f1)" = 12 ] || fail "the End prompt is not below line 67"
tmux -L "$sock" send-keys -t t Escape
check_restored 0
# The title the pane had before is put back (endings_tmux.sh checks it exactly).
! title_is Oxlin || fail "the title was not put back"
echo "$case: ok"
for how in C-c TERM HUP; do interrupt usage "$how" more_shown "'/?'"; done
