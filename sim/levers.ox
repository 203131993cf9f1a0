
# The signalman arrives: the absence switch is turned to manned
sub absence_switch_manned {
}
