
# The screen: drawn by hand, or the stored picture with its colours
if {== $use_internal_graphics 0} {
	draw_diagram
} else {
	cls
	string_to_array [base64 $diag_text -decode] a
	loop i 0 [array size a] {printf $a($i)}
	console set_attributes $attribs
}
if {$do_wait} {snooze 10000}
if {$play_demo} {demo_train}

# The signalman opens the box
snooze $recording_delay
snooze 3000
absence_switch_manned
snooze 4000
if {&& $play_sounds $ring_on_open} {
	ring "5-5-5"
	snooze 3000
}

# Trains for ever: the tamper 1 in 20, else a down and an up train 1 in 5,
# else following or single trains (1 following), up or down (1 up)
while {1} {
	if {== [rnd 0 19] 0} {
		if {$tamper_is_in} {tamper_out} else {tamper_in}
	} elseif {== [rnd 0 4] 0} {
		down_up_main
	} elseif {rnd 0 1} {
		if {rnd 0 1} {up_following} else {down_following}
	} else {
		if {rnd 0 1} {up_main} else {down_main}
	}
	snooze [rnd 1000 5000]
}
