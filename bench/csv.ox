proc make_text {n} {
    set towns {Leeds York Hull Derby Bath Ely Ripon Wells}
    set goods {coal grain milk wool iron}
    set lines {}
    set i 0
    while {< $i $n} {
        lappend lines [lindex $towns [% $i 8]],[lindex $goods [% [* $i 7] 5]],[% [* $i 13] 100]
        set i [+ $i 1]
    }
    return [join $lines "\n"]
}
proc tally {text} {
    set total 0
    foreach line [split $text "\n"] {
        set fields [split $line ,]
        foreach key [list [lindex $fields 0] [lindex $fields 1]] {
            if {dict exists counts $key} {
                dict set counts $key [+ [dict get $counts $key] 1]
            } else {
                dict set counts $key 1
            }
        }
        set total [+ $total [lindex $fields 2]]
    }
    set keys [lsort [dict keys $counts]]
    set sum 0
    foreach k $keys {
        set sum [+ $sum [* [dict get $counts $k] [string length $k]]]
    }
    return "[llength $keys] [lindex $keys 0] [lindex $keys end] $sum $total"
}
set n 2000
if {> $argc 1} {set n $argv(1)}
puts [tally [make_text $n]]
