#!/usr/bin/env bash
# The interactive command line in a real terminal (tmux): the user types into
# the terminal's own line editing, sees what they type, and the screen model
# holds the typed lines where the terminal shows them.
#
#   cli_tmux.sh OXRUN
set -euo pipefail
oxrun=$1
source "$(dirname "$0")/tmux_session.sh" cli

cat > "$work/cli.oxl" <<EOF
cls
prompt {ok>}
interp
puts [open $work/text wb] [console get_text]
EOF

pane() { tmux -L "$sock" capture-pane -t t -p; }
shows() { pane | grep -qF -- "$1"; }

tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 30 \
  "\"$oxrun\" \"$work/cli.oxl\"; echo \$? > \"$work/rc\"; exec sleep infinity"
wait_until shows "ok>"
# Keys typed before the line editor has taken the terminal would be echoed
# by the terminal itself as well: wait until the editor reads key by key.
editing() { stty -F "$(tmux -L "$sock" display -p -t t '#{pane_tty}')" -a | grep -qw -- '-icanon'; }
wait_until editing
# A typing mistake mended with Backspace: the terminal edits the line.
tmux -L "$sock" send-keys -t t "puts {helo" BSpace "lo there}" Enter
wait_until shows "[0:ok]"
tmux -L "$sock" send-keys -t t "exit" Enter
wait_until test -s "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || { echo "oxrun ended with $(cat "$work/rc")" >&2; exit 1; }

expected=$'ok> puts {hello there}\nhello there\n[0:ok]\nok> exit'
# The status file is written once oxrun has ended, not once the terminal has
# taken in its last writes: the pane is looked at until it has them.
got() { pane | sed '/^$/d' | head -4; }
terminal_has_all() { [ "$(got)" = "$expected" ]; }
wait_until terminal_has_all 2>/dev/null || { printf 'the terminal shows:\n%s\n' "$(got)" >&2; exit 1; }
model=$(head -c -2 "$work/text" | sed 's/\r$//; s/ *$//' | sed '/^$/d' | head -4)
[ "$model" = "$expected" ] || { printf 'the screen model holds:\n%s\n' "$model" >&2; exit 1; }
echo ok
