namespace path ::tcl::mathop
proc append_and_sort {rounds width} {
    set big {}
    for {set i 0} {[< $i $rounds]} {incr i} {
        set chunk {}
        for {set k 0} {[< $k $width]} {incr k} {lappend chunk [% [* [+ [* $i $width] $k] 7919] 200003]}
        lappend big {*}$chunk
    }
    set sorted [lsort -integer $big]
    return "[llength $sorted] [lindex $sorted 0] [lindex $sorted end] [lsearch -exact $sorted 199999]"
}
puts [append_and_sort 2000 100]
