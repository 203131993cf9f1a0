/*
 * Every routine here hands its bytes to the console's standard-output writer; out_printf formats
 * the whole text first and answers its length in bytes.
 */
#include "incw/stdout.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "incw/format.h"
#include "platform/console.h"

void out_write(const char* s, size_t n) { console_write_stdout(s, n); }

void out_puts(const char* s) {
    if (s) console_write_stdout(s, strlen(s));
}

void out_putchar(char c) { console_write_stdout(&c, 1); }

int out_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformatstr(fmt, ap);
    va_end(ap);
    console_write_stdout(s.data(), s.size());
    return (int)s.size();
}

void out_flush() { console_flush(); }
