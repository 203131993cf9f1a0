namespace path ::tcl::mathop
proc build {n} {
    set l {}
    set i 0
    while {[< $i $n]} {
        lappend l $i
        set i [+ $i 1]
    }
    return [llength $l]
}
set n 1000000
if {$argc > 0} {set n [lindex $argv 0]}
puts [build $n]
