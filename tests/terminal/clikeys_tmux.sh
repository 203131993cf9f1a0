#!/usr/bin/env bash
# The command line's keys in a real terminal (tmux), the program started from
# an interactive shell whose prompt is "[STATUS]$ ":
# - Ctrl+D on an empty line ends the line: the code line of the line before
#   follows on a line of its own, then the prompt on the next;
# - Esc clears the line being typed (the next key is a key of its own);
# - Ctrl+C ends the run: the shell's prompt stands on the line below the
#   last line written;
# - Ctrl+Z stops the run in the middle of a line, and on `fg` the whole
#   screen is drawn again: the prompt and the typed line where they stood,
#   the shell's lines gone, the line editor reading key by key, the typed
#   line going on from where it was.
#
#   clikeys_tmux.sh OXRUN
set -euo pipefail
oxrun=$(realpath "$1")
source "$(dirname "$0")/tmux_session.sh" clikeys
source "$(dirname "$0")/cli_shell.sh"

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

case="Ctrl+Z"
start
line "puts {before the stop}"
wait_until prompt_after "before the stop" || fail "the line did not run"
at=$(cursor_row)
keys -l "puts typed"
wait_until prompt_shown "ok> puts typed" || fail "the typed line does not show"
keys C-z
wait_until prompt_shown '[148]$ ' || fail "no shell prompt after Ctrl+Z"
line "fg"
wait_until prompt_shown "ok> puts typed" || fail "the prompt and the typed line are not drawn again"
at_row "$at" || fail "the prompt is on row $(cursor_row), not on row $at"
[ -z "$(screen | sed -n "$((at + 1)),\$p" | tr -d '\n')" ] || fail "the shell's lines are left below the prompt"
wait_until editing || fail "the line editor does not read key by key"
line "x"
wait_until prompt_after "typedx" || fail "the line did not go on from where it was"
[ "$(row "$at")" = "ok> puts typedx" ] || fail "row $at is not the line typed"
line "exit"
wait_until prompt_shown '[0]$ ' || fail "exit did not end the command line"
echo "$case: ok"
echo ok
