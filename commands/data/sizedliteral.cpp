// Reading a number literal together with the byte width its digits give.
#include <cctype>
#include <cstring>

#include "commands/data/memory.h"
#include "incw/numbers.h"
#include "interp/numread.h"

static int32_t run_of(const char* p, const char* digits) {
    int32_t n = 0;
    while (p[n] && strchr(digits, p[n])) n++;
    return n;
}

static bool prefix(const char* text, char a, char b) {
    // Each character is tested for nonzero before the next is read, so a one-character text is
    // never read past its terminator.
    return text[0] && tolower(text[0]) == a && text[1] && tolower(text[1]) == b;
}

// Digits, signs and at most one point, with at least one digit.
static bool decimal_text(const char* text) {
    int points = 0, digits = 0;
    for (const char* p = text; *p; p++) {
        if (isdigit(*p)) digits++;
        else if (*p == '.') points++;
        else if (*p != '+' && *p != '-') return false;
    }
    return digits > 0 && points <= 1;
}

int oxlinParseSizedLiteral(const char* text, int64_t* value, int32_t* width) {
    int kind = OXLIN_LITERAL_NONE;
    int32_t w = 0, n;
    *value = 0;
    // NULL is read as empty text, which matches no case and returns OXLIN_LITERAL_NONE with value
    // and width 0.
    if (!text) text = "";
    // The two-character prefixes are tested before the bare leading 0, so "0x1F" is read as hex
    // and not as octal.
    if (prefix(text, '0', 'x') || prefix(text, '&', 'h')) {
        kind = OXLIN_LITERAL_HEX;
        n = run_of(text + 2, "0123456789abcdefABCDEF");
        // Width counts whole bytes of hex digits: "0xFFFF" has 4 digits, so w is 2, and a single
        // digit gives 0.
        w = n >= 2 ? n / 2 : 0;
        *value = hextoint64(text);
    } else if (prefix(text, '0', 'b') || prefix(text, '&', 'b')) {
        kind = OXLIN_LITERAL_BIN;
        n = run_of(text + 2, "01");
        w = n >= 8 ? n / 8 : 0;
        *value = bintoint64(text);
    } else if (prefix(text, '0', 'o') || prefix(text, 'o', 'o')) {
        kind = OXLIN_LITERAL_OCTO;
        n = run_of(text + 2, "01234567");
        // Three bits per octal digit: "0o777" has 3 digits, which is 9 bits, so w is 3 * 3 / 8 =
        // 1.
        w = n >= 3 ? 3 * n / 8 : 0;
        *value = octtoint64(text + 2);
    } else if (text[0] == '0') {
        kind = OXLIN_LITERAL_OCT0;
        n = run_of(text + 1, "01234567");
        w = n >= 3 ? 3 * n / 8 : 0;
        *value = octtoint64(text + 1);
    } else if (decimal_text(text)) {
        // Text such as "+12" passes decimal_text; its value is the leading number oxlinLeadingWide
        // reads, and w stays 0.
        kind = OXLIN_LITERAL_DEC;
        *value = oxlinLeadingWide(text);
    }
    if (w % 8) w++;
    *width = w;
    return kind;
}
