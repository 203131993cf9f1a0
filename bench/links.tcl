namespace path ::tcl::mathop
set counter 0
set total 0
proc step {name v} {
    upvar 1 $name acc
    global counter
    set acc [+ $acc $v]
    set counter [+ $counter 1]
}
proc run_steps {n} {
    global total
    set sum 0
    set i 0
    while {[< $i $n]} {
        set total [+ $total $i]
        step sum $i
        set i [+ $i 1]
    }
    return $sum
}
set n 10000
if {$argc > 0} {set n [lindex $argv 0]}
set sum [run_steps $n]
puts "$sum $counter $total"
