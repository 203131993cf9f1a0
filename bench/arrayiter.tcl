namespace path ::tcl::mathop
proc fill_and_walk {rounds n} {
    set i 0
    while {[< $i $n]} {
        set a(k$i) $i
        set i [+ $i 1]
    }
    set sum 0
    set r 0
    while {[< $r $rounds]} {
        foreach k [array names a] {
            set sum [+ $sum $a($k)]
        }
        foreach {k v} [array get a] {
            set sum [+ $sum $v]
        }
        set r [+ $r 1]
    }
    return "[array size a] $sum"
}
set n 5000
if {$argc > 0} {set n [lindex $argv 0]}
puts [fill_and_walk 2 $n]
