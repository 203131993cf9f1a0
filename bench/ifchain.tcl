namespace path ::tcl::mathop
proc grade {n} {
    set sum 0
    set i 0
    while {[< $i $n]} {
        set k [% $i 10]
        if {[== $k 0]} {
            set sum [+ $sum 1]
        } elseif {[== $k 1]} {
            set sum [+ $sum 2]
        } elseif {[== $k 2]} {
            set sum [+ $sum 3]
        } elseif {[== $k 3]} {
            set sum [+ $sum 4]
        } elseif {[== $k 4]} {
            set sum [+ $sum 5]
        } elseif {[== $k 5]} {
            set sum [+ $sum 6]
        } elseif {[== $k 6]} {
            set sum [+ $sum 7]
        } elseif {[== $k 7]} {
            set sum [+ $sum 8]
        } elseif {[== $k 8]} {
            set sum [+ $sum 9]
        } else {
            set sum [+ $sum 10]
        }
        set i [+ $i 1]
    }
    return $sum
}
set n 10000
if {$argc > 0} {set n [lindex $argv 0]}
puts [grade $n]
