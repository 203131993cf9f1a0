// Tests that classify a text as a number. They read the text once and
// allocate nothing: the interpreter calls them on every number it meets.
#include "incw/chars.h"
#include "incw/numbers.h"

static inline bool issignc(char c) { return c == '+' || c == '-'; }

int isnumber(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (is_blank(*p)) p++;
    // A sign counts only before a digit or a point, so "+" alone fails in the loop and "-.5"
    // passes.
    if (issignc(*p) && (is_digit(p[1]) || p[1] == '.')) p++;
    bool digit = false, point = false;
    for (; *p; p++) {
        if (is_digit(*p)) {
            digit = true;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return 0;
        }
    }
    // A lone point has no digit and answers 0.
    return digit ? 1 : 0;
}

int16_t isinteger(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (is_blank(*p)) p++;
    if (issignc(*p)) p++;
    // An empty text or a bare sign is no integer.
    if (!*p) return 0;
    for (; *p; p++)
        if (!is_digit(*p)) return 0;
    return 1;
}

// No blanks are skipped here; ".5" and "5." both answer 1.
int isfloat(const char* text) {
    if (!text) return 0;
    const char* p = text;
    if (issignc(*p)) p++;
    int points = 0;
    bool digit = false;
    for (; *p; p++) {
        if (is_digit(*p)) digit = true;
        else if (*p == '.') points++;
        else return 0;
    }
    return digit && points == 1 ? 1 : 0;
}

int isnumericchars(const char* text) {
    if (!text) return 0;
    bool point = false;
    // Signs may stand anywhere and repeat, so "+-" answers 1, and so does "".
    for (const char* p = text; *p; p++) {
        if (is_digit(*p) || issignc(*p)) continue;
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        return 0;
    }
    return 1;
}

int numberkind(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (is_blank(*p)) p++;
    if (issignc(*p)) p++;
    bool point = false;
    if (*p == '.') {
        point = true;
        p++;
    }
    if (!is_digit(*p)) return 0;
    p++;
    char c = *p;
    // Exactly one digit, then b, o, x, X or r followed by a digit, counts as a radix literal
    // without reading further: "2r101" and "1x5z" both answer 1.
    if ((c == 'b' || c == 'o' || c == 'x' || c == 'X' || c == 'r') && is_digit(p[1])) return 1;
    for (; *p; p++) {
        if (is_digit(*p)) continue;
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        return 0;
    }
    // A point anywhere, leading as in ".5" or inside the digits, makes the text a float.
    return point ? 2 : 1;
}

int ishexdigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int ishexstring(const char* text) {
    if (!text) return 0;
    // An empty text answers 1.
    for (const char* p = text; *p; p++)
        if (!ishexdigit(*p)) return 0;
    return 1;
}
