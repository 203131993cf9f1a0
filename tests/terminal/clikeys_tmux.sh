#!/usr/bin/env bash
# The command line's keys in a real terminal (tmux), the program started from
# an interactive shell whose prompt is "[STATUS]$ ":
# - Ctrl+D on an empty line ends the line: the code line of the line before
#   follows on a line of its own, then the prompt on the next;
# - Esc clears the line being typed (the next key is a key of its own);
# - Ctrl+C ends the run: the shell's prompt stands on the line below the
#   last line written.
#
#   clikeys_tmux.sh OXRUN
set -euo pipefail
oxrun=$(realpath "$1")
source "$(dirname "$0")/tmux_session.sh" clikeys
cat > "$work/rc" <<'RC'
PS1='[$?]$ '
PROMPT_COMMAND=
unset HISTFILE
RC
printf 'prompt {ok>}\ncli\n' > "$work/cli.oxl"

n=0
# A fresh shell in a pane of 80 by 30, the command line started in it.
start() {
  n=$((n + 1))
  session=s$n
  tmux -L "$sock" -f /dev/null new-session -d -s "$session" -x 80 -y 30 \
    "cd '$work' && exec bash --noprofile --rcfile '$work/rc' -i"
  wait_until prompt_shown '[0]$ ' || fail "no shell prompt"
  tmux -L "$sock" send-keys -t "$session" -l "\"$oxrun\" cli.oxl"
  tmux -L "$sock" send-keys -t "$session" Enter
  wait_until prompt_shown "ok> " || fail "no command line prompt"
  wait_until editing
}
keys() { tmux -L "$sock" send-keys -t "$session" "$@"; }
line() { keys -l "$1" && keys Enter; }
pane() { tmux -L "$sock" display -p -t "$session" "$1"; }
screen() { tmux -L "$sock" capture-pane -t "$session" -p | sed 's/ *$//'; }
row() { screen | sed -n "$1p"; }
# The cursor's line is exactly the prompt given, the cursor right after it.
prompt_shown() {
  local y
  y=$(pane '#{cursor_y}')
  [ "$(row $((y + 1)))" = "${1% }" ] && [ "$(pane '#{cursor_x}')" = "${#1}" ]
}
# The row of the cursor, from 1.
cursor_row() { echo $(($(pane '#{cursor_y}') + 1)); }
at_row() { [ "$(cursor_row)" = "$1" ]; }
# The command line's prompt on the row given, from 1.
prompt_on() { at_row "$1" && prompt_shown "ok> "; }
# The command line's prompt below a line that is exactly the text.
prompt_after() { prompt_shown "ok> " && screen | head -n "$(($(cursor_row) - 1))" | grep -qxF -- "$1"; }
# Keys typed before the line editor has taken the terminal would be echoed by
# the terminal itself as well: the editor reads key by key.
editing() { stty -F "$(pane '#{pane_tty}')" -a | grep -qw -- '-icanon'; }
fail() {
  echo "$case: $*" >&2
  screen >&2
  exit 1
}

case="Ctrl+D"
start
top=$(cursor_row)
line "break"
wait_until prompt_on $((top + 2)) || fail "no prompt after break"
wait_until editing
keys C-d
wait_until prompt_on $((top + 4)) || fail "no prompt on a line of its own after Ctrl+D"
got=$(screen | sed -n "${top},$((top + 4))p")
[ "$got" = $'ok> break\n[3:break]\nok>\n[3:break]\nok>' ] || fail "not the code line of an empty line"
echo "$case: ok"

case="Esc"
wait_until editing
keys -l "puts {typed first}"
wait_until prompt_shown "ok> puts {typed first}" || fail "the typed line does not show"
keys Escape
wait_until prompt_shown "ok> " || fail "Esc did not clear the line"
line "puts {after Esc}"
wait_until prompt_after "after Esc" || fail "the line after Esc did not run"
# Esc, then a word: the word's first letter is not eaten.
wait_until editing
keys -l "abc"
wait_until prompt_shown "ok> abc" || fail "the typed word does not show"
keys Escape
wait_until prompt_shown "ok> " || fail "Esc did not clear the word"
line "exit"
wait_until prompt_shown '[0]$ ' || fail "exit did not end the command line"
echo "$case: ok"

case="Ctrl+C"
start
line "puts {last line}"
wait_until prompt_after "last line" || fail "the line did not run"
at=$(cursor_row)
wait_until editing
keys C-c
wait_until prompt_shown '[130]$ ' || fail "no shell prompt after Ctrl+C"
[ "$(cursor_row)" = $((at + 1)) ] || fail "the shell's prompt is on row $(cursor_row), not below row $at"
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden"
echo "$case: ok"
echo ok
