# The simulation's titles read back from what reached a terminal (a file
# that tmux pipe-pane kept from the run's start), sourced by the tmux tests:
# unlike the pane's title, such a file misses no title however busy the
# machine is.
#   sim_titles FILE          every title written, in order, each once
#   sim_trains_titled FILE   the last train count in them (0 for none):
#                            how many trains the run has signalled
sim_titles() { grep -ao $'\e]2;[^\a]*' "$1" 2>/dev/null | cut -c5- | uniq; }
sim_trains_titled() {
  sim_titles "$1" | sed -n 's/^Kesmoor Signalbox (\([0-9]*\) trains\{0,1\})$/\1/p' | tail -1 | grep . || echo 0
}
