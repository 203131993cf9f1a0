
# Two trains in the box's area at once, and the engineering train. Where a
# second code is drawn into code, every later look at code is the second
# train's.

# Two up trains, the second offered while the first is still in the area
sub up_following {
	set code [lrand $::known_codes -norepeat]
	ring 1 Holmcliff
	snooze 2000
	ring $code Holmcliff
	block_indicator_set_lc $::block_indicator_right_x
	console set_title "$::title - [info procname]"
	snooze [rnd 12000 20000]
	ring 2 Holmcliff
	block_indicator_set_tol $::block_indicator_right_x
	snooze 4000
	ring 1 Brackenholm
	snooze 2000
	ring $code Brackenholm
	block_indicator_receive_lc $::block_indicator_left_x
	if {== [rnd 0 10] 0} {play_sound circuit-holmcliff-jc.wav 3000}
	snooze [rnd 8000 10000]
	ormsley_lowered
	snooze [rnd 5000 8000]
	ormsley_raised
	snooze [rnd 10000 20000]
	stannings_lowered
	snooze 2000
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
		snooze [rnd 1000 3000]
		indicator_13_off
	}
	snooze [rnd 6000 10000]
	indicator_13_on
	snooze [rnd 7000 9000]
	indicator_12_on
	if {eq $code "3-1"} {snooze [rnd 12000 15000]} else {snooze 4000}
	tc4601_occupied
	snooze [rnd 2000 4000]
	ring 2 Brackenholm
	block_indicator_receive_tol $::block_indicator_left_x
	open_crossing
	snooze [rnd 4000 6000]
	tc4601_clear
	snooze [rnd 2000 4000]
	ring 1 Holmcliff
	snooze 2000
	ring 2-1 Holmcliff
	block_indicator_set_normal $::block_indicator_right_x
	# The second train
	set code [lrand $::known_codes -norepeat]
	ring 1 Holmcliff
	snooze 2000
	ring $code Holmcliff
	block_indicator_set_lc $::block_indicator_right_x
	console set_title "$::title - [info procname]"
	snooze [rnd 6000 8000]
	tarnoak_crossing_occupied
	snooze 7000
	tarnoak_crossing_clear
	snooze [rnd 12000 20000]
	ring 2 Holmcliff
	block_indicator_set_tol $::block_indicator_right_x
	snooze [rnd 8000 10000]
	ormsley_lowered
	snooze [rnd 5000 8000]
	ormsley_raised
	ring 1 Brackenholm
	snooze 1000
	ring 2-1 Brackenholm
	block_indicator_receive_normal $::block_indicator_left_x
	ring 1 Brackenholm
	snooze 1000
	ring $code Brackenholm
	block_indicator_receive_lc $::block_indicator_left_x
	stannings_lowered
	snooze 2000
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
		snooze [rnd 1000 3000]
		indicator_13_off
	}
	snooze [rnd 6000 10000]
	indicator_13_on
	snooze [rnd 6000 8000]
	indicator_12_on
	if {eq $code "3-1"} {snooze [rnd 12000 15000]} else {snooze 3000}
	tc4601_occupied
	snooze [rnd 2000 4000]
	ring 2 Brackenholm
	block_indicator_receive_tol $::block_indicator_left_x
	open_crossing
	snooze [rnd 4000 6000]
	tc4601_clear
	snooze [rnd 2000 4000]
	ring 1 Holmcliff
	snooze 2000
	ring 2-1 Holmcliff
	block_indicator_set_normal $::block_indicator_right_x
	snooze [rnd 6000 10000]
	tarnoak_crossing_occupied
	snooze [rnd 7000 10000]
	tarnoak_crossing_clear
	snooze [rnd 10000 15000]
	ring 1 Brackenholm
	snooze 1000
	ring 2-1 Brackenholm
	block_indicator_receive_normal $::block_indicator_left_x
}

# Two down trains. The second one's signals wait for Holmcliff, except
# that a "3-1" train is let on to T3 and the gates opened before Holmcliff
# accepts it, with signal 3 pulled only after.
sub down_following {
	set code1 [lrand $::known_codes -norepeat]
	ring 1 Brackenholm
	snooze 3000
	ring $code1 Brackenholm
	block_indicator_set_lc $::block_indicator_left_x
	console set_title "$::title - [info procname]"
	snooze [rnd 12000 15000]
	ring 2 Brackenholm
	snooze 2000
	block_indicator_set_tol $::block_indicator_left_x
	snooze 2000
	ring 1 Holmcliff
	snooze 3000
	ring $code1 Holmcliff
	block_indicator_receive_lc $::block_indicator_right_x
	snooze [rnd 10000 15000]
	indicator_2_off
	snooze 1000
	indicator_3_off
	snooze 1000
	indicator_1_off
	snooze [rnd 8000 10000]
	tarnoak_crossing_occupied 1
	snooze [rnd 7000 9000]
	tc1_occupied
	snooze [rnd 6000 8000]
	tc3_occupied
	snooze 4000
	tc1_clear
	open_crossing
	if {eq $code1 "3-1"} {snooze [rnd 12000 15000]} else {snooze 3000}
	ring 2 Holmcliff
	snooze 2000
	block_indicator_receive_tol $::block_indicator_right_x
	snooze 4000
	tc3_clear
	snooze 2000
	indicator_3_on
	snooze 3000
	ring 1 Brackenholm
	snooze 2000
	ring 2-1 Brackenholm
	block_indicator_set_normal $::block_indicator_left_x
	# The second train
	snooze 1000
	set code2 [lrand $::known_codes -norepeat]
	ring 1 Brackenholm
	snooze 2000
	ring $code2 Brackenholm
	block_indicator_set_lc $::block_indicator_left_x
	snooze [rnd 12000 15000]
	ring 2 Brackenholm
	block_indicator_set_tol $::block_indicator_left_x
	snooze [rnd 6000 10000]
	stannings_lowered
	snooze [rnd 5000 7000]
	stannings_raised
	snooze [rnd 4000 6000]
	tarnoak_crossing_occupied 1
	snooze [rnd 9000 12000]
	tc1_occupied
	if {eq $code2 "3-1"} {
		snooze 4000
		indicator_2_off
		snooze 4000
		tc3_occupied
		snooze 5000
		tc1_clear
		snooze 4000
		open_crossing
	}
	snooze 4000
	ormsley_lowered
	snooze [rnd 5000 8000]
	ormsley_raised
	snooze [rnd 10000 15000]
	if {== [rnd 0 10] 0} {play_sound circuit-holmcliff-jc.wav 3000}
	ring 1 Holmcliff
	snooze 2000
	ring 2-1 Holmcliff
	snooze 1000
	block_indicator_receive_normal $::block_indicator_right_x
	snooze 1000
	ring 1 Holmcliff
	snooze 1000
	ring $code2 Holmcliff
	block_indicator_receive_lc $::block_indicator_right_x
	if {ne $code2 "3-1"} {
		snooze 3000
		indicator_2_off
		snooze 1000
		indicator_3_off
		snooze [rnd 8000 12000]
		tc3_occupied
		snooze 2000
	} else {
		snooze 3000
		indicator_3_off
		snooze 4000
	}
	ring 2 Holmcliff
	snooze 2000
	block_indicator_receive_tol $::block_indicator_right_x
	if {ne $code2 "3-1"} {
		snooze 8000
		tc1_clear
		open_crossing
	}
	snooze 8000
	tc3_clear
	snooze 3000
	indicator_3_on
	snooze 2000
	ring 1 Brackenholm
	snooze 2000
	ring 2-1 Brackenholm
	block_indicator_set_normal $::block_indicator_left_x
	snooze [rnd 6000 10000]
	stannings_lowered
	snooze [rnd 5000 9000]
	stannings_raised
	snooze [rnd 10000 20000]
	ormsley_lowered
	snooze [rnd 5000 9000]
	ormsley_raised
	snooze [rnd 7000 15000]
	ring 1 Holmcliff
	snooze 2000
	ring 2-1 Holmcliff
	snooze 1000
	block_indicator_receive_normal $::block_indicator_right_x
}

# A down train and an up train in the section at the same time
sub down_up_main {
	set code [lrand $::known_codes -norepeat]
	ring 1 Brackenholm
	snooze 2000
	ring $code Brackenholm
	block_indicator_set_lc $::block_indicator_left_x
	console set_title "$::title - [info procname]"
	snooze [rnd 10000 15000]
	ring 2 Brackenholm
	block_indicator_set_tol $::block_indicator_left_x
	snooze 2000
	ring 1 Holmcliff
	snooze 1000
	ring $code Holmcliff
	block_indicator_receive_lc $::block_indicator_right_x
	snooze [rnd 10000 15000]
	close_crossing
	snooze 1000
	indicator_2_off
	snooze 1000
	indicator_3_off
	snooze 1000
	indicator_1_off
	# The up train
	snooze 3000
	set code [lrand $::known_codes -norepeat]
	ring 1 Holmcliff
	snooze 1000
	ring $code Holmcliff
	block_indicator_set_lc $::block_indicator_right_x
	snooze [rnd 10000 15000]
	ring 2 Holmcliff
	block_indicator_set_tol $::block_indicator_right_x
	snooze 3000
	ring 1 Brackenholm
	snooze 3000
	ring $code Brackenholm
	block_indicator_receive_lc $::block_indicator_left_x
	snooze [rnd 2000 4000]
	tarnoak_crossing_occupied 1
	snooze [rnd 3000 5000]
	ormsley_lowered
	snooze 4000
	tc1_occupied
	snooze [rnd 2000 6000]
	ormsley_raised
	snooze 2000
	tc3_occupied
	snooze 4000
	tc1_clear
	open_crossing
	if {eq $code "3-1"} {snooze [rnd 12000 15000]} else {snooze 3000}
	stannings_lowered
	snooze 2000
	ring 2 Holmcliff
	block_indicator_receive_tol $::block_indicator_right_x
	snooze [rnd 1000 3000]
	close_crossing
	snooze 2000
	indicator_12_off
	snooze 2000
	indicator_11_off
	snooze 3000
	if {rnd 0 1} {
		indicator_13_off
		snooze [rnd 1000 3000]
		stannings_raised
	} else {
		stannings_raised
		snooze [rnd 500 2000]
		indicator_13_off
	}
	tc3_clear
	snooze 4000
	indicator_3_on
	snooze 2000
	ring 1 Brackenholm
	snooze 2000
	ring 2-1 Brackenholm
	block_indicator_set_normal $::block_indicator_left_x
	snooze 3000
	indicator_13_on
	snooze [rnd 5000 9000]
	stannings_lowered
	snooze 1000
	indicator_12_on
	if {eq $code "3-1"} {snooze [rnd 12000 15000]} else {snooze 4000}
	stannings_raised
	snooze 2000
	tc4601_occupied
	snooze 2000
	ring 2 Brackenholm
	block_indicator_receive_tol $::block_indicator_left_x
	open_crossing
	snooze [rnd 5000 9000]
	tc4601_clear
	snooze 2000
	snooze 2000
	ormsley_lowered
	snooze 1000
	ring 1 Holmcliff
	snooze 1000
	ring 2-1 Holmcliff
	block_indicator_set_normal $::block_indicator_right_x
	snooze 3000
	ormsley_raised
	if {== [rnd 0 10] 0} {play_sound circuit-holmcliff-jc.wav 3000}
	snooze 5000
	tarnoak_crossing_occupied
	snooze [rnd 7000 9000]
	tarnoak_crossing_clear
	snooze [rnd 7000 9000]
	ring 1 Brackenholm
	snooze 1000
	ring 2-1 Brackenholm
	block_indicator_receive_normal $::block_indicator_left_x
	snooze [rnd 5000 9000]
	ring 1 Holmcliff
	snooze 1000
	ring 2-1 Holmcliff
	block_indicator_receive_normal $::block_indicator_right_x
}

# The tamper comes from Brackenholm on the down line and sets back over
# the crossover into the down sidings; Holmcliff is told it is on line.
sub tamper_in {
	set code "4-1"
	ring 1 Brackenholm
	snooze 3000
	ring $code Brackenholm
	block_indicator_set_lc $::block_indicator_left_x
	console set_title "$::title - [info procname]"
	snooze 2000
	if {rnd 0 1} {play_sound circuit-kesmoor.wav 2000}
	console set_title "$::title - 7Z02 Tamper for Down Sidings"
	snooze [rnd 10000 20000]
	ring 2 Brackenholm
	block_indicator_set_tol $::block_indicator_left_x
	snooze [rnd 15000 20000]
	tarnoak_crossing_occupied 1
	snooze [rnd 8000 10000]
	tc1_occupied
	snooze [rnd 7000 9000]
	indicator_2_off
	snooze [rnd 7000 9000]
	tc3_occupied
	snooze 5000
	tc1_clear
	snooze 4000
	open_crossing
	snooze [rnd 7000 9000]
	ring 1 Holmcliff
	snooze 1000
	ring 2-4 Holmcliff
	block_indicator_set_tol $::block_indicator_right_x
	snooze 5000
	close_crossing
	snooze 3000
	lever_reverse 4
	snooze 8000
	tc4601_occupied
	snooze 8000
	tc3_clear
	snooze 3000
	lever_reverse 5
	snooze 7000
	tc3_occupied
	snooze 6000
	tc4601_clear
	snooze 5000
	tc3_clear
	snooze 4000
	lever_normal 5
	snooze 1000
	lever_normal 4
	snooze [rnd 1000 3000]
	open_crossing
	snooze 4000
	ring 1 Holmcliff
	snooze 1000
	ring 2-1 Holmcliff
	block_indicator_set_normal $::block_indicator_right_x
	snooze 2000
	ring 1 Brackenholm
	snooze 1000
	ring 2-1 Brackenholm
	block_indicator_set_normal $::block_indicator_left_x
	set ::tamper_is_in 1
}

# The tamper leaves the down sidings over the crossover for the up line
# towards Brackenholm; each lever is pulled after the same pause.
sub tamper_out {
	ring 1 Holmcliff
	snooze 2000
	console set_title "$::title - [info procname]"
	ring 2-4 Holmcliff
	block_indicator_set_tol $::block_indicator_right_x
	console set_title "$::title - 7Z02 Tamper ex-Down Sidings"
	snooze 7000
	close_crossing
	set pull_delay [rnd 500 2000]
	snooze $pull_delay
	lever_reverse 4
	snooze $pull_delay
	lever_reverse 5
	snooze $pull_delay
	lever_reverse 6
	snooze 4000
	ring 1 Brackenholm
	snooze 5000
	ring 4-1 Brackenholm
	block_indicator_receive_lc $::block_indicator_left_x
	snooze 6000
	tc3_occupied
	snooze 6000
	tc4601_occupied
	snooze 6000
	tc3_clear
	snooze 2000
	lever_normal 6
	snooze 4000
	lever_normal 5
	snooze $pull_delay
	lever_normal 4
	snooze 2000
	indicator_11_off
	snooze 2000
	open_crossing
	snooze 2000
	ring 2 Brackenholm
	block_indicator_receive_tol $::block_indicator_left_x
	snooze 4000
	ring 1 Holmcliff
	snooze 3000
	tc4601_clear
	snooze 2000
	ring 2-1 Holmcliff
	block_indicator_set_normal $::block_indicator_right_x
	snooze [rnd 10000 15000]
	tarnoak_crossing_occupied
	snooze 6000
	tarnoak_crossing_clear
	if {== [rnd 0 5] 0} {play_sound circuit-holmcliff-jc.wav 3000}
	snooze [rnd 10000 15000]
	ring 1 Brackenholm
	snooze 2000
	ring 2-1 Brackenholm
	block_indicator_receive_normal $::block_indicator_left_x
	set ::tamper_is_in 0
}
