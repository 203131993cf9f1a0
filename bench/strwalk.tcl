namespace path ::tcl::mathop
proc walk_text {n} {
    set t ""
    set i 0
    while {[< $i $n]} {
        append t [+ 10000 $i],
        set i [+ $i 1]
    }
    set len [string length $t]
    set commas 0
    set pairs 0
    set j 0
    while {[< $j $len]} {
        if {[eq [string index $t $j] ,]} {
            incr commas
        }
        if {[eq [string range $t $j [+ $j 1]] 99]} {
            incr pairs
        }
        set j [+ $j 1]
    }
    return "$len $commas $pairs"
}
set n 2000
if {$argc > 0} {set n [lindex $argv 0]}
puts [walk_text $n]
