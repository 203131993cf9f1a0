
# The screen drawn by hand
sub draw_diagram {
}
