proc some {a {b 2} {c 3} {d 4}} {
    return [+ [+ $a $b] [+ $c $d]]
}
proc call_some {n} {
    set sum 0
    set i 0
    while {< $i $n} {
        set sum [+ $sum [+ [some $i] [some $i 5]]]
        set i [+ $i 1]
    }
    return $sum
}
set n 10000
if {> $argc 1} {set n $argv(1)}
puts [call_some $n]
