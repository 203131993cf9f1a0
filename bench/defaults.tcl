namespace path ::tcl::mathop
proc some {a {b 2} {c 3} {d 4}} {
    return [+ [+ $a $b] [+ $c $d]]
}
proc call_some {n} {
    set sum 0
    set i 0
    while {[< $i $n]} {
        set sum [+ $sum [+ [some $i] [some $i 5]]]
        set i [+ $i 1]
    }
    return $sum
}
set n 10000
if {$argc > 0} {set n [lindex $argv 0]}
puts [call_some $n]
