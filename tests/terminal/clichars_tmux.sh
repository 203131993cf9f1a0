#!/usr/bin/env bash
# Characters and keys typed at the command line in a real terminal (tmux),
# under each locale a user may have (LANG=C.UTF-8, LANG=C, none at all):
# - the characters of code page 437, typed in UTF-8, reach the line as the
#   code page's bytes; those from U+0080 to U+00FF are characters, never Meta
#   keys that move in the line or delete from it;
# - a line read by `gets stdin` holds the same characters as the command
#   line's (a character the code page lacks is '?' in both);
# - Tab goes into the line, shown as blanks up to the next tab stop;
# - Ctrl+L clears the screen and the console with it: nothing that stood on
#   it before comes back when the next output draws the console.
# Every case runs to its end and reports; the run fails when any did.
#
#   clichars_tmux.sh OXRUN
set -euo pipefail
oxrun=$(realpath "$1")
source "$(dirname "$0")/tmux_session.sh" clichars
source "$(dirname "$0")/cli_shell.sh"

# Here the command line starts without a shell, in a pane of 80 by 30 with
# the locale given ("" for none): LANG alone decides it.
start() {
  n=$((n + 1))
  session=s$n
  local locale="-u LANG"
  [ -n "$1" ] && locale="LANG=$1"
  tmux -L "$sock" -f /dev/null new-session -d -s "$session" -x 80 -y 30 -c "$work" \
    "env -u LC_ALL -u LC_CTYPE $locale '$oxrun' cli.oxl; exec sleep infinity"
  wait_until prompt_shown "ok> " || { fail "no command line prompt"; return 1; }
  wait_until editing
}
# The command line's prompt on a row below the row given.
prompt_below() { [ "$(cursor_row)" -gt "$1" ] && prompt_shown "ok> "; }

# A case that fails is reported, and the next case runs.
failed=0
fail() {
  echo "$where $case: $*" >&2
  screen >&2
  failed=1
}
# Enter ends the keys typed; the rows from the typed line to the prompt after
# it (which every command ends with) come out in $said.
enter() {
  local top
  top=$(cursor_row)
  keys Enter
  wait_until prompt_below "$top" || { fail "no prompt after the line"; return 1; }
  said=$(screen | sed -n "${top},$(($(cursor_row) - 1))p")
}
# $said holds a row that is exactly the text.
said() { grep -qxF -- "$1" <<< "$said" || { fail "no row '$1'"; return 1; }; }

for locale in C.UTF-8 C ""; do
  where="LANG=${locale:-(none)}" case="start"
  start "$locale" || continue

  case="characters"
  keys -l 'set s {é£üäâÿ½ß±²─░}; set b [format %c%c%c%c%c%c%c%c%c%c%c%c 130 156 129 132 131 152 171 225 241 253 196 176]'
  keys -l '; puts "[string equal $s $b] <$s>"'
  enter && said "1 <é£üäâÿ½ß±²─░>" && echo "$where $case: ok"

  # ä and â are also Meta+d (delete the next word) and Meta+b (a word back).
  case="characters inserted"
  keys -l 'puts {abc def}'
  keys C-a Right Right Right Right Right Right
  keys -l 'äâ'
  enter && said "äâabc def" && echo "$where $case: ok"

  # The line of gets after the text before it on the row, "in>".
  case="gets stdin"
  keys -l 'set w {x─€éy}; puts -nonewline {in>}; gets stdin v; puts "<$v> [string length $v] [string equal $v $w]"'
  keys Enter
  if wait_until prompt_shown "in>"; then
    keys -l 'x─€éy'
    enter && said "<x─?éy> 5 1" && echo "$where $case: ok"
  else
    fail "gets did not read"
  fi

  case="Tab"
  keys -l 'set t {a'
  keys Tab
  keys -l 'b}; puts "tab [string length $t] [eq $t a[format %c 9]b]"'
  enter && said 'ok> set t {a    b}; puts "tab [string length $t] [eq $t a[format %c 9]b]"' &&
    said "tab 3 1" && echo "$where $case: ok"

  case="Ctrl+L"
  keys -l 'puts {kept'
  keys C-l
  if wait_until prompt_shown "ok> puts {kept" && [ "$(cursor_row)" = 1 ] && [ -z "$(screen | sed 1d | tr -d '\n')" ]; then
    keys -l '}'
    if enter; then
      got=$(screen | sed '/^$/d')
      [ "$got" = $'ok> puts {kept}\nkept\n[0:ok]\nok>' ] && echo "$where $case: ok" ||
        fail "the screen of before came back"
    fi
  else
    fail "the screen was not cleared"
  fi
  keys -l exit
  keys Enter
done
[ "$failed" = 0 ] || exit 1
echo ok
