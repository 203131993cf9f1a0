proc map_text {rounds n} {
    set words {alpha beta gamma delta}
    set t ""
    set i 0
    while {< $i $n} {
        append t [lindex $words [% $i 4]] " "
        set i [+ $i 1]
    }
    set sum 0
    set r 0
    while {< $r $rounds} {
        set m [string map {alpha A beta BB gamma GGG delta DDDD epsilon E zeta Z} $t]
        set sum [+ $sum [string length $m]]
        set r [+ $r 1]
    }
    return "[string length $t] $sum"
}
set n 10000
if {> $argc 1} {set n $argv(1)}
puts [map_text 4 $n]
