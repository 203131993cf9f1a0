namespace path ::tcl::mathop
proc grow {rounds n} {
    set sum 0
    set r 0
    while {[< $r $rounds]} {
        set l {}
        set i 0
        while {[< $i $n]} {
            lappend l [+ 1000000 $i]
            set len [llength $l]
            set sum [+ $sum [+ [lindex $l end] [lindex $l [/ $len 2]]]]
            set i [+ $i 1]
        }
        set r [+ $r 1]
    }
    return "[llength $l] $sum"
}
set n 1000
if {$argc > 0} {set n [lindex $argv 0]}
puts [grow 8 $n]
