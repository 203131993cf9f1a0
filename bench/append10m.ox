proc build {n} {
    set s ""
    set chunk [string repeat x 100]
    set i 0
    while {< $i $n} {
        append s $chunk
        set i [+ $i 1]
    }
    return [string length $s]
}
set n 100000
if {> $argc 1} {set n $argv(1)}
puts [build $n]
