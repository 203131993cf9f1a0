namespace path ::tcl::mathop
proc search {rounds n} {
    set l {}
    set i 0
    while {[< $i $n]} {
        lappend l w[+ 1000000 $i]
        set i [+ $i 1]
    }
    set sum 0
    set k 0
    while {[< $k $rounds]} {
        set sum [+ $sum [lsearch -exact $l w[+ 1000000 [% [* $k 7919] $n]]]]
        set sum [+ $sum [lsearch -exact $l nosuch]]
        set k [+ $k 1]
    }
    return $sum
}
set n 10000
if {$argc > 0} {set n [lindex $argv 0]}
puts [search 50 $n]
