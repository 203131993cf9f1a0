#!/usr/bin/env bash
# Under a file-size limit, a write past it is a failed write like any other:
# the writers answer their failure, the old content stays, no file is left
# half written beside the target, and the run goes on to its end.
#   oxrun_size_limit.sh OXRUN
set -uo pipefail
oxrun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'old\n' > "$work/kept.txt"
head -c 40000 /dev/zero > "$work/big.bin"
mkdir "$work/to"
cat > "$work/limit.oxl" <<OXL
set big [string repeat x 40000]
puts "replace [writefile $work/kept.txt \$big]"
puts "new [writefile $work/new.txt \$big]"
puts "append [writefile $work/kept.txt \$big -append]"
puts "copy [copyfile $work/big.bin $work/to/copy.bin]"
puts "small [writefile $work/small.txt tiny]"
puts end
OXL
# 16 blocks of 512 bytes: the small writes fit, the 40000-byte ones do not.
out=$(ulimit -f 16; "$oxrun" "$work/limit.oxl" 2>&1); code=$?
fail=0
expected=$(printf 'replace 0\r\nnew 0\r\nappend 0\r\ncopy 0\r\nsmall 1\r\nend\r')
if [ "$code" != 0 ] || [ "$(printf '%s' "$out" | tr -d '\n')" != "$(printf '%s' "$expected" | tr -d '\n')" ]; then
  echo "exit $code, output:" >&2
  printf '%s\n' "$out" | od -c | head -20 >&2
  fail=1
fi
if [ "$(cat "$work/kept.txt")" != old ]; then echo "the old content was lost" >&2; fail=1; fi
left=$(cd "$work" && ls -A . to | grep -v -x -e '.:' -e 'to:' -e '' -e kept.txt -e big.bin -e limit.oxl -e to -e small.txt)
if [ -n "$left" ]; then echo "files left behind: $left" >&2; fail=1; fi
exit $fail
