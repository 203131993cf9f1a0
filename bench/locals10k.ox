proc make_and_read {n} {
    set i 0
    while {< $i $n} {
        set v$i $i
        set i [+ $i 1]
    }
    set sum 0
    set i 0
    while {< $i $n} {
        set sum [+ $sum [set v$i]]
        set i [+ $i 1]
    }
    return $sum
}
set n 10000
if {> $argc 1} {set n $argv(1)}
puts [make_and_read $n]
