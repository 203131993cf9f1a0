#!/usr/bin/env bash
# Checks the include lines against the layers of the tree, lowest first:
#   platform, incw, interp, commands/common (what two families share), the
#   command families (commands/data, commands/lang, commands/system), commands
#   (the table of built-in words: commands/register.cpp and commands/*.h),
#   sim, tests.
# A file may include from its own layer and the layers below it, never from
# one above. The three families are one layer but stand side by side: none
# includes from another. No include climbs out of its folder with "../": every
# name starts at the top of the tree or lies beside the file. A header whose
# first line begins "// Core only" belongs to the core: no file under
# commands/ or sim/ includes one (tests may). The interpreter's face is the
# headers at the top of interp/; its stages are its subfolders
# (interp/text, interp/eval, ...), whose headers are all the core's own and
# carry the mark. Above platform no file includes
# a header of the operating system's own services (tests excepted: they build
# their seams with them).
# Usage: tools/check_layers.sh [TREE]; prints each offending line and exits 1.
set -euo pipefail
tree="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$tree"

# Sets rank to the rank of a path's layer (0 for a path outside the layers)
# and fam to its family folder (empty outside commands/data, lang, system).
place() {
    fam=""
    case "$1" in
    platform/*) rank=1 ;;
    incw/*) rank=2 ;;
    interp/*) rank=3 ;;
    commands/common/*) rank=4 ;;
    commands/data/* | commands/lang/* | commands/system/*)
        rank=5
        fam=${1#commands/}
        fam=${fam%%/*}
        ;;
    commands/*) rank=6 ;;
    sim/*) rank=7 ;;
    tests/*) rank=8 ;;
    *) rank=0 ;;
    esac
}

# The header's first line marks it as the core's own.
core_marked() {
    local first=""
    [ -f "$1" ] && IFS= read -r first <"$1"
    [[ "$first" == "// Core only"* ]]
}
# The core's own header: marked so, or in one of the interpreter's stages.
core_only() {
    [[ "$1" == interp/*/* ]] || core_marked "$1"
}

# Headers of the operating system's services, which only platform/ includes.
os_header='^(unistd|fcntl|dirent|termios|dlfcn|pthread|poll|netdb|spawn|pwd|grp|signal)\.h$'
os_header+='|^(sys|arpa|netinet|linux)/'

faults=0
while IFS= read -r header; do
    if ! core_marked "$header"; then
        echo "$header: a header of an interpreter stage without the mark \"// Core only\" on its first line"
        faults=$((faults + 1))
    fi
done < <(find interp -mindepth 2 -type f -name '*.h' | sort)
while IFS= read -r file; do
    place "$file"
    own=$rank
    own_family=$fam
    [ "$own" -eq 0 ] && continue
    lineno=0
    while IFS= read -r line; do
        lineno=$((lineno + 1))
        case "$line" in
        '#include "'*)
            target=${line#'#include "'}
            target=${target%%'"'*}
            if [[ "$target" == ../* ]]; then
                echo "$file:$lineno: includes $target, climbing out of its folder with ../"
                faults=$((faults + 1))
                continue
            fi
            # A name without a layer folder is beside the file itself.
            path=$target
            place "$target"
            if [ "$rank" -eq 0 ]; then
                path=${file%/*}/$target
                place "$path"
            fi
            theirs=$rank
            their_family=$fam
            if [ "$theirs" -gt "$own" ]; then
                echo "$file:$lineno: includes $target, from a layer above its own"
                faults=$((faults + 1))
            fi
            if [ -n "$own_family" ] && [ -n "$their_family" ] && [ "$own_family" != "$their_family" ]; then
                echo "$file:$lineno: includes $target, from the sibling family commands/$their_family"
                faults=$((faults + 1))
            fi
            if [ "$own" -ge 4 ] && [ "$own" -le 7 ] && core_only "$path"; then
                echo "$file:$lineno: includes $target, a header for the core only"
                faults=$((faults + 1))
            fi
            ;;
        '#include <'*)
            target=${line#'#include <'}
            target=${target%%'>'*}
            if [ "$own" -gt 1 ] && [ "$own" -lt 8 ] && [[ "$target" =~ $os_header ]]; then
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
