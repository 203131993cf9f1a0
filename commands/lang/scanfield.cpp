// The specifier helpers of scan: where a specifier ends, its width, the
// length of a token of the scanned text, and the suppression mark.
#include <cstring>

#include "commands/lang/formatting.h"
#include "interp/numread.h"

int32_t oxlinFormatFieldLength(const char* field) {
    if (!field || !*field) return 0;
    // "b" ends a specifier like the other conversions of scan, so "%b %d"
    // reads a binary number and then a decimal one.
    int32_t n = 1;
    for (; field[n]; n++) {
        switch (field[n]) {
        case '%': case 'b': case 'c': case 'd': case 'e': case 'f': case 'g': case 'i':
        case 'o': case 's': case 'x': case 'n': case 'C': case 'S': case 'X':
            return n + 1;
        default:
            break;
        }
    }
    return n;
}

int32_t oxlinFormatFieldWidth(const char* field) {
    if (!field || field[0] != '%') return 0;
    const char* rest = field + 1;
    if (*rest == '*') rest++;
    if (*rest == '-' || strchr(rest, '.')) return -1;
    return oxlinLeadingInteger(rest);
}

int32_t oxlinTokenLength(const char* text) {
    int32_t n = 0;
    if (text)
        while (text[n] && text[n] != ' ' && text[n] != '\t') n++;
    return n;
}

char* oxlinDropStar(char* field) {
    char* star = field ? strchr(field, '*') : nullptr;
    if (star) memmove(star, star + 1, strlen(star));
    return field;
}
