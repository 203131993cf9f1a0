#!/usr/bin/env bash
# The simulation started from an interactive shell in a real terminal (tmux),
# as a Linux user starts it, and how each run ends:
# - the terminal's title before the run is its title again after every way
#   out: Esc, the console check's die, Ctrl+C, SIGTERM, the usage screen;
# - after Ctrl+C and SIGTERM the shell's prompt stands on a clean line below
#   the picture (in a pane of 30 rows on its last row, the picture above it);
#   after Esc in the usage screen's pager at the start of a fresh line;
# - a pane 70 columns wide ends the run with the console check's three lines;
# - Alt with a key (M-x) is read as that key, not as Esc: the run goes on;
# - "--help" and "-h" show the usage screen; with another word they do not.
# The shell's prompt is "[STATUS]$ ", so its line shows the exit status.
# Usage: endings_tmux.sh KESMOOR
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/tmux_session.sh" endings
source "$(dirname "$0")/sim_titles.sh"
export LC_ALL=C.UTF-8
cp "$program" "$work/kesmoor"
cat > "$work/rc" <<'EOF'
PS1='[$?]$ '
PROMPT_COMMAND=
unset HISTFILE
EOF
n=0

# start COLUMNS ROWS: a fresh interactive shell in a pane of that size, in
# the work folder, the pane's title "before-title"; what reaches the
# terminal from then on is kept in $work/SESSION.out.
start() {
  n=$((n + 1))
  session=s$n
  tmux -L "$sock" -f /dev/null new-session -d -s "$session" -x "$1" -y "$2" \
    "cd '$work' && exec bash --noprofile --rcfile '$work/rc' -i"
  tmux -L "$sock" pipe-pane -o -t "$session" "cat > '$work/$session.out'"
  wait_until prompt_shown '[0]$ ' || fail "no shell prompt"
  tmux -L "$sock" send-keys -t "$session" "printf '\\033]2;before-title\\033\\\\'; clear" Enter
  wait_until title_is before-title || fail "the title was not set"
  wait_until prompt_shown '[0]$ ' || fail "no prompt after clear"
}
type_line() { tmux -L "$sock" send-keys -t "$session" -l "$1" && tmux -L "$sock" send-keys -t "$session" Enter; }
pane() { tmux -L "$sock" display -p -t "$session" "$1"; }
screen() { tmux -L "$sock" capture-pane -t "$session" -p; }
title_is() { [ "$(pane '#{pane_title}')" = "$1" ]; }
# The cursor's line is exactly the prompt given, the cursor right after it.
prompt_shown() {
  local y
  y=$(pane '#{cursor_y}')
  # (the captured line loses the prompt's trailing blank)
  [ "$(screen | sed -n "$((y + 1))p")" = "${1% }" ] && [ "$(pane '#{cursor_x}')" = "${#1}" ]
}
prompt_row() { echo $(($(pane '#{cursor_y}') + 1)); }
fail() {
  echo "$case: $*" >&2
  screen >&2
  exit 1
}
# The program's process: the one child of the pane's shell.
program_pid() { ps -o pid= --ppid "$(pane '#{pane_pid}')" | tr -d ' '; }
running() { [ -n "$(program_pid)" ]; }
# (any title of the run: the first stays for 12 s only, but every one begins so)
sim_started() { [[ "$(pane '#{pane_title}')" == "Kesmoor Signalbox"* ]] && screen | head -1 | grep -q '^╔═'; }
# ended STATUS: the shell's prompt with that status, the title put back.
ended() {
  wait_until prompt_shown "[$1]$ " || fail "no prompt with status $1 on a clean line"
  title_is before-title || fail "the title is '$(pane '#{pane_title}')', not the one before the run"
}
# The bytes the program has read so far (its keys).
bytes_read() { awk '/^rchar:/ {print $2}' "/proc/$1/io"; }

case="Esc"
start 80 30
type_line ./kesmoor
wait_until sim_started || fail "the simulation did not start"
tmux -L "$sock" send-keys -t "$session" Escape
ended 0
[ "$(screen | sed -n 2p)" = " * Simulation Cancelled *" ] || fail "no cancel line on row 2"
# (a busy machine may have let trains start before Esc came: from two on,
# their count is a line of its own, after a blank one)
below=3
[ "$(sim_trains_titled "$work/$session.out")" -lt 2 ] || below=5
[ "$(prompt_row)" = "$below" ] || fail "the prompt is on row $(prompt_row), not below the cancel lines"
echo "$case: ok"

case="Alt+X"
start 80 30
type_line ./kesmoor
wait_until sim_started || fail "the simulation did not start"
pid=$(program_pid)
before=$(bytes_read "$pid")
# Each M-x is two bytes; the program reads the second only once it has
# taken both keys of the first, and an Esc among them would have ended it.
tmux -L "$sock" send-keys -t "$session" M-x
read_two() { [ "$(bytes_read "$pid")" -ge $((before + 2)) ]; }
wait_until read_two || fail "the program did not read M-x"
tmux -L "$sock" send-keys -t "$session" M-x
read_four() { [ "$(bytes_read "$pid")" -ge $((before + 4)) ]; }
wait_until read_four || fail "the program did not go on reading keys after M-x"
running || fail "M-x ended the run"
! screen | grep -q 'Simulation Cancelled' || fail "M-x cancelled the run"
tmux -L "$sock" send-keys -t "$session" Escape
ended 0
echo "$case: ok"

case="70 columns"
start 70 30
type_line ./kesmoor
ended 0
screen | head -4 | diff - <(printf '%s\n' "Error: Console width of 70 x 30 is insufficient" \
  "Requires 80 or more columns to run" "Change your console settings to 80 x 30 and re-run" '[0]$') >/dev/null ||
  fail "not the console check's three lines"
echo "$case: ok"

# interrupt HOW ROWS: the run in a pane of 80 columns and ROWS rows ended by
# Ctrl+C or SIGTERM; the prompt stands on a clean line below the picture.
interrupt() {
  case="$1 in $2 rows"
  start 80 "$2"
  type_line ./kesmoor
  wait_until sim_started || fail "the simulation did not start"
  local want=130
  if [ "$1" = C-c ]; then
    tmux -L "$sock" send-keys -t "$session" C-c
  else
    want=143
    kill -s TERM "$(program_pid)"
  fi
  ended "$want"
  local row
  row=$(prompt_row)
  if [ "$2" -gt 30 ]; then
    [ "$row" -gt 30 ] || fail "the prompt is on row $row, inside the picture"
    screen | head -1 | grep -q '^╔══' || fail "the picture's first row is gone"
  else
    [ "$row" = "$2" ] || fail "the prompt is on row $row, not the last"
    screen | head -$(($2 - 1)) | grep -q '═══' || fail "the picture is not above the prompt"
  fi
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden"
  echo "$case: ok"
}
interrupt C-c 34
interrupt C-c 30
interrupt TERM 34
interrupt TERM 30

# usage WORD...: the usage screen from those words; Esc closes it.
usage() {
  case="usage screen ($*)"
  start 80 30
  type_line "./kesmoor $*"
  more_shown() { screen | grep -q '^-- More (PgUp, PgDn, Home, End, Esc quits) --$'; }
  wait_until more_shown || fail "no More prompt"
  screen | head -1 | grep -q 'Kesmoor Signalbox Simulation' || fail "no header line"
  # Alt with a key is a key of its own in the pager, too: it pages on.
  tmux -L "$sock" send-keys -t "$session" M-x
  second_page() { screen | grep -q '^ /MODERN     A less accurate rendering'; }
  wait_until second_page || fail "M-x did not page on"
  tmux -L "$sock" send-keys -t "$session" Escape
  ended 0
  echo "$case: ok"
}
usage "'/?'"
usage --help
usage -h

case="-h with another word"
start 80 30
type_line "./kesmoor -h x"
wait_until sim_started || fail "the simulation did not start"
tmux -L "$sock" send-keys -t "$session" Escape
ended 0
echo "$case: ok"
