// The terminal the program runs in: its size, the input mode, and putting it
// back on every way out (normal exit, fatal signals, Ctrl+C, Ctrl+Z).
#pragma once

bool terminal_is_output();  // standard output is a terminal
bool terminal_is_input();   // standard input is a terminal
// The terminal's columns and rows; false when unknown.
bool terminal_size(int* columns, int* rows);

// Drawing on standard output has begun: from now on every way out resets the
// attributes and shows the cursor. hidden tells whether the drawing hides the
// cursor, so that a resumed run hides it again.
void terminal_output_begin();
void terminal_output_cursor_hidden(bool hidden);
// Raw keyboard input on standard input: non-canonical, no echo, signals kept.
bool terminal_input_raw_begin();
void terminal_input_raw_end();

// Puts the terminal back as it was found (what every way out does). A later
// terminal_resume takes the program's modes up again.
void terminal_restore();
void terminal_resume();
// True once after the run went on from a stop: the screen must be drawn anew.
bool terminal_take_resumed();
