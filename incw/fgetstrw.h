// Routines on open run-time streams.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

int isstreamvalid(FILE* stream);
int64_t streamlength(FILE* stream);
// Reads one line of at most length characters into buffer (length + 1 bytes).
// Answers 10 for a whole line, -1 at the end of the stream, otherwise the code
// of the last character read (the buffer filled up).
int32_t fgetstr(FILE* stream, char* buffer, int32_t length, int32_t tabwidth, int16_t skiprest);
// As fgetstr, into *line, which grows as the characters come: a length far
// beyond the line takes no room. *line is emptied first.
int32_t fgetline(FILE* stream, std::string* line, int32_t length, int32_t tabwidth, int16_t skiprest);
// As fgetline, on the bytes next() answers (EOF at their end).
int32_t fgetline_from(int (*next)(), std::string* line, int32_t length, int32_t tabwidth, int16_t skiprest);
// As fgetline; standard input on a terminal is read through the line editor
// (the keyboard's mode set aside for it and restored after), and the line
// it shows is kept on the console.
int32_t fgetlinecon(FILE* stream, std::string* line, int32_t length, int32_t tabwidth, int16_t skiprest);
