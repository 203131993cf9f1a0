namespace path ::tcl::mathop
proc fill_and_bump {rounds n} {
    set i 0
    while {[< $i $n]} {
        dict set d k$i $i
        set i [+ $i 1]
    }
    set sum 0
    set r 0
    while {[< $r $rounds]} {
        set i 0
        while {[< $i $n]} {
            if {[dict exists $d k$i]} {
                set v [+ [dict get $d k$i] 1]
                dict set d k$i $v
                set sum [+ $sum $v]
            }
            if {[dict exists $d m$i]} {
                set sum [+ $sum 1000000]
            }
            set i [+ $i 1]
        }
        set r [+ $r 1]
    }
    return "[dict size $d] $sum"
}
set n 100
if {$argc > 0} {set n [lindex $argv 0]}
puts [fill_and_bump 40 $n]
