
# Two trains following each other on one line
sub up_following {
}

sub down_following {
}

# A down and an up train together
sub down_up_main {
}

# The engineering train into and out of the down sidings
sub tamper_in {
}

sub tamper_out {
}
