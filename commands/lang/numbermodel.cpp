// Reading operand texts as numbers and writing numbers as texts. These run for
// every operator of every loop: they read the text once and never allocate.
#include "commands/lang/numbermodel.h"

#include <cstdlib>
#include <cstring>

#include "incw/chars.h"
#include "incw/fixedtext.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/numread.h"
#include "interp/numwrite.h"


int64_t oxlinRadixInt64(const char* text, int* unknown) {
    if (!text) return 0;
    if (text[0] == '0') {
        char c = (char)(text[1] | 0x20);
        if (c == 'x') return hextoint64(text);
        if (c == 'b') return bintoint64(text);
        if (c == 'o') return octtoint64(text);
        return oxlinLeadingWide(text);
    }
    if (text[0] == '&') {
        char c = (char)(text[1] | 0x20);
        if (c == 'h') return hextoint64(text);
        if (c == 'b') return bintoint64(text);
        if (unknown) *unknown = 1;
        return 0;
    }
    return oxlinLeadingWide(text);
}

int oxlinIsFloatOperand(const char* text) {
    if (!text) return 0;
    char c = text[0];
    if (!(is_digit(c) || c == '+' || c == '-' || c == '.')) return 0;
    return isfloat(text);
}

double oxlinFloatValue(const char* text) {
    if (!text) return 0.0;
    double value;
    return fixedread(text, &value) ? value : strtod(text, nullptr);
}

// The text is written at the end of a scratch buffer, then moved to the front.
static int place_text(char* buf, const char* text, const char* end) {
    int n = (int)(end - text);
    memcpy(buf, text, (size_t)n);
    buf[n] = 0;
    return n;
}

int oxlinInt64Text(char* buf, int64_t value) {
    char scratch[OXLIN_DECIMAL_ROOM];
    char* end = scratch + sizeof scratch;
    return place_text(buf, oxlinSignedText(end, value), end);
}

int oxlinUInt64Text(char* buf, uint64_t value) {
    char scratch[OXLIN_DECIMAL_ROOM];
    char* end = scratch + sizeof scratch;
    return place_text(buf, oxlinDecimalText(end, value, false), end);
}

int oxlinFloatText(char* buf, size_t size, double value) {
    if (size >= FIXED_TEXT_ROOM) {
        int n = fixedtext(buf, value, 15);
        if (n >= 0) return n;
    }
    int n = formatbuf(buf, size, "%.15f", value);
    if (n < 0) {
        buf[0] = 0;
        return 0;
    }
    return (size_t)n < size ? n : (int)size - 1;
}
