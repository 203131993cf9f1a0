# The simulation's stored screen as a model file of console_demo check,
# sourced by the tmux tests with $work set and LC_ALL=C.UTF-8:
#   stored_screen_model PICTURE COLOURS W H [idle]
# prints the model of a W x H pane with the stored picture and its colours
# (sim/screen_picture.txt, "·" the blank glyph shown as U+00A0, and the run
# table sim/screen_colours.txt) at the top left and the rest untouched.
# With idle it is the screen between two trains: the opening's changes
# made, the box manned (→ at (41, 23)) and both half-barrier repeaters
# raised (a blank in 44 and two blanks and a backslash from (61, 24) and
# from (65, 24)).

# Each row's attributes in hex, from the runs of the colour table.
stored_screen_attrs() {
  awk '!/^#/ && NF {
    line = ""
    n = split(substr($0, index($0, " ") + 1), runs, ", ")
    for (i = 1; i <= n; i++) {
      split(runs[i], part, " ")
      m = split(part[1], cols, "-")
      count = (m == 2 ? cols[2] - cols[1] + 1 : 1)
      for (c = 0; c < count; c++) line = line tolower(part[2])
    }
    print line
  }' "$1"
}

stored_screen_dashes() { local s=""; for ((i = 0; i < $1; i++)); do s+="--"; done; printf '%s' "$s"; }

stored_screen_model() {
  local picture=$1 w=$3 h=$4 idle=${5:-}
  stored_screen_attrs "$2" > "$work/stored-attrs"
  [ "$(wc -l < "$work/stored-attrs")" = 30 ] || { echo "the colour table has no 30 rows" >&2; return 1; }
  echo "$w $h"
  echo "-"
  echo "-"
  local row a t pad
  for row in $(seq 1 "$h"); do
    if [ "$row" -le 30 ]; then
      a=$(sed -n "${row}p" "$work/stored-attrs")
      t=$(sed -n "${row}p" "$picture" | sed 's/·/\xc2\xa0/g')
      pad=$((80 - $(printf '%s' "$t" | wc -m)))
      t=$(printf '%s%*s' "$t" "$pad" '')
      if [ -n "$idle" ] && [ "$row" = 23 ]; then
        t="${t:0:40}→${t:41}"
      elif [ -n "$idle" ] && [ "$row" = 24 ]; then
        t="${t:0:60}  \\${t:63:1}  \\${t:67}"
        a="${a:0:120}44${a:122:6}44${a:130}"
      fi
      printf '%s%s %s%*s\n' "$a" "$(stored_screen_dashes $((w - 80)))" "$t" $((w - 80)) ''
    else
      printf '%s %*s\n' "$(stored_screen_dashes "$w")" "$w" ''
    fi
  done
}
