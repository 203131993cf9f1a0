namespace path ::tcl::mathop
proc range_sum {lo hi} {
    if {[== $lo $hi]} {
        return $lo
    }
    set mid [/ [+ $lo $hi] 2]
    return [+ [range_sum $lo $mid] [range_sum [+ $mid 1] $hi]]
}
set n 10000
if {$argc > 0} {set n [lindex $argv 0]}
puts [range_sum 0 [- $n 1]]
