namespace path ::tcl::mathop
proc format_and_scan {n} {
    set sum 0
    set i 0
    while {[< $i $n]} {
        set s [format "%d %05d %x %s %.3f" $i [% $i 1000] [* $i 3] w$i ${i}.5]
        set got [scan $s "%d %d %x %s" a b c w]
        set sum [+ $sum [+ [+ $got $a] [+ [+ $b $c] [+ [string length $w] [string length $s]]]]]
        set i [+ $i 1]
    }
    return $sum
}
set n 2000
if {$argc > 0} {set n [lindex $argv 0]}
puts [format_and_scan $n]
