namespace path ::tcl::mathop
proc build {n} {
    set s ""
    set chunk [string repeat x 100]
    set i 0
    while {[< $i $n]} {
        append s $chunk
        set i [+ $i 1]
    }
    return [string length $s]
}
set n 100000
if {$argc > 0} {set n [lindex $argv 0]}
puts [build $n]
