proc is_even {k} {
    if {== $k 0} {
        return 1
    }
    return [is_odd [- $k 1]]
}
proc is_odd {k} {
    if {== $k 0} {
        return 0
    }
    return [is_even [- $k 1]]
}
proc count_even {n} {
    set sum 0
    set i 0
    while {< $i $n} {
        set sum [+ $sum [is_even [+ 100 [% $i 100]]]]
        set i [+ $i 1]
    }
    return $sum
}
set n 100
if {> $argc 1} {set n $argv(1)}
puts [count_even $n]
