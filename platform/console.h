// Console service: the one road from the program to the terminal.
// Standard output and the console layer's own writes both pass through here,
// in call order. Without a terminal on standard output the bytes go out
// unchanged and colours print nothing.
#pragma once
#include <cstddef>
#include <cstdint>

bool console_is_terminal();
void console_write_stdout(const char* s, size_t n);
void console_write(const char* s, size_t n);
void console_set_attribute(uint16_t attr);
uint16_t console_attribute();
void console_flush();
// Blanks from the cursor to the end of its line.
void console_clear_to_eol();
