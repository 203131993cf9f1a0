#!/usr/bin/env bash
# The pager into a pipe, typed at a shell in a real terminal (tmux): the
# keyboard is the terminal, the output a pipe. The usage screen and a help
# topic longer than a page go out whole, in order, and wait for no key.
#
#   pager_pipe_tmux.sh KESMOOR OXRUN USAGE_LINES_3_59
set -euo pipefail
kesmoor=$1
oxrun=$2
usage_lines=$3
source "$(dirname "$0")/tmux_session.sh" pager-pipe

# A help file of one topic of 60 lines, and a script that shows it.
{
  printf '.long\nLong topic\n'
  for i in $(seq 1 60); do printf 'long line %d\n' "$i"; done
  printf '..end\n'
} >"$work/oxlin.man"
printf 'help long\n' >"$work/help.oxl"

pane() { tmux -L "$sock" capture-pane -t t -p; }
fail() { echo "$1" >&2; pane >&2; exit 1; }

tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 30 -c "$work" \
  "\"$kesmoor\" '/?' | cat > usage.txt; echo \$? > rc1; \"$oxrun\" help.oxl | cat > help.txt; echo \$? > rc2; exec sleep 60"
wait_until test -s "$work/rc2" || fail "a pager waited for a key"
[ "$(cat "$work/rc1")" = 0 ] || fail "kesmoor /? ended with $(cat "$work/rc1")"
[ "$(cat "$work/rc2")" = 0 ] || fail "oxrun ended with $(cat "$work/rc2")"

# The usage screen: 67 lines with CR LF, the header padded to 79 columns,
# lines 3 to 59 as the usage text gives them, no prompt.
tr -d '\r' <"$work/usage.txt" >"$work/usage_lf.txt"
[ "$(wc -l <"$work/usage_lf.txt")" = 67 ] || fail "the usage screen has $(wc -l <"$work/usage_lf.txt") lines, not 67"
[ "$(grep -c $'\r$' "$work/usage.txt")" = 67 ] || fail "not every usage line ends with CR LF"
[ "$(head -1 "$work/usage_lf.txt" | wc -c)" = 80 ] || fail "the header is not padded to 79 columns"
sed -n 3,59p "$work/usage_lf.txt" | cmp -s - "$usage_lines" || fail "usage lines 3 to 59 differ"
! grep -q -- '-- More\|-- End' "$work/usage.txt" || fail "the usage screen has a pager prompt"

# The help topic: its title bar and every line, no prompt.
{
  printf '%-79s\r\n' "Long topic"
  for i in $(seq 1 60); do printf 'long line %d\r\n' "$i"; done
} >"$work/help_want.txt"
cmp -s "$work/help.txt" "$work/help_want.txt" || {
  diff <(cat -v "$work/help.txt") <(cat -v "$work/help_want.txt") | head -5 >&2
  fail "the help topic differs"
}
echo ok
