namespace path ::tcl::mathop
proc build_and_sum {rounds n} {
    set l {}
    set i 0
    while {[< $i $n]} {
        lappend l [% [* $i 7919] 10007]
        set i [+ $i 1]
    }
    set sum 0
    set r 0
    while {[< $r $rounds]} {
        foreach x $l {
            set sum [+ $sum $x]
        }
        set r [+ $r 1]
    }
    return "[llength $l] $sum"
}
set n 10000
if {$argc > 0} {set n [lindex $argv 0]}
puts [build_and_sum 4 $n]
