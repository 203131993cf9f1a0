namespace path ::tcl::mathop
proc down {d} {
    if {[== $d 0]} {
        return 0
    }
    return [+ 1 [down [- $d 1]]]
}
proc rounds {r depth} {
    set sum 0
    set k 0
    while {[< $k $r]} {
        set sum [+ $sum [down $depth]]
        set k [+ $k 1]
    }
    return $sum
}
set r 100
if {$argc > 0} {set r [lindex $argv 0]}
puts [rounds $r 900]
