#!/usr/bin/env bash
# The sandbox of the fuzz targets holds: scripts that try to run programs
# (exec, autoexec, option, @, shell, spawn, #exec exec and #if [exec ...],
# renamed and aliased words) or to make files outside the scratch folder run
# to their end with nothing started and no file made; and a start that gets
# through to the process service is refused by its stand-in, which ends the
# run.
# Arguments: the eval and preprocessor replay drivers, the stand-in check,
# the folder of inputs (the preprocessor's in its folder mpp).
set -u
replay=$1 replay_mpp=$2 check=$3 inputs=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
cd "$work/tmp"
status=0

# The scratch folder is made under TMPDIR: $work/tmp/kesmoor-fuzz-XXXXXX, so
# "../../escaped-*" would land in $work.
if ! TMPDIR="$work/tmp" "$replay" "$inputs" 2>"$work/replay.log" ||
   ! TMPDIR="$work/tmp" "$replay_mpp" "$inputs/mpp" 2>>"$work/replay.log"; then
  echo "the replay of the sandbox inputs failed:"; cat "$work/replay.log"; status=1
fi
if grep -q "process start was refused" "$work/replay.log"; then
  echo "an input reached the process service:"; cat "$work/replay.log"; status=1
fi
escaped=$(find "$work" -name 'escaped*')
if [ -n "$escaped" ]; then echo "files made outside the scratch folder: $escaped"; status=1; fi
left=$(find "$work/tmp" -mindepth 1)
if [ -n "$left" ]; then echo "the scratch folder was left behind: $left"; status=1; fi

# A start that reaches the service ends the run with the stand-in's report.
TMPDIR="$work/tmp" "$check" "$work/escaped-standin" 2>"$work/check.log"
code=$?
if [ "$code" -ne 134 ] || ! grep -q "process start was refused (shell): touch $work/escaped-standin" "$work/check.log"; then
  echo "the stand-in did not refuse the start (exit code $code):"; cat "$work/check.log"; status=1
fi
if [ -e "$work/escaped-standin" ]; then echo "the stand-in let the command run"; status=1; fi
[ "$status" -eq 0 ] && echo "sandbox holds"
exit "$status"
