// Routines on open run-time streams.
#pragma once
#include <cstdint>
#include <cstdio>

int isstreamvalid(FILE* stream);
int64_t streamlength(FILE* stream);
// Reads one line of at most length characters into buffer (length + 1 bytes).
// Answers 10 for a whole line, -1 at the end of the stream, otherwise the code
// of the last character read (the buffer filled up).
int32_t fgetstr(FILE* stream, char* buffer, int32_t length, int32_t tabwidth, int16_t skiprest);
// As fgetstr, on the bytes next() answers (EOF at their end).
int32_t fgetstr_from(int (*next)(), char* buffer, int32_t length, int32_t tabwidth, int16_t skiprest);
// As fgetstr; standard input on a terminal is read through the line editor
// (the keyboard's mode set aside for it and restored after), and the line
// it shows is kept on the console.
int32_t fgetstrcon(FILE* stream, char* buffer, int32_t length, int32_t tabwidth, int16_t skiprest);
