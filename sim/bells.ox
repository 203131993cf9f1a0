
# One bell code rung to or from a neighbouring box
proc ring {code {mode ""}} {
}

# One box sound played for a fixed time
proc play_sound {filename {duration 4000}} {
}
