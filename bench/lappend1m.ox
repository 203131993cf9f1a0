proc build {n} {
    set l {}
    set i 0
    while {< $i $n} {
        lappend l $i
        set i [+ $i 1]
    }
    return [llength $l]
}
set n 1000000
if {> $argc 1} {set n $argv(1)}
puts [build $n]
