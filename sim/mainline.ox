
# Single trains on the up and the down main line
sub up_main {
}

sub down_main {
}

# The demonstration train, over and over
sub demo_train {
	while {1} {
		snooze 1000
	}
}
