namespace path ::tcl::mathop
proc build {n} {
    set s ""
    set i 0
    while {[< $i $n]} {
        append s "x" $i " "
        set i [+ $i 1]
    }
    return [string length $s]
}
puts [build 200000]
