#!/usr/bin/env bash
# The program's command line, as a user meets it: the program alone in an
# empty folder, its output redirected, its input closed.
# Usage: command_line.sh KESMOOR
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$1" "$work/kesmoor"
cd "$work"
faults=0

# check NAME WANT_CODE WANT_OUTPUT_FILE ARGS...: the run's code and exact output.
check() {
  local name=$1 code=$2 want=$3
  shift 3
  ./kesmoor "$@" </dev/null >out 2>err
  local got=$?
  if [ "$got" -ne "$code" ]; then
    echo "$name: exit code $got, not $code" >&2
    faults=$((faults + 1))
  fi
  if [ -n "$want" ] && ! cmp -s out "$want"; then
    echo "$name: output differs:" >&2
    cat -v out | head -5 >&2
    faults=$((faults + 1))
  fi
}

printf 'Too many parameters: use Kesmoor /? for help\n' >too_many
printf 'Syntax error: Embedded " found. Don'"'"'t end quoted paths with a \\ character\n' >quote
./kesmoor /echo </dev/null >echoed

check "eleven plain words" 1 too_many a b c d e f g h i j k
check "ten plain words and switches" 0 echoed a b c d e f g h i j /x /y /echo
check "ten words then a quote" 4 quote 1 2 3 4 5 6 7 8 9 10 'q"'
check "a quote word before /?" 4 quote 'C:\dir"' '/?'
check "/echo before a quote word" 4 quote /ECHO 'x"y'
check "/?x passes unexamined" 0 echoed '/?x' /Echo
check "/? before a quote word" 0 "" '/?' 'x"y'
if ! grep -aq 'Castlebury, UK as recalled' out; then
  echo "/? showed no usage screen" >&2
  faults=$((faults + 1))
fi
check "/? is exact" 0 echoed '/?/' /eCHo

# "--help" and "-h" alone are "/?"; with other words, or in another case, they go to the script.
./kesmoor '/?' </dev/null >usage_screen
check "--help" 0 usage_screen --help
check "-h" 0 usage_screen -h
check "-h among other words" 0 echoed -h /echo
check "--help after a switch" 0 echoed /echo --help
check "--HELP is no help" 0 echoed --HELP /echo

# Without arguments the simulation runs; at the end of input Esc cancels it
# in its first wait.
./kesmoor </dev/null >out 2>err
code=$?
if [ "$code" -ne 0 ] || ! grep -aq ' \* Simulation Cancelled \*' out || grep -aq 'trains were signalled' out; then
  echo "the plain run: exit code $code, output:" >&2
  cat -v out >&2
  faults=$((faults + 1))
fi
[ -s err ] && { echo "the program wrote to standard error:" >&2; cat err >&2; faults=$((faults + 1)); }
[ "$faults" -eq 0 ] && echo ok
[ "$faults" -eq 0 ]
