# The command line started from an interactive shell whose prompt is
# "[STATUS]$ ", in a tmux pane, for the tests that source this after
# tmux_session.sh (with $oxrun set). The script cli.oxl in the work folder
# sets the prompt "ok> " and starts the command line.
cat > "$work/rc" <<'RC'
PS1='[$?]$ '
PROMPT_COMMAND=
unset HISTFILE
RC
printf 'prompt {ok>}\ncli\n' > "$work/cli.oxl"

n=0
# start [REDIRECTION]: a fresh shell in a pane of 80 by 30 in the work
# folder, the command line started in it (its standard output redirected as
# given); without a redirection, once its line editor reads the keys.
start() {
  n=$((n + 1))
  session=s$n
  tmux -L "$sock" -f /dev/null new-session -d -s "$session" -x 80 -y 30 \
    "cd '$work' && exec bash --noprofile --rcfile '$work/rc' -i"
  wait_until prompt_shown '[0]$ ' || fail "no shell prompt"
  keys -l "\"$oxrun\" cli.oxl${1:+ $1}"
  keys Enter
  if [ -n "${1:-}" ]; then return; fi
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
