#!/usr/bin/env bash
# Children that share the terminal (tmux): what they write stays where they
# wrote it. The program's next text comes below a child's lines, and no
# later drawing (the next command line, a scroll) draws over them or paints
# them away.
# - a script run from a file: its lines and its children's in order;
# - the command line: a listing stays on the screen after the next command,
#   also in a short pane where the listing and what follows scroll.
#
#   child_tmux.sh OXRUN
set -euo pipefail
oxrun=$(realpath "$1")
source "$(dirname "$0")/tmux_session.sh" child

# The pane's lines, its history included, without their trailing blanks and
# without the empty ones; screen: the rows in view only, alike.
transcript() { tmux -L "$sock" capture-pane -t "$1" -p -S - | sed 's/ *$//' | sed '/^$/d'; }
screen() { tmux -L "$sock" capture-pane -t "$1" -p | sed 's/ *$//' | sed '/^$/d'; }
fail() {
  echo "$case: $1" >&2
  transcript "$2" >&2
  exit 1
}

case="script"
cat > "$work/lines.oxl" <<'SCRIPT'
puts before
pust hello
puts after
/bin/echo child-line-1
puts end
SCRIPT
tmux -L "$sock" -f /dev/null new-session -d -s a -x 80 -y 30 -c "$work" \
  "\"$oxrun\" lines.oxl; echo \$? > rc-a; exec sleep infinity"
wait_until test -s "$work/rc-a"
[ "$(cat "$work/rc-a")" = 0 ] || fail "oxrun ended with $(cat "$work/rc-a")" a
# The status file is written once oxrun has ended, not once the terminal has
# taken in its last writes: the pane is looked at until it has them.
# The five lines and nothing else, the shell's own wording of the missing
# command standing as '#'.
five_lines() {
  [ "$(transcript a | sed '2s/^.*pust.*not found$/#/')" = $'before\n#\nafter\nchild-line-1\nend' ]
}
wait_until five_lines 2>/dev/null || fail "not the five lines in order" a
echo "$case: ok"

# listing SESSION ROWS FILES: the command line in a pane of that many rows;
# a listing of that many files, then two more commands; every line stays in
# order, the listing whole.
listing() {
  local session=$1 rows=$2 files=$3
  case="command line, $rows rows"
  mkdir "$work/$session"
  for i in $(seq 1 "$files"); do : > "$work/$session/file$i"; done
  printf 'prompt {ok>}\ncli\n' > "$work/cli.oxl"
  tmux -L "$sock" -f /dev/null new-session -d -s "$session" -x 80 -y "$rows" -c "$work" \
    "\"$oxrun\" cli.oxl; echo \$? > rc-$session; exec sleep infinity"
  shows() { tmux -L "$sock" capture-pane -t "$session" -p | grep -qF -- "$1"; }
  wait_until shows "ok>" || fail "no prompt" "$session"
  # Keys typed before the line editor has taken the terminal would be
  # echoed by the terminal itself as well.
  editing() { stty -F "$(tmux -L "$sock" display -p -t "$session" '#{pane_tty}')" -a | grep -qw -- '-icanon'; }
  wait_until editing
  # The counts of lines that are exactly the text, in the pane and its history.
  count() { transcript "$session" | grep -cxF -- "$1" || true; }
  at_least() { [ "$(count "$1")" -ge "$2" ]; }
  tmux -L "$sock" send-keys -t "$session" -l "/bin/ls -1 $session"
  tmux -L "$sock" send-keys -t "$session" Enter
  wait_until at_least "[0:ok]" 1 || fail "the listing did not end" "$session"
  wait_until editing
  tmux -L "$sock" send-keys -t "$session" -l "puts next"
  tmux -L "$sock" send-keys -t "$session" Enter
  wait_until at_least "[0:ok]" 2 || fail "the next command did not end" "$session"
  wait_until editing
  tmux -L "$sock" send-keys -t "$session" -l "exit"
  tmux -L "$sock" send-keys -t "$session" Enter
  wait_until test -s "$work/rc-$session"
  [ "$(cat "$work/rc-$session")" = 0 ] || fail "oxrun ended with $(cat "$work/rc-$session")" "$session"
  local want
  want=$(
    echo "ok> /bin/ls -1 $session"
    ls -1 "$work/$session"
    printf '%s\n' "[0:ok]" "ok> puts next" next "[0:ok]" "ok> exit"
  )
  all_there() { [ "$(transcript "$session" | tail -n "$((files + 6))")" = "$want" ]; }
  wait_until all_there 2>/dev/null || fail "the lines are not all there in order" "$session"
  # Where they fit, they are all in view: none was painted away.
  if [ "$rows" -gt "$((files + 6))" ]; then
    [ "$(screen "$session" | tail -n "$((files + 6))")" = "$want" ] ||
      fail "the lines are not all in view" "$session"
  fi
  echo "$case: ok"
}
listing b 30 5
listing c 8 12
echo ok
