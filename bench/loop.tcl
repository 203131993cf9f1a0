namespace path ::tcl::mathop
proc count_up {n} {
    set i 0
    set sum 0
    while {[< $i $n]} {
        set sum [+ $sum $i]
        set i [+ $i 1]
    }
    return $sum
}
puts [count_up 1000000]
