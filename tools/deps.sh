#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# With the argument "run", only those that building and playing the
# simulation needs (tools/run.sh): no GoogleTest, no tmux.
# With the argument "fuzz", also clang and its fuzzing runtime, which the
# long fuzzing runs of tools/fuzz.sh need (CI replays the stored fuzz inputs
# with the ordinary compilers).
set -euo pipefail
need=()
# libasound2: sound playback loads it at run time (a machine without it plays nothing).
# libedit-dev: the line editor of the interactive command line (its header for
# the build; the library is loaded when a terminal line is first read);
# python3: the check of the help file.
packages=(g++ cmake ninja-build libasound2 libedit-dev)
[ "${1:-}" = run ] || packages+=(libgtest-dev libgmock-dev tmux python3)
[ "${1:-}" = fuzz ] && packages+=(clang libclang-rt-14-dev)
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${need[@]}"
fi
