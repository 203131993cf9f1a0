
# The lever frame. Lever n stands in column frame_left + lever_spacing x (n - 1);
# a lever with two digits has its number one column to the left.
# Pulling a lever: levers 1, 2, 15 and 16 sound like putting one back.
proc lever_reverse {lever {silent 0}} {
	if {&& [! $silent] $::play_sounds} {
		if {any [== $lever 1] [== $lever 2] [== $lever 15] [== $lever 16]} {
			set sound lever-normal.wav
		} else {
			set sound lever-reverse.wav
		}
		if {file exists $sound} {play_wav $sound}
	}
	lever_move_r [+ $::frame_left [* $::lever_spacing [- $lever 1]]] $lever
	if {! $silent} {
		snooze 1700
		stop_wav
	}
}

# Putting a lever back; its foot shows the lever's colour
proc lever_normal {lever {silent 0}} {
	if {&& [! $silent] $::play_sounds} {
		if {file exists lever-normal.wav} {play_wav lever-normal.wav}
	}
	set colour [lindex {yellow red red {} {} red white white white white red red yellow darkred darkred darkred} [- $lever 1]]
	lever_move_n [+ $::frame_left [* $::lever_spacing [- $lever 1]]] $lever $colour
	if {! $silent} {
		snooze 2000
		stop_wav
	}
}

# A lever drawn pulled: all of it in darkgrey
proc lever_move_r {x_pos lever} {
	if {$::show_rn_status} {
		gotoxy $x_pos $::lever_y; textcolor white black; puts -nonewline "R"
	}
	gotoxy $x_pos [+ $::lever_y 1]; textcolor darkgrey black; puts -nonewline [chr 196]
	if {< $lever 10} {
		gotoxy $x_pos [+ $::lever_y 2]; puts -nonewline [chr 186]
		gotoxy $x_pos [+ $::lever_y 3]; puts -nonewline $lever
	} else {
		gotoxy [- $x_pos 1] [+ $::lever_y 2]; puts -nonewline " [chr 186]"
		gotoxy [- $x_pos 1] [+ $::lever_y 3]; puts -nonewline $lever
	}
	textcolor
}

# A lever drawn normal: the handle, the number, and the foot in the
# lever's colour (darkgrey for a lever without one)
proc lever_move_n {x_pos lever {colour ""}} {
	if {$::show_rn_status} {
		gotoxy $x_pos $::lever_y; textcolor grey black; puts -nonewline "N"
	}
	gotoxy $x_pos [+ $::lever_y 1]; textcolor darkgrey black; puts -nonewline [chr 186]
	textcolor grey black
	if {< $lever 10} {
		gotoxy $x_pos [+ $::lever_y 2]; puts -nonewline $lever
		gotoxy $x_pos [+ $::lever_y 3]
		set foot [chr 186]
	} else {
		gotoxy [- $x_pos 1] [+ $::lever_y 2]; puts -nonewline $lever
		gotoxy [- $x_pos 1] [+ $::lever_y 3]
		set foot " [chr 186]"
	}
	if {ne $colour ""} {textcolor $colour} else {textcolor darkgrey black}
	puts -nonewline $foot
	textcolor
}

# The block instruments. Each has two dials of three cells (green, white,
# red): row 21 worked by the neighbouring box, row 23 by this one, with the
# commutator below it.
proc block_indicator_set_lc {indicator_left} {
	increment_total
	gotoxy [+ $indicator_left 2] 24; textcolor white black; puts -nonewline "/"
	snooze 250
	gotoxy [+ $indicator_left 1] 23; textcolor grey darkgreen; puts -nonewline "/"
	gotoxy [+ $indicator_left 2] 23; textcolor black white; puts -nonewline " "
	gotoxy [+ $indicator_left 3] 23; textcolor darkred darkred; puts -nonewline [chr 255]
	textcolor
}

proc block_indicator_set_tol {indicator_left} {
	gotoxy [+ $indicator_left 2] 24; textcolor white black; puts -nonewline "\\"
	snooze 250
	gotoxy [+ $indicator_left 1] 23; textcolor black darkgreen; puts -nonewline " "
	gotoxy [+ $indicator_left 2] 23; textcolor black white; puts -nonewline " "
	gotoxy [+ $indicator_left 3] 23; textcolor grey darkred; puts -nonewline "\\"
	textcolor
}

proc block_indicator_set_normal {indicator_left} {
	gotoxy [+ $indicator_left 2] 24; textcolor white black; puts -nonewline [chr 25]
	snooze 100
	gotoxy [+ $indicator_left 1] 23; textcolor black darkgreen; puts -nonewline [chr 255]
	gotoxy [+ $indicator_left 2] 23; textcolor black white; puts -nonewline [chr 25]
	gotoxy [+ $indicator_left 3] 23; textcolor darkred darkred; puts -nonewline [chr 255]
	textcolor
}

proc block_indicator_receive_lc {indicator_left} {
	gotoxy [+ $indicator_left 1] 21; textcolor grey darkgreen; puts -nonewline "/"
	gotoxy [+ $indicator_left 2] 21; textcolor black white; puts -nonewline " "
	gotoxy [+ $indicator_left 3] 21; textcolor darkred darkred; puts [chr 255]
	textcolor
}

proc block_indicator_receive_tol {indicator_left} {
	gotoxy [+ $indicator_left 1] 21; textcolor black darkgreen; puts -nonewline " "
	gotoxy [+ $indicator_left 2] 21; textcolor black white; puts -nonewline " "
	gotoxy [+ $indicator_left 3] 21; textcolor grey darkred; puts -nonewline "\\"
	textcolor
}

proc block_indicator_receive_normal {indicator_left} {
	gotoxy [+ $indicator_left 1] 21; textcolor black darkgreen; puts -nonewline [chr 255]
	gotoxy [+ $indicator_left 2] 21; textcolor black white; puts -nonewline [chr 25]
	gotoxy [+ $indicator_left 3] 21; textcolor darkred darkred; puts -nonewline [chr 255]
	textcolor
}

# The signals. "On" puts the signal back to danger (its lever back only when
# it was off); "off" pulls the lever and shows proceed. Signals 1 and 2 have
# lamps in either display; 3, 11, 12 and 13 have lamps only in the modern
# one, and 11 and 13 dials on the shelf in the other.
proc indicator_1_on {{silent 0}} {
	if {$::status_signal_1_off} {lever_normal 1 $silent}
	gotoxy [+ $::indicator_left 2] 24; puts -nonewline " "
	gotoxy [+ $::indicator_left 2] 25; textcolor yellow; puts -nonewline [chr 4]
	textcolor
	set ::status_signal_1_off 0
}

sub indicator_1_off {
	lever_reverse 1
	gotoxy [+ $::indicator_left 2] 24; textcolor green; puts -nonewline [chr 4]
	gotoxy [+ $::indicator_left 2] 25; puts -nonewline " "
	textcolor
	set ::status_signal_1_off 1
}

proc indicator_2_on {{silent 0}} {
	if {$::status_signal_2_off} {lever_normal 2 $silent}
	gotoxy [+ $::indicator_left 5] 24; puts -nonewline " "
	gotoxy [+ $::indicator_left 5] 25; textcolor red; puts -nonewline [chr 4]
	textcolor
	set ::status_signal_2_off 0
}

# The gates are closed to the road first when they are open, and the
# signalman waits for them before pulling the lever
sub indicator_2_off {
	if {== $::crossing_is_closed 0} {
		close_crossing
		snooze 2000
	}
	lever_reverse 2
	if {== [rnd 0 3] 0} {textcolor cyan} else {textcolor green}
	gotoxy [+ $::indicator_left 5] 24; puts -nonewline [chr 4]
	gotoxy [+ $::indicator_left 5] 25; puts -nonewline " "
	textcolor
	set ::status_signal_2_off 1
}

proc indicator_3_on {{silent 0}} {
	if {$::status_signal_3_off} {lever_normal 3 $silent}
	if {! $::dial_indicators} {
		gotoxy [+ $::indicator_left 8] 24; puts -nonewline " "
		gotoxy [+ $::indicator_left 8] 25; textcolor red; puts -nonewline [chr 4]
	}
	textcolor
	set ::status_signal_3_off 0
}

sub indicator_3_off {
	lever_reverse 3
	if {! $::dial_indicators} {
		gotoxy [+ $::indicator_left 8] 24; textcolor green; puts -nonewline [chr 4]
		gotoxy [+ $::indicator_left 8] 25; puts -nonewline " "
	}
	textcolor
	set ::status_signal_3_off 1
}

proc indicator_11_on {{silent 0}} {
	if {$::status_signal_11_off} {lever_normal 11 $silent}
	if {$::dial_indicators} {
		gotoxy [+ $::indicator_right 6] 27; textcolor black grey; puts -nonewline [chr 191]
	} else {
		gotoxy [+ $::indicator_right 6] 24; puts -nonewline " "
		gotoxy [+ $::indicator_right 6] 25; textcolor red; puts -nonewline [chr 4]
	}
	textcolor
	set ::status_signal_11_off 0
}

sub indicator_11_off {
	lever_reverse 11
	if {$::dial_indicators} {
		gotoxy [+ $::indicator_right 6] 27; textcolor black grey; puts -nonewline "\\"
	} else {
		gotoxy [+ $::indicator_right 6] 24; textcolor green; puts -nonewline [chr 4]
		gotoxy [+ $::indicator_right 6] 25; puts -nonewline " "
	}
	textcolor
	set ::status_signal_11_off 1
}

proc indicator_12_on {{silent 0}} {
	if {$::status_signal_12_off} {lever_normal 12 $silent}
	if {! $::dial_indicators} {
		gotoxy [+ $::indicator_right 10] 24; puts -nonewline " "
		gotoxy [+ $::indicator_right 10] 25; textcolor red; puts -nonewline [chr 4]
	}
	textcolor
	set ::status_signal_12_off 0
}

# As signal 2: the gates are closed first when they are open
sub indicator_12_off {
	if {== $::crossing_is_closed 0} {
		close_crossing
		snooze 2000
	}
	lever_reverse 12
	if {! $::dial_indicators} {
		gotoxy [+ $::indicator_right 10] 24; textcolor green; puts -nonewline [chr 4]
		gotoxy [+ $::indicator_right 10] 25; puts -nonewline " "
	}
	textcolor
	set ::status_signal_12_off 1
}

proc indicator_13_on {{silent 0}} {
	if {$::status_signal_13_off} {lever_normal 13 $silent}
	if {$::dial_indicators} {
		gotoxy [+ $::indicator_right 14] 27; textcolor black grey; puts -nonewline [chr 191]
	} else {
		gotoxy [+ $::indicator_right 14] 24; puts -nonewline " "
		gotoxy [+ $::indicator_right 14] 25; textcolor yellow; puts -nonewline [chr 4]
	}
	textcolor
	set ::status_signal_13_off 0
}

sub indicator_13_off {
	lever_reverse 13
	if {$::dial_indicators} {
		gotoxy [+ $::indicator_right 14] 27; textcolor black grey; puts -nonewline "\\"
	} else {
		if {== [rnd 0 1] 1} {textcolor cyan} else {textcolor green}
		gotoxy [+ $::indicator_right 14] 24; puts -nonewline [chr 4]
		gotoxy [+ $::indicator_right 14] 25; puts -nonewline " "
	}
	textcolor
	set ::status_signal_13_off 1
}

# The track circuits: a train on T1 has passed Tarnoak and puts signal 1
# back, on T3 signal 2; clearing TC4601 puts signal 11 back
sub tc1_occupied {
	tarnoak_crossing_clear
	snooze 1000
	textcolor red black
	gotoxy 15 $::down_y; puts -nonewline [chr 4]
	gotoxy 17 $::down_y; puts -nonewline [chr 4]
	textcolor
	snooze 200
	indicator_1_on
}

sub tc1_clear {
	textcolor darkgrey darkred
	gotoxy 15 $::down_y; puts -nonewline [chr 4]
	gotoxy 17 $::down_y; puts -nonewline [chr 4]
	textcolor
}

sub tc3_occupied {
	textcolor red black
	gotoxy 27 $::down_y; puts -nonewline [chr 4]
	gotoxy 29 $::down_y; puts -nonewline [chr 4]
	textcolor
	snooze 200
	indicator_2_on
}

sub tc3_clear {
	textcolor darkgrey darkgreen
	gotoxy 27 $::down_y; puts -nonewline [chr 4]
	gotoxy 29 $::down_y; puts -nonewline [chr 4]
	textcolor
}

sub tc4601_occupied {
	textcolor red yellow
	gotoxy 15 $::up_y; puts -nonewline [chr 4]
	gotoxy 17 $::up_y; puts -nonewline [chr 4]
	textcolor
}

proc tc4601_clear {{silent 0}} {
	textcolor darkgrey yellow
	gotoxy 15 $::up_y; puts -nonewline [chr 4]
	gotoxy 17 $::up_y; puts -nonewline [chr 4]
	textcolor
	indicator_11_on $silent
}

# The gates of the crossing at the box: closed to the road with the gate
# stops back and both wicket gates locked; opened the other way about, the
# wicket locks back in either order
proc close_crossing {{no_delay 0}} {
	lever_normal 14 $no_delay
	lever_reverse 15 $no_delay
	lever_reverse 16 $no_delay
	set ::crossing_is_closed 1
}

proc open_crossing {{no_delay 0}} {
	lever_reverse 14 $no_delay
	if {== [rnd 0 5] 0} {
		lever_normal 15 $no_delay
		lever_normal 16 $no_delay
	} elseif {== [rnd 0 3] 0} {
		lever_normal 15 $no_delay
		lever_normal 16 $no_delay
	} else {
		lever_normal 16 $no_delay
		lever_normal 15 $no_delay
	}
	set ::crossing_is_closed 0
}

# The repeaters of the half-barrier crossings Stannings and Ormsley: the
# barriers up, coming down (then down), or failed
sub stannings_raised {
	gotoxy [+ $::ahb_repeater_left 1] 24; textcolor darkred darkred; puts -nonewline " "
	gotoxy [+ $::ahb_repeater_left 2] 24; textcolor black white; puts -nonewline " \\"
	textcolor
}

sub stannings_lowered {
	gotoxy [+ $::ahb_repeater_left 2] 24; textcolor black white; puts -nonewline "[chr 25] "
	snooze [rnd 2000 3000]
	gotoxy [+ $::ahb_repeater_left 1] 24; textcolor white darkred; puts -nonewline "/"
	gotoxy [+ $::ahb_repeater_left 2] 24; textcolor black white; puts -nonewline "  "
	textcolor
}

sub stannings_failed {
	gotoxy [+ $::ahb_repeater_left 1] 24; textcolor white darkred; puts -nonewline " "
	gotoxy [+ $::ahb_repeater_left 2] 24; textcolor black white; puts -nonewline "[chr 25] "
	textcolor
}

sub ormsley_raised {
	gotoxy [+ $::ahb_repeater_left 5] 24; textcolor darkred darkred; puts -nonewline " "
	gotoxy [+ $::ahb_repeater_left 6] 24; textcolor black white; puts -nonewline " \\"
	textcolor
}

sub ormsley_lowered {
	gotoxy [+ $::ahb_repeater_left 6] 24; textcolor black white; puts -nonewline "[chr 25] "
	snooze [rnd 2000 4000]
	gotoxy [+ $::ahb_repeater_left 5] 24; textcolor white darkred; puts -nonewline "/"
	gotoxy [+ $::ahb_repeater_left 6] 24; textcolor black white; puts -nonewline "  "
	textcolor
	if {== [rnd 0 10] 0} {play_sound circuit-kesmoor.wav 2100}
}

sub ormsley_failed {
	gotoxy [+ $::ahb_repeater_left 5] 24; textcolor white darkred; puts -nonewline " "
	gotoxy [+ $::ahb_repeater_left 6] 24; textcolor black white; puts -nonewline "[chr 25] "
	textcolor
}

# The open crossing Tarnoak: one mark on the panel, lit while a train passes
proc tarnoak_crossing_occupied {{alert 0}} {
	gotoxy 8 16; textcolor white $::back; puts [chr 4]
	if {== $alert 1} {play_sound annunciator.wav 2000}
}

sub tarnoak_crossing_clear {
	gotoxy 8 16; textcolor darkgrey $::back; puts [chr 4]
}

# The signal-repeater lamp test: each lamp lit in turn, then back
sub test_light_indicators {
	snooze 2000
	set x [+ $::repeater_left 1]
	gotoxy $x [+ $::repeater_y 2]; textcolor darkgrey black; puts -nonewline "o"
	gotoxy $x [+ $::repeater_y 1]; textcolor white black; puts -nonewline [chr 15]
	snooze 1000
	gotoxy $x [+ $::repeater_y 2]; textcolor darkyellow black; puts -nonewline "o"
	gotoxy $x [+ $::repeater_y 1]; textcolor darkgrey black; puts -nonewline "O"
	snooze 1000
	set x [+ $::repeater_left 3]
	gotoxy $x [+ $::repeater_y 2]; textcolor darkgrey black; puts -nonewline "o"
	gotoxy $x [+ $::repeater_y 1]; textcolor white black; puts -nonewline [chr 15]
	snooze 1000
	gotoxy $x [+ $::repeater_y 2]; textcolor darkyellow black; puts -nonewline "o"
	gotoxy $x [+ $::repeater_y 1]; textcolor darkgrey black; puts -nonewline "O"
	textcolor
}

# The absence switch: the box unmanned, or manned (which tests the lamps
# and brings the half-barrier repeaters up)
sub absence_switch_absent {
	gotoxy [+ $::absence_left 2] [+ $::absence_y 1]; textcolor white darkgrey; puts -nonewline " [chr 25] "
	textcolor
}

sub absence_switch_manned {
	gotoxy [+ $::absence_left 2] [+ $::absence_y 1]; textcolor white darkgrey; puts -nonewline " [chr 26] "
	textcolor
	test_light_indicators
	stannings_raised
	ormsley_raised
}
