// The standard output road: what the C run-time's printf and putchar were.
// On a terminal the text passes through the console model.
#pragma once
#include <cstddef>

void out_write(const char* s, size_t n);
void out_puts(const char* s);  // no line end added
void out_putchar(char c);
int out_printf(const char* fmt, ...);  // the program's format dialect
void out_flush();
