#!/usr/bin/env bash
# Writes tools/hot-sections.txt: the code sections of the functions an
# ordinary run executes, which the link places side by side (CMakeLists.txt,
# "Code layout"). A run then maps a few dozen pages of the program's code
# instead of most of them: the kernel maps a file's pages in 64 kB runs
# around each one touched.
# The runs are those of bench/: start-up, loops, procedures, recursion,
# lists, arrays and strings. A function that the list misses still works;
# it only lies elsewhere. Run it again when the evaluator's hot path changes.
# Usage: tools/hotcode.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v valgrind >/dev/null || { echo "hotcode.sh: valgrind is needed" >&2; exit 2; }
cmake -S "$root" -B "$root/build/release" -G Ninja >/dev/null
cmake --build "$root/build/release" --target oxrun >/dev/null
oxrun=$root/build/release/tests/oxrun
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root/bench"
# Each script once, at its own size (rows NAME@SIZE share the script NAME).
for w in $(cut -d' ' -f1 expected.txt | sed 's/@.*//' | sort -u); do
    valgrind --tool=callgrind --demangle=no --compress-strings=no \
        --callgrind-out-file="$work/$w.out" "$oxrun" "$w.ox" >/dev/null 2>&1
done
# The functions of the program's own object (fn= lines under ob=.../oxrun);
# static constructors live in .text.startup, every other function in .text.
cat "$work"/*.out |
    awk '/^ob=/ { ob = substr($0, 4) }
         /^fn=/ && ob ~ /\/oxrun$/ { print substr($0, 4) }' |
    grep -v -e '^0x' -e '^(below main)' | LC_ALL=C sort -u |
    awk '/^_GLOBAL__sub_I/ { print ".text.startup." $0; next } { print ".text." $0 }' \
        >"$root/tools/hot-sections.txt"
wc -l <"$root/tools/hot-sections.txt" | xargs echo "hotcode.sh: sections listed:"
