/*
 * Translates the program's printf dialect into the C library's and formats with vsnprintf, into a
 * caller's buffer or into a std::string. format_translate runs first on every format: plain text
 * and "%%" pass through, and flags, width and precision are copied. Only the length modifier is
 * rewritten, and the conversion letter after it is then copied by the loop as plain text.
 * formatbuf and formatstr are the variadic forms of vformatbuf and vformatstr.
 */
#include "incw/format.h"

#include <cstdio>
#include <cstring>

std::string format_translate(const char* fmt) {
    std::string out;
    if (!fmt) return out;
    out.reserve(strlen(fmt) + 8);
    const char* p = fmt;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        out += *p++;
        if (*p == '%') {
            out += *p++;
            continue;
        }
        // flags, width, precision
        while (*p && strchr("-+ #0", *p)) out += *p++;
        while (*p && (*p == '*' || (*p >= '0' && *p <= '9'))) out += *p++;
        if (*p == '.') {
            out += *p++;
            while (*p && (*p == '*' || (*p >= '0' && *p <= '9'))) out += *p++;
        }
        // length modifiers
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            out += "ll";
            p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            p += 3;
        } else if (p[0] == 'l' && p[1] == 'l') {
            out += "ll";
            p += 2;
        } else if (p[0] == 'l') {
            p++;  // a long is 32 bits here: the plain conversion
        } else {
            while (*p && strchr("hLjzt", *p)) out += *p++;
        }
    }
    return out;
}

int vformatbuf(char* buf, size_t size, const char* fmt, va_list ap) {
    if (!fmt) {
        if (buf && size) buf[0] = 0;
        return 0;
    }
    std::string f = format_translate(fmt);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return vsnprintf(buf, size, f.c_str(), ap);
#pragma GCC diagnostic pop
}

int formatbuf(char* buf, size_t size, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = vformatbuf(buf, size, fmt, ap);
    va_end(ap);
    return n;
}

std::string vformatstr(const char* fmt, va_list ap) {
    if (!fmt) return std::string();
    std::string f = format_translate(fmt);
    char small[512];
    va_list ap2;
    // The first vsnprintf uses up ap, so a copy is kept for the second pass when the text needs
    // more than the 512-byte buffer.
    va_copy(ap2, ap);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = vsnprintf(small, sizeof small, f.c_str(), ap);
    if (n < 0) {
        va_end(ap2);
        return std::string();
    }
    if ((size_t)n < sizeof small) {
        va_end(ap2);
        return std::string(small, (size_t)n);
    }
    std::string out((size_t)n, '\0');
    // n + 1 lets vsnprintf write its NUL into the terminator slot that follows the string's n
    // characters.
    vsnprintf(out.data(), (size_t)n + 1, f.c_str(), ap2);
#pragma GCC diagnostic pop
    va_end(ap2);
    return out;
}

std::string formatstr(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformatstr(fmt, ap);
    va_end(ap);
    return s;
}
