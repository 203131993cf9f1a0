


option expression off
console size 80 30
if {< [console height] 30} {
	puts "Error: Console height of [console width] x [console height] is insufficient"
	puts "Requires 30 or more lines to run"
	puts "Change your console settings to 80 x 30 and re-run"
	die
}
if {< [console width] 80} {
	puts "Error: Console width of [console width] x [console height] is insufficient"
	puts "Requires 80 or more columns to run"
	puts "Change your console settings to 80 x 30 and re-run"
	die
}
console hidecursor

# Settings and the state of the box. Every procedure reaches them as ::name.
set use_internal_graphics 1
set play_sounds 1
set ring_on_open 1
set show_rn_status 0
set cancel_allowed 1
set play_demo 0
set dial_indicators 1
set do_wait 0
set recording_delay 0
set title "Kesmoor Signalbox"

# The layout: colours of the diagram panel, rows and columns of what is drawn
set fore black
set back grey
set down_y 10
set up_y 14
set crossing_y 9
set crossover_left 40
set signalbox_left 27
set frame_left 9
set lever_spacing 4
set repeater_left 9
set repeater_y 22
set block_indicator_left_x 27
set block_indicator_right_x 33
set lever_y 27
set level_crossing_left 30
set overbridge_left 22
set platform_left 35
set indicator_left 14
set indicator_right 43
set absence_left 38
set absence_y 22
set block_shelf_left 8
set block_shelf_length 63
set ahb_repeater_left 60

# What carries from one train to the next
set total_trains 0
set status_signal_1_off 0
set status_signal_2_off 0
set status_signal_3_off 0
set status_signal_11_off 0
set status_signal_12_off 0
set status_signal_13_off 0
set known_codes "2-3 4 1-1-3 3-1 3-1 3-1 5 2-2-1 3-2 1-4"
set tamper_is_in 0
set crossing_is_closed 0

console set_title "$title circa 1986"

# The switches of the command line, anywhere among the arguments, any case
if {ne [array find argv /demo -nocase] ""} {set play_demo 1}
if {ne [array find argv /modern -nocase] ""} {
	set dial_indicators 0
	set use_internal_graphics 0
}
if {ne [array find argv /noexit -nocase] ""} {set cancel_allowed 0}
if {ne [array find argv /nographic -nocase] ""} {set use_internal_graphics 0}
if {ne [array find argv /noopen -nocase] ""} {set ring_on_open 0}
if {ne [array find argv /nosound -nocase] ""} {set play_sounds 0}
if {ne [array find argv /silent -nocase] ""} {set play_sounds 0}
if {ne [array find argv /status -nocase] ""} {set show_rn_status 1}
if {ne [array find argv /wait -nocase] ""} {set do_wait 1}

# The lever tags go with the modern view only, and are drawn by hand
if {$dial_indicators} {set show_rn_status 0}
if {$show_rn_status} {set use_internal_graphics 0}
# Without any of the four bell sounds the box works silent
if {== [any [file exists ding-1.wav] [file exists ding-2.wav] [file exists dong-1.wav] [file exists dong-2.wav]] 0} {
	set play_sounds 0
}
