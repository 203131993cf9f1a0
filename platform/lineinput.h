// Line input: the next line of standard input, as the run-time's line read
// gives it.
#pragma once
#include <string>

// Reads the next line of standard input, of any length, into *line without
// its line end (LF, or CR LF). On a terminal the line is read through the
// line editor (platform/lineedit.h), so the user sees and edits it: the
// keyboard service's raw mode is left for the read and taken up again, the
// line's UTF-8 characters become code-page-437 bytes, and the shown line is
// entered into the screen model. False at the end of input, or after a read error, with
// nothing read; the stream's error state is then cleared.
bool stdin_read_line(std::string* line);
// Standard input on a terminal, a byte at a time: the next byte of the line
// the line editor gave (code-page-437 bytes, as stdin_read_line gives them,
// its line end included), a newly edited line when that one is used up; EOF
// at the end of input (the next call edits again).
int stdin_edited_byte();
// The line editor's last read on the terminal ended the input; cleared when
// it next gives a line.
bool stdin_terminal_ended();
// Standard input is a terminal (never while the test bytes stand in for it).
bool stdin_is_terminal();

// Test mode: the bytes stand in for standard input (not a terminal); their
// end is the end of input.
void stdin_test_begin(const std::string& bytes);
void stdin_test_end();
