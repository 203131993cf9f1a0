// The terminal's line editor: a line typed at a terminal is edited as a
// console's own line input edits it (moving in the line, Home and End,
// Backspace and Delete, Up and Down through the lines typed in this run, Esc
// clearing the line). Keys typed ahead (keyboard_unread) come first.
#pragma once
#include <string>

// Reads one line from the terminal on standard input, after the text that
// stands before the cursor on the screen model's current row, and appends
// it to *out in the console's code page (437: a character it lacks as '?'),
// with "\n" when Enter ended it. The screen model takes in what the terminal
// shows: the line and its line end. False at the end of input (Ctrl+D on an
// empty line), with nothing read.
bool lineedit_read(std::string* out);
