namespace path ::tcl::mathop
proc fill_and_sum {n} {
    set i 0
    while {[< $i $n]} {
        set a($i) $i
        set i [+ $i 1]
    }
    set i 0
    set sum 0
    while {[< $i $n]} {
        set sum [+ $sum $a($i)]
        set i [+ $i 1]
    }
    return $sum
}
puts [fill_and_sum 100000]
