namespace path ::tcl::mathop
proc grow {n} {
    set s ""
    set i 0
    while {[< $i $n]} {
        set s "$s x"
        set i [+ $i 1]
    }
    return [string length $s]
}
puts [grow 40000]
