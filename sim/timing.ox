
# The one wait of the simulation. Longer waits look for Esc every tenth of
# a second, unless the run may not be cancelled; other keys are passed over.
proc snooze {milliseconds} {
	if {&& $::cancel_allowed [> $milliseconds 100]} {
		loop [/ $milliseconds 100] {
			if {== [inkey] 27} {
				cls
				console showcursor
				textcolor red
				newline
				puts " * Simulation Cancelled *"
				textcolor
				if {> $::total_trains 1} {
					newline
					puts " $::total_trains trains were signalled during this session"
				}
				die
			}
			sleep 100
		}
	} else {
		sleep $milliseconds
	}
}

# One more train signalled, counted in the window title
sub increment_total {
	set ::total_trains [+ $::total_trains 1]
	if {== $::total_trains 1} {
		console set_title "$::title ($::total_trains train)"
	} else {
		console set_title "$::title ($::total_trains trains)"
	}
}
