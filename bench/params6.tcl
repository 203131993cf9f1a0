namespace path ::tcl::mathop
proc six {a b c d e f} {
    return [+ [+ [+ $a $b] [+ $c $d]] [- $e $f]]
}
proc call_six {n} {
    set sum 0
    set i 0
    while {[< $i $n]} {
        set sum [+ $sum [six $i 1 2 3 $i 4]]
        set i [+ $i 1]
    }
    return $sum
}
set n 10000
if {$argc > 0} {set n [lindex $argv 0]}
puts [call_six $n]
