proc sort_both {n} {
    set nums {}
    set words {}
    set x 12345
    set i 0
    while {< $i $n} {
        set x [% [+ [* $x 1103515245] 12345] 2147483648]
        lappend nums [% $x 1000000]
        lappend words w[% $x 100000]
        set i [+ $i 1]
    }
    set a [lsort $nums -integer]
    set b [lsort $words]
    set m [/ $n 2]
    return "[lindex $a 0] [lindex $a $m] [lindex $a end] [lindex $b 0] [lindex $b $m] [lindex $b end]"
}
set n 10000
if {> $argc 1} {set n $argv(1)}
puts [sort_both $n]
