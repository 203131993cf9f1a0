
# The screen drawn by hand: the diagram panel, the block shelf and the lever
# frame in their starting state. The order matters: later writes cover parts
# of earlier ones.
sub draw_diagram {
	cls
	box 1 1 [console width] 22 $::fore $::back

	# Labels
	textcolor $::fore $::back
	gotoxy 27 3; puts "K E S M O O R"
	gotoxy 27 4; puts -nonewline [string repeat [chr 196] 13]
	gotoxy 11 [+ $::down_y 2]; puts "RAVELSBY"
	gotoxy 55 [+ $::down_y 2]; puts "HOLMCLIFF JC"
	gotoxy 52 [- $::down_y 1]; puts "DOWN[chr 196][chr 16]"
	gotoxy 50 [+ $::down_y 3]; puts "[chr 17][chr 196]UP"
	gotoxy 15 18; puts "14 GATE STOPS"
	gotoxy 15 19; puts "15 UP SIDE WICKET GATE LOCK"
	gotoxy 15 20; puts "16 DOWN SIDE WICKET GATE LOCK"
	gotoxy 4 3; puts "CORVEL MARSH AOCL"
	gotoxy 8 4; puts "TARNOAK AOCR"
	gotoxy 4 4; puts -nonewline "|"
	gotoxy 4 5; puts -nonewline "|   |"
	gotoxy 4 6; puts -nonewline "|   |"
	gotoxy 4 7; puts -nonewline "|   |"
	gotoxy 4 8; puts -nonewline "|   |"

	# The down and the up main line
	textcolor $::back $::fore
	gotoxy 2 $::down_y; puts -nonewline [string repeat [chr 255] 78]
	gotoxy 2 $::up_y; puts -nonewline [string repeat [chr 255] 78]
	textcolor

	# Signal 1
	textcolor $::fore $::back
	gotoxy 10 [- $::down_y 5]; puts "[chr 218]-1159 YDS"
	gotoxy 10 [- $::down_y 4]; puts -nonewline "|"
	gotoxy 10 [- $::down_y 3]; puts -nonewline "|"
	gotoxy 13 [- $::down_y 3]; puts -nonewline "1"
	gotoxy 10 [- $::down_y 1]; puts [chr 25]
	gotoxy 10 [- $::down_y 2]; puts -nonewline [string repeat [chr 196] 3]
	gotoxy 13 [- $::down_y 2]; textcolor yellow $::back; puts [chr 2]
	textcolor

	# Signal 2
	textcolor $::fore $::back
	gotoxy 20 [- $::down_y 3]; puts -nonewline "2"
	gotoxy 18 [- $::down_y 1]; puts [chr 25]
	gotoxy 18 [- $::down_y 2]; puts -nonewline [string repeat [chr 196] 3]
	gotoxy 19 [- $::down_y 2]; textcolor white $::back; puts [chr 4]
	gotoxy 21 [- $::down_y 2]; textcolor darkred $::back; puts [chr 2]

	# Signal 3 (a text that begins with a dash takes -nonewline after it,
	# since puts reads a dash first as a switch)
	textcolor $::fore $::back
	gotoxy 67 [- $::down_y 3]; puts -nonewline "3"
	gotoxy 62 [- $::down_y 1]; puts [chr 25]
	gotoxy 62 [- $::down_y 2]; puts -nonewline [string repeat [chr 196] 3]
	gotoxy 63 [- $::down_y 2]; textcolor white $::back; puts -nonewline [chr 4]
	gotoxy 65 [- $::down_y 3]; textcolor white darkred; puts "-" -nonewline
	gotoxy 65 [- $::down_y 2]; textcolor $::back darkred; puts [chr 220]

	# Signal 6
	textcolor $::fore $::back
	gotoxy 50 [- $::down_y 5]; puts -nonewline "6"
	gotoxy 53 [- $::down_y 6]; puts -nonewline "__"
	gotoxy 52 [- $::down_y 5]; textcolor yellow yellow; puts -nonewline [chr 219]
	gotoxy 54 [- $::down_y 5]; textcolor $::fore $::back; puts [chr 25]

	# Signal 11
	textcolor $::fore $::back
	gotoxy 11 [+ $::up_y 2]; puts -nonewline [string repeat [chr 196] 3]
	gotoxy 12 [+ $::up_y 2]; textcolor white $::back; puts [chr 4]
	gotoxy 10 [+ $::up_y 2]; textcolor $::back darkred; puts [chr 223]
	gotoxy 10 [+ $::up_y 3]; textcolor white darkred; puts "-" -nonewline
	gotoxy 13 [+ $::up_y 1]; textcolor $::fore $::back; puts [chr 24]
	gotoxy 11 [+ $::up_y 4]; puts -nonewline "11"

	# Signal 12
	textcolor $::fore $::back
	gotoxy 52 [+ $::up_y 2]; puts -nonewline [string repeat [chr 196] 3]
	gotoxy 51 [+ $::up_y 2]; textcolor $::back darkred; puts [chr 223]
	gotoxy 51 [+ $::up_y 3]; textcolor white darkred; puts "-" -nonewline
	gotoxy 54 [+ $::up_y 1]; textcolor $::fore $::back; puts [chr 24]
	gotoxy 52 [+ $::up_y 4]; puts -nonewline "12"
	textcolor

	# Signal 13, and the line to the crossings at the right-hand end
	textcolor $::fore $::back
	gotoxy 61 [+ $::up_y 2]; puts -nonewline [string repeat [chr 196] 3]
	gotoxy 60 [+ $::up_y 2]; textcolor $::back yellow; puts [chr 223]
	gotoxy 60 [+ $::up_y 3]; textcolor black yellow; puts -nonewline "^"
	textcolor $::fore $::back
	gotoxy 63 [+ $::up_y 1]; puts [chr 24]
	gotoxy 58 [+ $::up_y 4]; puts -nonewline "13"
	gotoxy 69 [+ $::up_y 2]; puts -nonewline "|   |   |"
	gotoxy 63 [+ $::up_y 3]; puts -nonewline "|     |   |   |"
	gotoxy 63 [+ $::up_y 4]; puts -nonewline "|"
	gotoxy 63 [+ $::up_y 5]; puts -nonewline "|"
	gotoxy 52 [+ $::up_y 6]; puts "949 YDS ---[chr 217]"
	textcolor

	# The crossings
	draw_crossing 2
	draw_crossing 6
	draw_crossing $::level_crossing_left 1
	gotoxy 69 [- $::down_y 2]; puts -nonewline "SG  FK  OY"
	draw_crossing 67
	draw_crossing 71
	draw_crossing 75
	gotoxy 65 [+ $::up_y 4]; puts "STANNINGS AHB"
	gotoxy 65 [+ $::up_y 5]; puts "FENNICKHAM AOCL"
	gotoxy 65 [+ $::up_y 6]; puts "ORMSLEY AHB [chr 217]"

	# The down sidings
	gotoxy 41 [- $::down_y 3]; textcolor $::back $::fore; puts -nonewline [string repeat [chr 220] 22]
	gotoxy 55 [- $::down_y 4]; textcolor $::fore $::back; puts -nonewline "DOWN SDG"

	# The down platform, its corner blanked, then the up platform
	box $::platform_left [- $::down_y 4] 10 4 darkred yellow -single
	box [+ $::platform_left 6] [- $::down_y 5] 4 2 $::back $::back
	textcolor darkred yellow
	gotoxy [+ $::platform_left 1] [- $::down_y 3]; puts [string repeat [chr 177] 5]
	gotoxy [+ $::platform_left 1] [- $::down_y 2]; puts [string repeat [chr 177] 8]
	gotoxy [+ $::platform_left 5] [- $::down_y 4]; puts -nonewline [chr 191]
	gotoxy [+ $::platform_left 5] [- $::down_y 3]; puts -nonewline [chr 192]
	gotoxy [+ $::platform_left 6] [- $::down_y 3]; textcolor yellow black; puts -nonewline [string repeat [chr 220] 4]
	box $::platform_left [+ $::up_y 1] 10 3 darkred yellow -single
	gotoxy [+ $::platform_left 1] [+ $::up_y 2]; textcolor darkred yellow; puts [string repeat [chr 177] 8]

	# The track circuits
	tc1_draw
	tc1_clear
	tc3_draw
	tc3_clear
	tc4601_draw
	tc4601_clear 1

	# The crossover
	textcolor $::fore $::back
	gotoxy [+ $::crossover_left 9] [- $::down_y 2]; puts -nonewline "/"
	gotoxy [+ $::crossover_left 8] [- $::down_y 1]; puts -nonewline "/"
	gotoxy [+ $::crossover_left 7] $::down_y; textcolor black darkgreen; puts -nonewline "/"
	textcolor $::fore $::back
	gotoxy [+ $::crossover_left 6] [+ $::down_y 1]; puts -nonewline "//"
	gotoxy [+ $::crossover_left 4] [+ $::down_y 2]; puts -nonewline "//"
	gotoxy [+ $::crossover_left 3] [+ $::down_y 3]; puts -nonewline "/"
	gotoxy [+ $::crossover_left 10] [- $::down_y 2]; puts "5B"
	gotoxy [+ $::crossover_left 3] [+ $::down_y 2]; puts "5A"
	gotoxy $::crossover_left [+ $::down_y 3]; puts "4A"
	gotoxy [+ $::crossover_left 8] [+ $::down_y 1]; puts "4B"

	# The overbridge
	draw_crossing $::overbridge_left
	gotoxy $::overbridge_left [- $::down_y 2]; puts -nonewline "\\   /"
	gotoxy [+ $::overbridge_left 1] $::down_y; puts -nonewline [chr 179]
	gotoxy [+ $::overbridge_left 3] $::down_y; puts -nonewline [chr 179]
	gotoxy $::overbridge_left [+ $::down_y 6]; puts -nonewline "/   \\"
	gotoxy [+ $::overbridge_left 1] $::up_y; puts -nonewline [chr 179]
	gotoxy [+ $::overbridge_left 3] $::up_y; puts -nonewline [chr 179]

	# The signal box
	gotoxy $::signalbox_left [+ $::up_y 2]; textcolor darkred darkred; puts [chr 255]
	gotoxy [+ $::signalbox_left 1] [+ $::up_y 2]; textcolor black darkred; puts [chr 4]
	gotoxy [+ $::signalbox_left 2] [+ $::up_y 2]; textcolor darkred darkred; puts [chr 255]

	# The block shelf and its instruments, all at rest
	draw_indicators
	draw_block_indicator $::block_indicator_left_x
	draw_block_indicator $::block_indicator_right_x
	block_indicator_set_normal $::block_indicator_left_x
	block_indicator_receive_normal $::block_indicator_left_x
	block_indicator_set_normal $::block_indicator_right_x
	block_indicator_receive_normal $::block_indicator_right_x

	# Every signal at danger, the levers normal, the gates open to the road
	indicator_1_on 1
	indicator_2_on 1
	indicator_3_on 1
	indicator_11_on 1
	indicator_12_on 1
	indicator_13_on 1
	loop lever 1 14 {lever_normal $lever 1}
	open_crossing 1
	stannings_failed
	ormsley_failed
	tarnoak_crossing_clear
	absence_switch_absent
}

# The block shelf, the signal repeaters, the indicator boxes, the crossing
# repeaters and the absence switch
sub draw_indicators {
	box $::block_shelf_left 26 $::block_shelf_length 3 darkgrey black -single
	if {$::dial_indicators} {
		textcolor darkred black
	} else {
		textcolor darkgreen
	}
	gotoxy [+ $::block_shelf_left 1] 27; puts [string repeat [chr 176] [- $::block_shelf_length 2]]
	box [- $::block_shelf_left 1] 26 [+ $::block_shelf_length 2] 1 darkgrey black
	gotoxy [- $::block_shelf_left 1] 27; puts -nonewline [chr 192]
	gotoxy [+ $::block_shelf_left $::block_shelf_length] 27; puts -nonewline [chr 217]

	# The signal repeaters: two lamps
	box $::repeater_left $::repeater_y 5 5 darkgrey black
	gotoxy $::repeater_left [+ $::repeater_y 3]; textcolor darkgrey black
	puts "[chr 204][chr 205][chr 205][chr 205][chr 185]"
	gotoxy [+ $::repeater_left 1] [+ $::repeater_y 1]; puts -nonewline "O"
	gotoxy [+ $::repeater_left 3] [+ $::repeater_y 1]; puts -nonewline "O"
	textcolor darkyellow black
	gotoxy [+ $::repeater_left 1] [+ $::repeater_y 2]; puts -nonewline "o"
	gotoxy [+ $::repeater_left 3] [+ $::repeater_y 2]; puts -nonewline "o"
	textcolor black darkgrey
	gotoxy [+ $::repeater_left 1] $::repeater_y; puts -nonewline [chr 220]
	gotoxy [+ $::repeater_left 3] $::repeater_y; puts -nonewline [chr 220]

	# The indicators of signals 1, 2 (and 3 with lamps)
	box [+ $::indicator_left 1] 23 3 4 darkgrey -single
	gotoxy [+ $::indicator_left 2] 23; puts "1"
	box [+ $::indicator_left 4] 23 3 4 darkgrey -single
	gotoxy [+ $::indicator_left 5] 23; puts "2"
	if {! $::dial_indicators} {
		box [+ $::indicator_left 7] 23 3 4 darkgrey -single
		gotoxy [+ $::indicator_left 8] 23; puts "3"
	}

	# Signals 11, 12 and 13: dials on the shelf, or lamp boxes
	if {$::dial_indicators} {
		gotoxy [+ $::indicator_right 5] 27; textcolor darkgrey black; puts -nonewline "( )"
	} else {
		box [+ $::indicator_right 5] 23 3 4 darkgrey -single
		gotoxy [+ $::indicator_right 5] 23; puts "11"
		box [+ $::indicator_right 9] 23 3 4 darkgrey -single
		gotoxy [+ $::indicator_right 9] 23; puts "12"
	}
	if {$::dial_indicators} {
		gotoxy [+ $::indicator_right 13] 27; textcolor darkgrey black; puts -nonewline "( )"
	} else {
		box [+ $::indicator_right 13] 23 3 4 darkgrey -single
		gotoxy [+ $::indicator_right 13] 23; puts "13"
	}

	# The repeaters of the half-barrier crossings
	box $::ahb_repeater_left 22 9 5 darkgrey -single
	textcolor darkgrey black
	gotoxy [+ $::ahb_repeater_left 4] 22; puts -nonewline [chr 194]
	gotoxy [+ $::ahb_repeater_left 4] 23; puts -nonewline [chr 179]
	gotoxy [+ $::ahb_repeater_left 4] 24; puts -nonewline [chr 179]
	gotoxy [+ $::ahb_repeater_left 4] 25; puts -nonewline [chr 179]
	gotoxy [+ $::ahb_repeater_left 4] 26; puts -nonewline [chr 193]
	gotoxy [+ $::ahb_repeater_left 1] 23; puts -nonewline "SGX"
	gotoxy [+ $::ahb_repeater_left 5] 23; puts -nonewline "OYX"
	gotoxy [+ $::ahb_repeater_left 1] 25; puts -nonewline "L R"
	gotoxy [+ $::ahb_repeater_left 5] 25; puts -nonewline "L R"

	# The absence switch
	box [+ $::absence_left 1] $::absence_y 5 3 darkgrey -single
	gotoxy [+ $::absence_left 2] $::absence_y; puts -nonewline "A/S"
	textcolor
}

# The road marks of one crossing; with wicket, the crossing at the box with
# its gates
proc draw_crossing {crossing_left {wicket 0}} {
	textcolor $::fore $::back
	set x [+ $crossing_left 1]
	if {$wicket} {
		textcolor $::fore darkred
		foreach k {0 2 3 4 6} {
			gotoxy $x [+ $::crossing_y $k]; puts -nonewline "[chr 179] [chr 179][chr 179]"
		}
		if {$::dial_indicators} {
			textcolor $::fore $::back
			gotoxy $x [- $::crossing_y 1]; puts -nonewline "[chr 179] [chr 179][chr 179]"
			gotoxy $x [+ $::crossing_y 7]; puts -nonewline "[chr 179] [chr 179][chr 179]"
			textcolor grey darkred
		} else {
			textcolor $::fore $::back
		}
		gotoxy [+ $::level_crossing_left 1] [- $::down_y 2]; puts -nonewline "[chr 16]-[chr 17][chr 16]"
		gotoxy [+ $::level_crossing_left 1] [+ $::up_y 2]; puts -nonewline "[chr 16]-[chr 17][chr 16]"
	} else {
		foreach k {0 2 3 4 6} {
			gotoxy $x [+ $::crossing_y $k]; puts -nonewline "[chr 179] [chr 179]"
		}
	}
	textcolor $::fore $::back
}

# The case of one block instrument and its bell
proc draw_block_indicator {xpos} {
	textcolor
	box $xpos 20 5 3 white black
	box $xpos 22 5 5 darkgrey black
	gotoxy $xpos 22; textcolor white black; puts "[chr 204][chr 205][chr 205][chr 205][chr 185]"
	textcolor darkgrey
	gotoxy $xpos 24; puts "[chr 204][chr 205][chr 205][chr 205][chr 185]"
	textcolor
	gotoxy [+ $xpos 1] 25; puts -nonewline "[chr 218][chr 196][chr 191]"
	gotoxy [+ $xpos 3] 26; textcolor grey black; puts -nonewline [chr 4]
}

# The track circuits: each label and its coloured stretch of line
sub tc1_draw {
	gotoxy 15 [- $::down_y 1]; textcolor $::fore $::back; puts -nonewline "T1"
	gotoxy 13 $::down_y; textcolor darkred darkred; puts -nonewline [string repeat " " 8]
	textcolor
}

sub tc3_draw {
	gotoxy 27 [- $::down_y 1]; textcolor $::fore $::back; puts -nonewline "T3"
	gotoxy 21 $::down_y; textcolor darkgreen darkgreen; puts -nonewline [string repeat " " 40]
	textcolor
}

sub tc4601_draw {
	gotoxy 15 [+ $::up_y 1]; textcolor $::fore $::back; puts -nonewline "TC4601"
	gotoxy 11 $::up_y; textcolor yellow yellow; puts -nonewline [string repeat " " 18]
	textcolor
}
