#!/usr/bin/env bash
# A nest of braced bodies deeper than the nesting bound, built at run time and
# given to eval, ends with the nesting error; its text is held once, not once
# per level, so the run fits a small memory limit: 1 GB of address space, or
# under the sanitizers (whose shadow memory needs a vast address space) 1 GB
# of resident memory, which their own watch enforces.
#   deep_nesting.sh OXRUN [sanitized]
set -uo pipefail
oxrun=$1
sanitized=${2:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/nest.oxl" <<'OXL'
set lb [format %c 123]
set rb [format %c 125]
set depth 30000
foreach kind {if catch foreach} {
    if {== $kind if} {set open "if 1 $lb"}
    if {== $kind catch} {set open "catch $lb"}
    if {== $kind foreach} {set open "foreach x 1 $lb"}
    set s ""
    for {set i 0} {< $i $depth} {incr i} {append s $open}
    append s "set y 1"
    for {set i 0} {< $i $depth} {incr i} {append s $rb}
    puts "$kind [catch {eval $s}]"
}
puts done
OXL
if [ "$sanitized" = 1 ]; then
  out=$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=1024" "$oxrun" "$work/nest.oxl" 2>&1); code=$?
else
  out=$(ulimit -v 1048576; "$oxrun" "$work/nest.oxl" 2>&1); code=$?
fi
# The innermost catch traps the error; if and foreach pass it out.
error='eval: Too many nested evaluations (20000)'
expected=$(printf '%s\nif 1\n%s\ncatch 0\n%s\nforeach 1\ndone' "$error" "$error" "$error")
got=$(printf '%s' "$out" | tr -d '\r' | sed 's/ *$//')
if [ "$code" != 0 ] || [ "$got" != "$expected" ]; then
  echo "exit $code, output:" >&2
  printf '%s\n' "$out" | cut -c1-200 | head -20 >&2
  exit 1
fi
