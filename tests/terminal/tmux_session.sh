# What the tmux tests share, sourced after their own arguments are read:
# a work folder, a tmux server of its own on the socket "kesmoor-NAME-PID"
# (NAME given as $1), both removed on every way out, and a patient wait.
# Every wait is multiplied by KESMOOR_TIME_FACTOR (tests/CMakeLists.txt gives
# it to each test): wait_until does so, and a script's loop of its own
# multiplies its count by $time_factor.
export LC_ALL=C
work=$(mktemp -d)
sock=kesmoor-$1-$$
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

time_factor=${KESMOOR_TIME_FACTOR:-1}
case $time_factor in '' | *[!0-9]* | 0) time_factor=1 ;; esac

# Waits (up to 90 s times the factor, for loaded machines) until the command
# succeeds.
wait_until() {
  for _ in $(seq 1 $((900 * time_factor))); do
    "$@" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  return 1
}
