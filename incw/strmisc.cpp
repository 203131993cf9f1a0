// Character tests, repeated output, integer to text in a base.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/stdout.h"
#include "incw/strings.h"

// Only tab, line feed, carriage return and blank count; vertical tab and form feed do not, unlike
// isspace.
int isspacechar(char c) { return c == 9 || c == 10 || c == 13 || c == 32; }

int isallalnum(const char* text) {
    // The loop never runs for an empty text, so "" gives 1.
    for (const char* p = text; *p; p++)
        if (!isalnum((unsigned char)*p)) return 0;
    return 1;
}

int isallalpha(const char* text) {
    for (const char* p = text; *p; p++)
        if (!isalpha((unsigned char)*p)) return 0;
    return 1;
}

int isoperatorchar(const char* text) {
    // Only the first character is tested; NULL or "" gives 0.
    return text && *text && strchr("+-/*%!~&|^<>?=", *text) ? 1 : 0;
}

void printrepeat(char c, int32_t n, int newline) {
    // A count of zero or less writes nothing, but the line feed still goes out when newline is
    // set.
    if (n > 0) {
        std::string s((size_t)n, c);
        out_write(s.data(), s.size());
    }
    if (newline) out_write("\n", 1);
}

char* itoabase(int value, char* dst, int size, int base) {
    if (!dst) return dst;
    // A base outside 2..32 or a buffer under 32 bytes leaves an empty text when there is room for
    // one.
    if (base > 32 || base < 2 || size < 32) {
        if (size > 0) dst[0] = 0;
        return dst;
    }
    if (value == 0) {
        strcpy(dst, "0");
        return dst;
    }
    char tmp[40];
    int n = 0;
    // Widening to long long lets INT_MIN be negated; e.g. -255 in base 16 collects "ff" backwards
    // and is written out as "-ff".
    long long mag = value < 0 ? -(long long)value : value;
    while (mag > 0) {
        int d = (int)(mag % base);
        // Digits above 9 are lowercase letters, so base 32 runs up to 'v'.
        tmp[n++] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
        mag /= base;
    }
    int w = 0;
    if (value < 0) dst[w++] = '-';
    while (n > 0) dst[w++] = tmp[--n];
    dst[w] = 0;
    return dst;
}

void swapint(int* a, int* b) {
    int t = *a;
    *a = *b;
    *b = t;
}
