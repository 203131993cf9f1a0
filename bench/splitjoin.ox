proc split_and_join {rounds n} {
    set parts {}
    set i 0
    while {< $i $n} {
        lappend parts f[+ 100000 $i]
        set i [+ $i 1]
    }
    set text [join $parts ,]
    set sum 0
    set r 0
    while {< $r $rounds} {
        set fields [split $text ,]
        set joined [join $fields :]
        set again [split $joined :]
        set sum [+ $sum [+ [llength $again] [string length $joined]]]
        set r [+ $r 1]
    }
    return "[string length $text] $sum"
}
set n 5000
if {> $argc 1} {set n $argv(1)}
puts [split_and_join 4 $n]
