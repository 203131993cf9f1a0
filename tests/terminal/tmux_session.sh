# What the tmux tests share, sourced after their own arguments are read:
# a work folder, a tmux server of its own on the socket "kesmoor-NAME-PID"
# (NAME given as $1), both removed on every way out, and a patient wait.
export LC_ALL=C
work=$(mktemp -d)
sock=kesmoor-$1-$$
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits (up to 90 s, for loaded machines) until the command succeeds.
wait_until() {
  for _ in $(seq 1 900); do
    "$@" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  return 1
}
