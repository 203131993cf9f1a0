#!/usr/bin/env bash
# Checks the include lines against the layers of the tree, lowest first:
#   platform, incw, interp, the command families (commands/data, commands/lang,
#   commands/system), commands (the table of built-in words), sim, tests.
# A file may include from its own layer and the layers below it, never from
# one above; the three families are one layer. Above platform no file includes a header of the operating
# system's own services (tests excepted: they build their seams with them).
# Usage: tools/check_layers.sh [TREE]; prints each offending line and exits 1.
set -euo pipefail
tree="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$tree"

# The rank of a path's layer; 0 for a path outside the layers.
rank() {
    case "$1" in
    platform/*) echo 1 ;;
    incw/*) echo 2 ;;
    interp/*) echo 3 ;;
    commands/data/* | commands/lang/* | commands/system/*) echo 4 ;;
    commands/*) echo 5 ;;
    sim/*) echo 6 ;;
    tests/*) echo 7 ;;
    *) echo 0 ;;
    esac
}

# Headers of the operating system's services, which only platform/ includes.
os_header='^(unistd|fcntl|dirent|termios|dlfcn|pthread|poll|netdb|spawn|pwd|grp|signal)\.h$'
os_header+='|^(sys|arpa|netinet|linux)/'

faults=0
while IFS= read -r file; do
    own=$(rank "$file")
    [ "$own" -eq 0 ] && continue
    lineno=0
    while IFS= read -r line; do
        lineno=$((lineno + 1))
        case "$line" in
        '#include "'*)
            target=${line#'#include "'}
            target=${target%%'"'*}
            # A name without a layer folder is beside the file itself.
            theirs=$(rank "$target")
            [ "$theirs" -eq 0 ] && theirs=$own
            if [ "$theirs" -gt "$own" ]; then
                echo "$file:$lineno: includes $target, from a layer above its own"
                faults=$((faults + 1))
            fi
            ;;
        '#include <'*)
            target=${line#'#include <'}
            target=${target%%'>'*}
            if [ "$own" -gt 1 ] && [ "$own" -lt 7 ] && [[ "$target" =~ $os_header ]]; then
                echo "$file:$lineno: includes <$target>, a system service header outside platform/"
                faults=$((faults + 1))
            fi
            ;;
        esac
    done <"$file"
done < <(find platform incw interp commands sim tests -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "$faults" -gt 0 ]; then
    echo "layers: $faults include line(s) against the layering"
    exit 1
fi
echo "layers: every include goes down"
