#!/usr/bin/env bash
# Where the command line's output goes, in a real terminal (tmux), the
# program started from an interactive shell whose prompt is "[STATUS]$ ":
# - the window made smaller at the prompt: the output goes on at the
#   window's bottom, the console's height is the window's rows, and a help
#   topic longer than the window waits at a More prompt;
# - standard output a file: it gets exactly the bytes written, the prompt
#   with nothing after it;
# - standard output a pipe to the terminal: the typed line stands after the
#   prompt.
#
#   clioutput_tmux.sh OXRUN
set -euo pipefail
oxrun=$(realpath "$1")
source "$(dirname "$0")/tmux_session.sh" clioutput
source "$(dirname "$0")/cli_shell.sh"

# A help file of one topic of 60 lines, in the folder the runs start in.
{
  printf '.long\nLong topic\n'
  for i in $(seq 1 60); do printf 'long line %d\n' "$i"; done
  printf '..end\n'
} > "$work/oxlin.man"

shows_line() { screen | grep -qxF -- "$1"; }

case="a smaller window"
start
line "cls"
wait_until prompt_on 2 || fail "no prompt below the cleared screen"
tmux -L "$sock" resize-window -t "$session" -x 80 -y 16
sized() { [ "$(stty -F "$(pane '#{pane_tty}')" size)" = "16 80" ]; }
wait_until sized || fail "the terminal did not become 80 x 16"
wait_until prompt_on 2 || fail "no prompt in the smaller window"
line 'loop i 1 20 {puts "line $i"}'
want=$(seq 6 19 | sed 's/^/line /'; printf '[0:ok]\nok>')
shows_loop() { [ "$(screen)" = "$want" ] && prompt_on 16; }
wait_until shows_loop || fail "the output does not go on at the window's bottom"
line "puts [console height]"
wait_until prompt_after "16" || fail "the console's height is not the window's rows"
line "help long"
wait_until shows_line "-- more --" || fail "no More prompt after the window's first page"
! screen | grep -qx "long line 20" || fail "the first page runs past the window"
keys Escape
wait_until prompt_on 16 || fail "no prompt after Esc"
line "exit"
wait_until prompt_shown '[0]$ ' || fail "exit did not end the command line"
echo "$case: ok"

case="into a file"
start "> out"
wait_until grep -qF "ok> " "$work/out" || fail "no prompt in the file"
line "puts x"
line "exit"
wait_until prompt_shown '[0]$ ' || fail "exit did not end the command line"
[ "$(od -An -c "$work/out")" = "$(printf 'ok> x\r\n[0:ok]\r\nok> ' | od -An -c)" ] ||
  fail "the file holds: $(od -An -c "$work/out")"
echo "$case: ok"

case="into a pipe"
start "| cat"
wait_until shows_line "ok>" || fail "no command line prompt"
keys -l "exit"
wait_until shows_line "ok> exit" || fail "the typed line does not stand after the prompt"
keys Enter
wait_until prompt_shown '[0]$ ' || fail "exit did not end the command line"
echo "$case: ok"
echo ok
