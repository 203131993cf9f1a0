#!/usr/bin/env bash
# The simulation in a real terminal (tmux) whose size changes while a train
# moves, and which is stopped (Ctrl+Z) and continued (fg) from its shell.
# The embedded script runs in the test runner sim_virtual, on the virtual
# clock, with its first movement forced (a down train on the main line); at
# chosen virtual times it pauses and writes what the terminal must show then
# (the console window at the top-left, clipped to the terminal, the rest
# blank), which the pane is compared with cell for cell:
# - 80 x 30 before any change;
# - shrunk to 80 x 24 mid-movement: the rows that fit, nothing shifted;
# - grown to 100 x 40: the whole window at the top-left, the rest blank;
# - back to 80 x 30, then stopped and continued while it runs flat out
#   through many trains: the whole picture again, with every later update
#   where it belongs;
# - after Esc the cancel lines alone, nothing of the picture left.
# Usage: resize_tmux.sh SIM_VIRTUAL CONSOLE_DEMO
set -euo pipefail
virtual=$(realpath "$1")
demo=$(realpath "$2")
source "$(dirname "$0")/tmux_session.sh" resize
export LC_ALL=C.UTF-8
cat > "$work/rc" <<'EOF'
PS1='[$?]$ '
PROMPT_COMMAND=
unset HISTFILE
EOF
mkfifo "$work/go"

# The first movement a down train on the main line; pauses at the virtual
# times below (the opening takes 12 s, the train about 45 s more); Esc at
# the end.
times=(20000 26000 32000 38000 900000 901000)
args=(-seed 7)
for f in "rnd 0 19=1" "rnd 0 4=1" "rnd 0 1=1" "rnd 0 1=0"; do args+=(-force "$f"); done
for i in "${!times[@]}"; do args+=(-pause "${times[$i]}" "$work/held$i" "$work/go"); done
args+=(-key "$((${times[5]} + 500))=esc")
# The wrapper does not exec the run; the run's process id goes to "pid" (its
# own shell execs it).
{
  printf 'cd %q\n' "$work"
  printf 'sh -c %q sh' 'echo $$ > pid && exec "$@"'
  printf ' %q' "$virtual" "${args[@]}"
  printf ' 2> %q\n' "$work/err"
} > "$work/run.sh"

case=start
tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 30 \
  "cd '$work' && exec bash --noprofile --rcfile '$work/rc' -i"
pane() { tmux -L "$sock" display -p -t t "$1"; }
screen() { tmux -L "$sock" capture-pane -t t -p; }
fail() {
  echo "$case: $*" >&2
  screen >&2
  cat "$work/err" >&2 2>/dev/null || true
  exit 1
}
prompt_shown() {
  local y
  y=$(pane '#{cursor_y}')
  # (the captured line loses the prompt's trailing blank)
  [ "$(screen | sed -n "$((y + 1))p")" = "${1% }" ] && [ "$(pane '#{cursor_x}')" = "${#1}" ]
}
wait_until prompt_shown '[0]$ ' || fail "no shell prompt"
tmux -L "$sock" send-keys -t t "bash run.sh" Enter

# pause N: waits for the Nth pause, then for the pane to show what it wrote
# (the terminal may still be taking in the last frames).
shows() {
  tmux -L "$sock" capture-pane -t t -e -N -p > "$work/capture$1"
  "$demo" check "$work/held$1" "$work/capture$1" 2> "$work/check$1"
}
pause() {
  wait_until test -e "$work/held$1" || fail "the run did not reach pause $1"
  wait_until shows "$1" 2>/dev/null || { cat "$work/check$1" >&2; fail "the pane is not what the console holds"; }
}
go_on() { echo go > "$work/go"; }
# resize COLUMNS ROWS: the pane's new size, once the program's terminal has it.
resize() {
  tmux -L "$sock" resize-window -t t -x "$1" -y "$2"
  local tty
  tty=$(pane '#{pane_tty}')
  sized() { [ "$(stty -F "$tty" size)" = "$2 $1" ]; }
  wait_until sized "$1" "$2" || fail "the terminal did not become $1 x $2"
}

case="80 x 30"
pause 0
echo "$case: ok"
resize 80 24
go_on

case="shrunk to 80 x 24"
pause 1
echo "$case: ok"
resize 100 40
go_on

case="grown to 100 x 40"
pause 2
echo "$case: ok"
resize 80 30
go_on

case="back to 80 x 30"
pause 3
echo "$case: ok"
go_on

case="stopped and continued"
tmux -L "$sock" send-keys -t t C-z
stopped() { screen | grep -q 'Stopped'; }
wait_until stopped || fail "Ctrl+Z did not stop the run"
# The run is started by a wrapper script that does not exec it, so the shell
# reports the job stopped as soon as the wrapper is, while the program may
# still be handing the terminal back: the shell's report and prompt may come
# before the program's last writes or after them. Once the program itself
# has stopped, its writes are made, and either way the prompt stands at the
# cursor on a clean line below the picture.
run_stopped() {
  local pid
  pid=$(cat "$work/pid" 2>/dev/null) && [ -n "$pid" ] &&
    [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" = T ]
}
wait_until run_stopped || fail "the program did not stop"
wait_until prompt_shown '[148]$ ' || fail "no prompt after the stop"
cursor_shown() { [ "$(pane '#{cursor_flag}')" = 1 ]; }
wait_until cursor_shown || fail "the cursor is hidden while stopped"
tmux -L "$sock" send-keys -t t fg Enter
# The stop may have come while the run stood at the pause: the comparison
# is at the next one.
wait_until test -e "$work/held4" || fail "the run did not reach pause 4"
go_on
pause 5
echo "$case: ok"
go_on

case="Esc"
wait_until prompt_shown '[0]$ ' || fail "the run did not end with status 0"
[ "$(screen | sed -n 2p)" = " * Simulation Cancelled *" ] || fail "no cancel line"
! screen | grep -q '[║═│┘┐]' || fail "pieces of the picture are left"
echo "$case: ok"
