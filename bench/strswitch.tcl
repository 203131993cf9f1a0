namespace path ::tcl::mathop
proc classify {n} {
    set words {alpha beta gamma delta epsilon zeta eta theta iota kappa}
    set sum 0
    set i 0
    while {[< $i $n]} {
        switch [lindex $words [% $i 10]] {
            alpha {set sum [+ $sum 1]}
            beta {set sum [+ $sum 2]}
            gamma {set sum [+ $sum 3]}
            delta {set sum [+ $sum 4]}
            epsilon {set sum [+ $sum 5]}
            zeta {set sum [+ $sum 6]}
            eta {set sum [+ $sum 7]}
            theta {set sum [+ $sum 8]}
            iota {set sum [+ $sum 9]}
            default {set sum [+ $sum 10]}
        }
        set i [+ $i 1]
    }
    return $sum
}
set n 20000
if {$argc > 0} {set n [lindex $argv 0]}
puts [classify $n]
