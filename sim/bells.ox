
# One bell code rung to or from a neighbouring box. The code is the beat
# counts joined by "-" ("3-1": three beats, a pause, one beat); it shows in
# the title, the bell of the instrument concerned lights while it rings, and
# its sound plays for the beats' time: "ding-" for Brackenholm, "dong-" for
# Holmcliff and for the box's own opening code.
proc ring {code {mode ""}} {
	set beats [expr [string replace $code - +]]
	if {ne $mode ""} {
		console set_title "$::title - Ringcode: $code ($mode)"
	} else {
		console set_title "$::title - Ringcode: $code"
	}
	textcolor darkyellow black
	if {eqi $mode brackenholm} {
		gotoxy [+ $::block_indicator_left_x 1] 25; puts -nonewline "[chr 218][chr 196][chr 191]"
		gotoxy [+ $::block_indicator_left_x 3] 26; puts -nonewline [chr 4]
	} elseif {eqi $mode holmcliff} {
		gotoxy [+ $::block_indicator_right_x 1] 25; puts -nonewline "[chr 218][chr 196][chr 191]"
		gotoxy [+ $::block_indicator_right_x 3] 26; puts -nonewline [chr 4]
	}
	if {$::play_sounds} {
		if {eqi $mode brackenholm} {
			set filename "ding-${code}.wav"
		} else {
			set filename "dong-${code}.wav"
		}
		if {file exists $filename} {
			play_wav $filename
			snooze [+ [* $beats 600] 1500]
			stop_wav
		} else {
			msgbox "Bell sound '$filename' does not exist" $::title
		}
	}
	textcolor
	foreach left [list $::block_indicator_left_x $::block_indicator_right_x] {
		gotoxy [+ $left 1] 25; puts -nonewline "[chr 218][chr 196][chr 191]"
		gotoxy [+ $left 3] 26; puts -nonewline [chr 4]
	}
	textcolor
}

# One box sound played for a fixed time. The wait is a plain sleep: Esc is
# seen only at the next snooze.
proc play_sound {filename {duration 4000}} {
	if {$::play_sounds} {
		if {file exists $filename} {
			play_wav $filename
			sleep $duration
			stop_wav
		}
	}
}
