
# Single trains on the up and the down main line. Each draws its train's
# bell code, is offered and accepted, passes the box and is given out of
# section again; a "3-1" train takes longer to clear the box.

# An up train from Holmcliff to Brackenholm
sub up_main {
	set code [lrand $::known_codes -norepeat]
	ring 1 Holmcliff
	snooze 2000
	ring $code Holmcliff
	block_indicator_set_lc $::block_indicator_right_x
	console set_title "$::title - [info procname]"
	snooze [rnd 15000 20000]
	ring 2 Holmcliff
	block_indicator_set_tol $::block_indicator_right_x
	snooze 4000
	ring 1 Brackenholm
	snooze 2000
	ring $code Brackenholm
	block_indicator_receive_lc $::block_indicator_left_x
	snooze [rnd 9000 12000]
	ormsley_lowered
	snooze [rnd 5000 8000]
	ormsley_raised
	snooze [rnd 10000 20000]
	if {== [rnd 0 10] 0} {play_sound circuit-holmcliff-jc.wav 3000}
	stannings_lowered
	snooze 1000
	indicator_12_off
	snooze 2000
	indicator_11_off
	snooze 2000
	if {rnd 0 1} {
		indicator_13_off
		snooze 4000
		stannings_raised
	} else {
		stannings_raised
		snooze 2000
		indicator_13_off
	}
	snooze [rnd 7000 10000]
	indicator_13_on
	snooze [rnd 8000 10000]
	indicator_12_on
	if {eq $code "3-1"} {snooze [rnd 12000 15000]} else {snooze 3000}
	tc4601_occupied
	snooze [rnd 2000 4000]
	ring 2 Brackenholm
	block_indicator_receive_tol $::block_indicator_left_x
	snooze 2000
	open_crossing
	snooze [rnd 4000 6000]
	tc4601_clear
	snooze [rnd 2000 4000]
	ring 1 Holmcliff
	snooze 2000
	ring 2-1 Holmcliff
	block_indicator_set_normal $::block_indicator_right_x
	snooze [rnd 8000 12000]
	tarnoak_crossing_occupied
	snooze 7000
	tarnoak_crossing_clear
	snooze [rnd 10000 15000]
	ring 1 Brackenholm
	snooze 2000
	ring 2-1 Brackenholm
	block_indicator_receive_normal $::block_indicator_left_x
}

# A down train from Brackenholm to Holmcliff
sub down_main {
	set code [lrand $::known_codes -norepeat]
	ring 1 Brackenholm
	snooze 3000
	ring $code Brackenholm
	block_indicator_set_lc $::block_indicator_left_x
	console set_title "$::title - [info procname]"
	snooze [rnd 12000 17000]
	ring 2 Brackenholm
	block_indicator_set_tol $::block_indicator_left_x
	snooze 2000
	ring 1 Holmcliff
	snooze 3000
	ring $code Holmcliff
	block_indicator_receive_lc $::block_indicator_right_x
	snooze [rnd 7000 9000]
	indicator_2_off
	snooze 1000
	indicator_3_off
	snooze 1000
	indicator_1_off
	snooze [rnd 8000 10000]
	tarnoak_crossing_occupied 1
	snooze [rnd 7000 9000]
	tc1_occupied
	snooze [rnd 4000 6000]
	tc3_occupied
	snooze 4000
	tc1_clear
	snooze 4000
	open_crossing
	if {eq $code "3-1"} {snooze [rnd 12000 20000]} else {snooze 4000}
	ring 2 Holmcliff
	block_indicator_receive_tol $::block_indicator_right_x
	snooze 4000
	tc3_clear
	snooze 2000
	indicator_3_on
	snooze 3000
	ring 1 Brackenholm
	snooze 3000
	ring 2-1 Brackenholm
	block_indicator_set_normal $::block_indicator_left_x
	snooze [rnd 8000 12000]
	stannings_lowered
	snooze [rnd 5000 9000]
	stannings_raised
	snooze [rnd 4000 6000]
	if {== [rnd 0 10] 0} {play_sound circuit-holmcliff-jc.wav 3000}
	snooze [rnd 4000 6000]
	ormsley_lowered
	snooze [rnd 5000 9000]
	ormsley_raised
	snooze [rnd 7000 12000]
	ring 1 Holmcliff
	snooze 2000
	ring 2-1 Holmcliff
	snooze 1000
	block_indicator_receive_normal $::block_indicator_right_x
}

# The demonstration: one down train after another, for ever, all with the
# same code. The box offers nothing: each train is on line at once.
sub demo_train {
	absence_switch_manned
	set code [lrand $::known_codes -norepeat]
	while {1} {
		increment_total
		block_indicator_receive_lc $::block_indicator_right_x
		block_indicator_set_tol $::block_indicator_left_x
		indicator_2_off
		indicator_3_off
		snooze 2000
		indicator_1_off
		console set_title "$::title - Demo (down line train - Press ESC to exit)"
		snooze 5000
		tc1_occupied
		snooze 6000
		tc3_occupied
		snooze 4000
		tc1_clear
		open_crossing
		if {eq $code "3-1"} {snooze [rnd 12000 15000]} else {snooze 3000}
		snooze 2000
		ring 2 Holmcliff
		block_indicator_receive_tol $::block_indicator_right_x
		tc3_clear
		snooze 4000
		indicator_3_on
		snooze 2000
		ring 1 Brackenholm
		snooze 2000
		ring 2-1 Brackenholm
		block_indicator_set_normal $::block_indicator_left_x
		snooze [rnd 5000 9000]
		stannings_lowered
		snooze 4000
		stannings_raised
		console set_title "$::title - Demo (down line train - Press ESC to exit)"
		snooze [rnd 8000 12000]
		ormsley_lowered
		snooze [rnd 5000 9000]
		ormsley_raised
		if {== [rnd 0 10] 0} {
			play_sound circuit-holmcliff-jc.wav 3000
		} elseif {== [rnd 0 10] 0} {
			play_sound circuit-kesmoor.wav 2500
		}
		snooze [rnd 7000 10000]
		ring 1 Holmcliff
		snooze 2000
		ring 2-1 Holmcliff
		snooze 1000
		block_indicator_receive_normal $::block_indicator_right_x
		snooze 4000
	}
}
